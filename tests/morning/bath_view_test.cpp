// The bath: tools put back mid-step, the pace of rubbing, what the shower
// rinses, and the appreciation cool-down.
#include <gtest/gtest.h>

#include "engine/query/scene_query.h"
#include "engine/media/progress_timer.h"
#include "engine/media/sprite.h"
#include "game/furniture/Hand_Indication.h"
#include "game/levels/morning/Bath_Points.h"
#include "game/levels/morning/Bath_View.h"
#include "tests/morning/morning_fixture.h"

using namespace tf;

namespace {

// Starts each test in the bath, pushed over a base scene, and looks up the bubbles once so that
// the tests can follow their tags: -1 untouched, 1 lathered, 2 rinsed. The lists hold plain
// pointers, valid while the bath scene lives.
class Bath_Test : public Morning_Test {
protected:
    void SetUp() override
    {
        Push_Over_Base(&Bath_View::createScene);
        shampoo_ = query::byPicture(Root(), "BTV_Shmpoo_Bubbls.png");
        // Keeps the first 40 found. With fewer, resize would pad the list with null pointers,
        // which Tagged would dereference.
        shampoo_.resize(40);
        soap_ = query::byPicture(Root(), "BTV_Soap_Bubbls.png");
    }
    static int Tagged(const std::vector<Node*>& bubbles, int tag)
    {
        int n = 0;
        for (Node* b : bubbles) n += b->getTag() == tag;
        return n;
    }

