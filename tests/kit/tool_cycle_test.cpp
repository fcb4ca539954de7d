// The tool cycle on the fixture scene: put-back, progress judged from its
// target, finished steps, the voice's cool-down, hints while a tool is held,
// the rubbing sound's pace and the panel swap.
#include "tests/kit/kit_fixture.h"

#include "engine/actions/interval_actions.h"
#include "engine/media/progress_timer.h"
#include "engine/media/sprite.h"
#include "game/app/Globals.h"

using namespace tf;

namespace {

// Each of the four spots is worth 25, so spots 0 and 1 set the target to 50. Rubbing 0, 1 and 2
// after the put-back adds only spot 2, giving 75, which is short of 100 and leaves the step at 0.
TEST_F(Kit_Test, PuttingTheToolBackMidStepKeepsTheProgressAndAUsedSpotEarnsNothingMore)
{
    Rub({0, 1});
    EXPECT_TRUE(scene()->cycle.busy());
    EXPECT_FALSE(scene()->icon->isVisible());
    Lift_Finger();
    EXPECT_FALSE(scene()->cycle.busy());
    host->runSeconds(0.5);
    EXPECT_TRUE(scene()->icon->isVisible()) << "the icon shows again once the tool is home";
    EXPECT_FALSE(scene()->inUse->isVisible());
    EXPECT_EQ(scene()->inUse->getPosition(), scene()->icon->getPosition());
    EXPECT_FLOAT_EQ(scene()->cycle.progress().target(), 50);
    EXPECT_FLOAT_EQ(scene()->progress.bar->getPercentage(), 50);

    Rub({0, 1, 2});
    EXPECT_FLOAT_EQ(scene()->cycle.progress().target(), 75) << "only the fresh spot counts";
    EXPECT_EQ(scene()->cycle.step(), 0);
}

TEST_F(Kit_Test, TheStepEndsOnTheMoveThatEarnsItsLastShareAndTakesNoMoreUntilTheNextStep)
{
    Rub({0, 1, 2});
    // Rub leaves the tool held, so this move continues the same hold. The last spot is sent by
    // hand to look at the state one frame after it: the target goes from 75 to 100 and ends the
    // step, though the bar still lags behind.
    host->touchMove(Spot(3));
    host->runFrames(1);
    EXPECT_FALSE(scene()->cycle.busy()) << "complete in the move that earned it";
    EXPECT_LT(scene()->progress.bar->getPercentage(), 100) << "while the bar is still filling";
    EXPECT_EQ(Appreciations(), 1u);

    // Before the hand-over a new touch on the tool picks nothing up.
    host->touchUp(Spot(3));
    // This lands inside the hand-over; the step number is read only after another 0.5 s.
    host->runSeconds(0.3);
    host->touchDown(Icon());
    host->runFrames(1);
    EXPECT_FALSE(scene()->cycle.busy());
    host->touchUp(Icon());
    host->runSeconds(0.5);
    EXPECT_EQ(scene()->cycle.step(), 1);
    EXPECT_FLOAT_EQ(scene()->cycle.progress().target(), 0) << "a new step starts from nothing";

    // These four spots were worth 100 in the first step, so a target of 0 shows that each step
    // accepts its own spots only.
    Rub({0, 1, 2, 3});
    EXPECT_FLOAT_EQ(scene()->cycle.progress().target(), 0) << "the first step's spots earn nothing in the second";
    Lift_Finger();
}

TEST_F(Kit_Test, TheHandHintNeverShowsWhileAToolIsHeld)
{
    EXPECT_TRUE(Wait_Until([this] { return Hint_Showing(); }, 1)) << "the first step's hint";
    Rub({0});
    EXPECT_FALSE(Hint_Showing());
    Lift_Finger();
    // Picked up again once the tool is home (0.5 s) and before the hint comes back (1 s).
    host->runSeconds(0.6);
    Rub({1});
    ASSERT_TRUE(scene()->cycle.busy());
    // Checked on every frame, since a hint that flashed up and vanished would escape a single
    // check at the end.
    for (int frame = 0; frame < 120; ++frame) {
        ASSERT_FALSE(Hint_Showing()) << "frame " << frame;
        host->runFrames(1);
    }
    Lift_Finger();
    EXPECT_TRUE(Wait_Until([this] { return Hint_Showing(); }, 1.2));
}

TEST_F(Kit_Test, AFastRubEarnsOnePieceWhileTheBarCatchesUp)
{
    // Touches are sent directly, one frame apart, so that spots 1 and 2 arrive while the bar is
    // still moving towards the 25 earned by spot 0.
    host->touchDown(Icon());
    host->runFrames(1);
    for (int i : {0, 1, 2}) {
        host->touchMove(Spot(i));
        host->runFrames(1);
    }
    EXPECT_FLOAT_EQ(scene()->cycle.progress().target(), 25);
    host->runFrames(6);
    // Spot 1 was ignored earlier but not used up, so once the bar has caught up it still earns its
    // 25.
    host->touchMove(Spot(1));
    host->runFrames(1);
    EXPECT_FLOAT_EQ(scene()->cycle.progress().target(), 50);
    host->touchUp(Spot(1));
    host->runFrames(1);
}

TEST_F(Kit_Test, TheRubbingSoundPlaysAtMostOnceInItsInterval)
{
    Rub({0, 1, 2});
    EXPECT_EQ(Effects("soap_rubbing.mp3"), 1u) << "three spots in 0.4 s";
    host->runSeconds(0.2);
    Rub({3});
    EXPECT_EQ(Effects("soap_rubbing.mp3"), 2u);
    Lift_Finger();
}

TEST_F(Kit_Test, TheStepsHandOverAndTheLastOneFinishesTheScene)
{
    Finish_Step(0);
    Finish_Step(1);
    // The last hand-over needs time to run; step 2 is then one past the final step, and viewDone
    // must have counted the finish exactly once.
    host->runSeconds(1);
    EXPECT_EQ(scene()->cycle.step(), 2);
    EXPECT_EQ(scene()->viewDone, 1);
    EXPECT_EQ(Effects("tool_particle.mp3"), 2u);
}

// The voice's cool-down holds across two completions; without one, each completion has its voice.
class Kit_Cooldown_Test : public Kit_Test, public ::testing::WithParamInterface<std::pair<float, std::size_t>> {
protected:
    // The first of the pair is the cool-down handed to the fixture, the second the number of
    // voices expected after two completions.
    Kit_Cooldown_Test() : Kit_Test(GetParam().first) {}
};

TEST_P(Kit_Cooldown_Test, TwoCompletionsWithinTheCoolDown)
{
    Finish_Step(0);
    Finish_Step(1);
    EXPECT_EQ(Appreciations(), GetParam().second);
    EXPECT_EQ(Effects("tool_particle.mp3"), 2u) << "the particle every time";
}

// With 0 both completions speak; with 5 or 15 the second falls inside the cool-down and stays
// silent.
INSTANTIATE_TEST_SUITE_P(CoolDowns, Kit_Cooldown_Test,
                         ::testing::Values(std::make_pair(0.0f, std::size_t{2}), std::make_pair(5.0f, std::size_t{1}),
                                           std::make_pair(15.0f, std::size_t{1})));

TEST_F(Kit_Test, ThePanelSwapMovesThePanelsAndShowsTheHintAfterwards)
{
    auto* finished = Sprite::create("BTV_Panel.png");
    auto* next = Sprite::create("BTV_Panel.png");
    finished->setPosition(568, 100);
    next->setPosition(568, -900);
    next->setVisible(false);
    scene()->addChild(finished);
    scene()->addChild(next);
    // Counters rather than flags, so a callback that ran twice would fail. The lambdas hold these
    // locals by reference, so both must run before the test returns.
    int left = 0, entered = 0;
    // Any hint already on show is cleared first, so the one seen at the end comes from the swap.
    scene()->cycle.Hide_Hints();
    host->runSeconds(0.1);
    Commom_Tool_Done(scene()->cycle, scene()->inUse, finished, next,
                     {{0, -1000}, {0, 1000}, 0, [&] { ++left; }, [&] { ++entered; }});
    EXPECT_EQ(Effects("Tool_Exit.mp3"), 1u);
    host->runSeconds(0.9);
    EXPECT_FALSE(finished->isVisible());
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(next->isVisible());
    host->runSeconds(0.1);
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(entered, 1);
    // Time since the swap began is now 0.9 + 0.1 + 0.68 = 1.68 s, just before the hint is due; the
    // next 0.1 s passes it. By then the new panel has risen from -900 by 1000 to 100.
    host->runSeconds(0.68);
    EXPECT_FALSE(Hint_Showing()) << "the hint waits 1.71 s";
    host->runSeconds(0.1);
    EXPECT_EQ(next->getPosition(), Vec2(568, 100));
    EXPECT_TRUE(Hint_Showing());
}

} // namespace