    std::vector<Node*> shampoo_;
    std::vector<Node*> soap_;
};

TEST_F(Bath_Test, LiftingTheFingerOrTheSoapMidStepKeepsTheBubblesAndTheBar)
{
    Bath_Pour();
    Wait_Rub_Ready();
    host->touchDown(Vec2(520, 545));
    host->runFrames(1);
    for (int i = 0; i < 5; ++i) {
        // The finger is held 25 short of the bubble in both directions, then rests for 7 frames,
        // just over the 6 frames that one progress action takes.
        host->touchMove(bath_points::kShampoo[i] - Vec2(25, 25));
        host->runFrames(7);
    }
    Node* hand = query::firstByPicture(Root(), "BTV_Hand.png");
    ASSERT_TRUE(query::effectivelyVisible(hand));
    Lift(Vec2(520, 545));
    EXPECT_FALSE(query::effectivelyVisible(hand)) << "the rubbing hand goes at once";
    const int lathered = Tagged(shampoo_, 1);
    EXPECT_GE(lathered, 3);
    // 40 bubbles share the bar, so each is worth 100 / 40 = 2.5.
    EXPECT_NEAR(Bar()->getPercentage(), lathered * 2.5f, 1e-3);
    EXPECT_EQ(Bar()->getParent()->getName(), "OPEN");

    // The rest of the shampoo is done on top of the interrupted start, which also shows that the
    // step can be taken up again after a lift.
    Bath_Rub_All();
    Bath_Rinse("BTV_Shmpoo_Bubbls.png", bath_points::kShampoo, 40);
    Wait_Hint(BTV_Hand);
    Sprite* soap = static_cast<Sprite*>(Picture("BTV_Soap_Thumb.png"));
    // Read before the soap is picked up, to compare with where it ends after the lift.
    const Vec2 home = soap->getPosition();
    host->touchDown(Centre(soap));
    host->runFrames(1);
    for (int i = 0; i < 4; ++i) {
        host->touchMove(bath_points::kSoap[i] - Vec2(0, 42));
        host->runFrames(4);
    }
    Lift(bath_points::kSoap[3]);
    host->runSeconds(0.55);
    EXPECT_TRUE(soap->isVisible());
    EXPECT_EQ(soap->getPosition(), home);
    EXPECT_EQ(Tagged(soap_, 1), 4);
    // 36 soap bubbles share the bar, so each is worth 100 / 36 and four make about 11.1.
    EXPECT_NEAR(Bar()->getPercentage(), 4 * 2.7777777778f, 1e-3);
}

TEST_F(Bath_Test, AFastRubAddsAtMostOneBubblePerProgressAction)
{
    Bath_Pour();
    Wait_Rub_Ready();
    host->touchDown(Vec2(520, 545));
    host->runFrames(1);
    for (int frame = 0; frame < 60; ++frame) {
        // A new bubble every frame, starting over after the 40th, which is much faster than the
        // bubbles may be added.
        host->touchMove(bath_points::kShampoo[frame % 40] - Vec2(25, 25));
        host->runFrames(1);
    }
    // 60 frames hold ten actions of 6 frames, and one more may fall on the edge: 11 at most. The
    // lower bound below makes sure that fast rubbing still gets somewhere.
    EXPECT_LE(Tagged(shampoo_, 1), 60 / 6 + 1);
    EXPECT_GE(Tagged(shampoo_, 1), 5);
}

// The shampoo and soap bubbles overlap on the chest: each rinse takes only the lathered bubbles of its own step.
TEST_F(Bath_Test, TheShowerRinsesOnlyLatheredBubblesOfItsOwnStep)
{
    Bath_Pour();
    Bath_Rub_All();
    ASSERT_EQ(Tagged(shampoo_, 1), 40);
    // Sprays where the soap will go, before any soap is on. The shampoo that overlaps there is in
    // its rinse step and does go.
    Spray_Over(bath_points::kSoap, 36);
    EXPECT_EQ(Tagged(soap_, -1), 36) << "unlathered soap bubbles are left alone";
    EXPECT_GT(Tagged(shampoo_, 2), 0) << "shampoo under the spray is rinsed";
    Bath_Rinse("BTV_Shmpoo_Bubbls.png", bath_points::kShampoo, 40);
    ASSERT_EQ(Tagged(shampoo_, 2), 40);

    Bath_Soap_All();
    ASSERT_EQ(Tagged(soap_, 1), 36);
    Spray_Over(bath_points::kShampoo, 40);
    EXPECT_EQ(Tagged(shampoo_, 2), 40);
    const int rinsed = Tagged(soap_, 2);
    EXPECT_GT(rinsed, 0);
    // Counts the rinsed bubbles alone; the full bar left by the soaping is not added to.
    EXPECT_NEAR(Bar()->getPercentage(), rinsed * 2.7777777778f, 1e-3) << "the bar starts again when the rinse begins";
}

TEST_F(Bath_Test, TwoCompletionsWithinTenSecondsGiveOneVoiceAndTwoParticles)
{
    Bath_Pour();
    host->runSeconds(3);
    const uint64_t poured = host->frame();
    Bath_Rub_All();
    host->runSeconds(0.5);
    ASSERT_EQ(Tagged(shampoo_, 1), 40);
    // Guards the premise: a slow rub could put the second completion outside the cool-down, and a
    // single voice would then prove nothing. Frames become seconds at 60 a second.
    EXPECT_LT(static_cast<double>(host->frame() - poured) / 60, 10.0);
    EXPECT_EQ(Appreciations(), 1u);
    EXPECT_EQ(Effects("tool_particle.mp3"), 2u);
}

TEST_F(Bath_Test, TheBathPopsBackAfterItsFiveSteps)
{
    Play_Bath();
    // Just the base scene is left on the stack.
    EXPECT_EQ(host->director()->getSceneStackSize(), 1u);
    EXPECT_EQ(Effects("Phase_complete.mp3"), 1u);
}

// What the hand shows is enough: copying it, and nothing else, makes and rinses every bubble.
TEST_F(Bath_Test, CopyingTheHandAloneFinishesEveryStep)
{
    const std::size_t stack = host->director()->getSceneStackSize();
    EXPECT_TRUE(Copy_The_Hand(BTV_Hand, [&] { return Popped(stack); }, 600))
        << "shampoo made " << Tagged(shampoo_, 1) + Tagged(shampoo_, 2) << ", rinsed " << Tagged(shampoo_, 2)
        << "; soap made " << Tagged(soap_, 1) + Tagged(soap_, 2) << ", rinsed " << Tagged(soap_, 2);
}

} // namespace
