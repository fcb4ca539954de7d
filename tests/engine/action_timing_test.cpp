// Action timing in whole frames: each case runs an action and checks the node at a few frame counts.
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/nodes/scene.h"
#include "platform/headless/headless_host.h"

using namespace tf;

namespace {

// Frame numbers count from the start of the action, not from the previous probe, so the probes of
// a case have to be in rising order.
struct Probe {
    int frame;  // frames run since the action was started
    std::function<void(Node*, int calls)> check;
};

// A case is a recipe: make builds a new action for each test, and its callbacks report through a
// counter that belongs to the test body, which is why it is passed by reference.
struct TimingCase {
    std::string name;
    std::function<Action*(int& calls)> make;
    std::vector<Probe> probes;
};

// The tolerance takes up the rounding from adding many frame steps. Where a value must land
// exactly, as at the end of a move, the cases use EXPECT_EQ instead.
void expectNear(float actual, float expected, const char* what) { EXPECT_NEAR(actual, expected, 1e-3f) << what; }

// The table is built anew on each call, once to count the cases and again in each test to pick one
// by index, so it has to give the same list in the same order each time. Frame numbers follow from
// 60 frames a second: seconds times 60, rounded up to a whole frame.
std::vector<TimingCase> cases()
{
    return {
        {"move to takes 60 frames for 1 s",
         [](int&) { return MoveTo::create(1.0f, {100, 50}); },
         {{30, [](Node* n, int) { expectNear(n->getPositionX(), 50, "halfway"); }},
          {59, [](Node* n, int) { EXPECT_EQ(n->getNumberOfRunningActions(), 1u); }},
          {60, [](Node* n, int) { EXPECT_EQ(n->getPosition(), Vec2(100, 50)); EXPECT_EQ(n->getNumberOfRunningActions(), 0u); }}}},
        {"0.05 s is 3 frames and 0.1 s is 6",
         [](int& calls) {
             // The two callbacks add 1 and 10, so the total tells which of them has run. The
             // delays are 3 and 6 frames, so the first fires at frame 3 and the second at 3 + 6 =
             // 9, with nothing in between.
             return Sequence::create({DelayTime::create(0.05f), CallFunc::create([&calls] { ++calls; }),
                                      DelayTime::create(0.1f), CallFunc::create([&calls] { calls += 10; })});
         },
         {{2, [](Node*, int c) { EXPECT_EQ(c, 0); }},
          {3, [](Node*, int c) { EXPECT_EQ(c, 1); }},
          {8, [](Node*, int c) { EXPECT_EQ(c, 1); }},
          {9, [](Node*, int c) { EXPECT_EQ(c, 11); }}}},
        {"a sequence hands left-over time on (0.42 + 0.42 s ends at frame 51, not 52)",
         [](int& calls) {
             // One delay is 0.42 * 60 = 25.2 frames. Rounding each up alone would give 26 + 26 =
             // 52; carrying the rest over gives 50.4, which is reached in frame 51.
             return Sequence::create({DelayTime::create(0.42f), DelayTime::create(0.42f),
                                      CallFunc::create([&calls] { ++calls; })});
         },
         {{50, [](Node*, int c) { EXPECT_EQ(c, 0); }}, {51, [](Node*, int c) { EXPECT_EQ(c, 1); }}}},
        {"an instant action at the end of a sequence runs in the frame the sequence reaches it",
         [](int&) { return Sequence::create({FadeTo::create(0.5f, 0), Hide::create()}); },
         {{29, [](Node* n, int) { EXPECT_TRUE(n->isVisible()); EXPECT_GT(n->getOpacity(), 0); }},
          {30, [](Node* n, int) { EXPECT_FALSE(n->isVisible()); EXPECT_EQ(n->getOpacity(), 0); }}}},
        {"a 0 s step completes when stepped and applies its end state",
         [](int&) { return Sequence::create({ScaleTo::create(0, 2.0f), MoveBy::create(0, {5, 0})}); },
         {{1, [](Node* n, int) { expectNear(n->getScaleX(), 2, "scale"); expectNear(n->getPositionX(), 5, "x"); }}}},
        {"repeat forever of a timed body keeps its period",
         [](int& calls) {
             // The body lasts 30 frames, so the calls are due at 30, 60 and 90. The probe at 90
             // would show a period that grew by even one frame a round, since the third call would
             // then be late.
             return RepeatForever::create(
                 Sequence::create({DelayTime::create(0.5f), CallFunc::create([&calls] { ++calls; })}));
         },
         {{29, [](Node*, int c) { EXPECT_EQ(c, 0); }},
          {30, [](Node*, int c) { EXPECT_EQ(c, 1); }},
          {90, [](Node*, int c) { EXPECT_EQ(c, 3); }}}},
        {"a repeat whose body takes no time runs once per frame",
         [](int& calls) { return RepeatForever::create(CallFunc::create([&calls] { ++calls; })); },
         {{1, [](Node*, int c) { EXPECT_EQ(c, 1); }}, {5, [](Node*, int c) { EXPECT_EQ(c, 5); }}}},
        {"repeat n times, then done",
         [](int& calls) {
             // Three rounds of 6 frames end at 18, where the action must also have left the node.
             // The probe at 30 leaves time for two more rounds, so a fourth run would be seen.
             return Repeat::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&calls] { ++calls; })}), 3);
         },
         {{18, [](Node* n, int c) { EXPECT_EQ(c, 3); EXPECT_EQ(n->getNumberOfRunningActions(), 0u); }},
          {30, [](Node*, int c) { EXPECT_EQ(c, 3); }}}},
        {"spawn lasts as long as its longest part",
         [](int&) { return Spawn::create({MoveBy::create(1.0f, {60, 0}), FadeOut::create(0.5f)}); },
         {{30, [](Node* n, int) { EXPECT_EQ(n->getOpacity(), 0); expectNear(n->getPositionX(), 30, "x"); }},
          {59, [](Node* n, int) { EXPECT_EQ(n->getNumberOfRunningActions(), 1u); }},
          {60, [](Node* n, int) { expectNear(n->getPositionX(), 60, "x"); EXPECT_EQ(n->getNumberOfRunningActions(), 0u); }}}},
        {"rotate to turns by the plain difference",
         [](int&) { return RotateTo::create(1.0f, 240); },
         {{30, [](Node* n, int) { expectNear(n->getRotation(), 120, "half of 240"); }},
          {60, [](Node* n, int) { EXPECT_EQ(n->getRotation(), 240); }}}},
        {"36 turns of 10 degrees read back 360",
         [](int&) { return Repeat::create(RotateBy::create(0.1f, 10), 36); },
         {{216, [](Node* n, int) { expectNear(n->getRotation(), 360, "never normalised"); }}}},
        {"blink ends with the visibility it began with",
         [](int&) { return Blink::create(1.0f, 3); },
         {{5, [](Node* n, int) { EXPECT_FALSE(n->isVisible()); }}, {60, [](Node* n, int) { EXPECT_TRUE(n->isVisible()); }}}},
        {"back-out easing overshoots, then lands on the target",
         [](int&) { return EaseBackOut::create(MoveTo::create(1.0f, {100, 0})); },
         {{42, [](Node* n, int) { EXPECT_GT(n->getPositionX(), 100); }},
          {60, [](Node* n, int) { EXPECT_EQ(n->getPositionX(), 100); }}}},
        {"back-in easing first pulls back",
         [](int&) { return EaseBackIn::create(MoveBy::create(1.0f, {100, 0})); },
         {{12, [](Node* n, int) { EXPECT_LT(n->getPositionX(), 0); }},
          {60, [](Node* n, int) { expectNear(n->getPositionX(), 100, "lands"); }}}},
        {"rate easing in is t^rate and out is t^(1/rate)",
         [](int&) {
             // The two easings drive different properties, position and scale, so they can run
             // side by side without disturbing each other and one probe reads both.
             return Spawn::create({EaseIn::create(MoveTo::create(1.0f, {100, 0}), 2),
                                   EaseOut::create(ScaleTo::create(1.0f, 2.0f), 2)});
         },
         {{30, [](Node* n, int) {
              // Halfway through, t is 0.5, so easing in has covered 0.5^2 = 0.25 of the 100 units.
              expectNear(n->getPositionX(), 25, "0.5^2");
              // The scale goes from 1 to 2, so the eased share, the square root of 0.5, is added
              // to the starting 1.
              expectNear(n->getScaleX(), 1 + 0.70710678f, "0.5^(1/2)");
          }}}},
        {"jump in place returns to where it started",
         [](int&) { return JumpBy::create(0.4f, {0, 0}, 10, 1); },
         {{12, [](Node* n, int) { expectNear(n->getPositionY(), 10, "top of the jump"); }},
          {24, [](Node* n, int) { expectNear(n->getPositionY(), 0, "back down"); }}}},
        {"fades land exactly and saturate",
         [](int&) { return Sequence::create({FadeTo::create(0.2f, 100), FadeIn::create(0.1f)}); },
         {{12, [](Node* n, int) { EXPECT_EQ(n->getOpacity(), 100); }}, {18, [](Node* n, int) { EXPECT_EQ(n->getOpacity(), 255); }}}},
        {"tint to lands on the colour",
         [](int&) { return TintTo::create(0.5f, 10, 20, 30); },
         {{30, [](Node* n, int) { EXPECT_EQ(n->getColor(), Color3B(10, 20, 30)); }}}},
    };
}

// The parameter is only an index into the table, so a failing test is named by number; the case's
// own name comes from the trace in the test body.
class ActionTiming : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ActionTiming, StateAtFrames)
{
    TimingCase c = cases()[GetParam()];
    SCOPED_TRACE(c.name);
    HeadlessHost host;
    Scene* scene = Scene::create();
    Node* node = Node::create();
    scene->addChild(node);
    host.director()->runWithScene(scene);
    int calls = 0;
    // The action's callbacks may hold a reference to calls, so the counter has to stay alive for
    // as long as frames are run.
    node->runAction(c.make(calls));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "running from the moment it is run";
    int done = 0;
    for (const Probe& p : c.probes) {
        // Only the frames since the last probe are run: probes at 2, 3, 8 and 9 run 2, 1, 5 and 1
        // frames.
        host.runFrames(p.frame - done);
        done = p.frame;
        SCOPED_TRACE("frame " + std::to_string(p.frame));
        p.check(node, calls);
    }
}

// The end of the range is exclusive and taken from the table itself, so a new case is picked up
// without a change here.
INSTANTIATE_TEST_SUITE_P(Cases, ActionTiming, ::testing::Range<std::size_t>(0, cases().size()));

// The removal happens while the sequence is being stepped, so the engine has to keep the running
// action valid until that step returns, even though its target has left the scene.
TEST(ActionLifetime, RemovingTheTargetFromInsideItsOwnSequenceIsSafe)
{
    HeadlessHost host;
    Scene* scene = Scene::create();
    host.director()->runWithScene(scene);
    Node* node = Node::create();
    scene->addChild(node);
    int after = 0;
    node->runAction(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create(),
                                      CallFunc::create([&after] { ++after; })}));
    // The removal falls at frame 6, and the four frames after it give a stray callback time to
    // show. The node is not touched again, since leaving its parent may have freed it; the check
    // asks the scene instead.
    host.runFrames(10);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(after, 0) << "a removed node's actions stop";
}

TEST(ActionLifetime, StoppingANodesActionsFromInsideANestedSequenceIsSafe)
{
    HeadlessHost host;
    Scene* scene = Scene::create();
    host.director()->runWithScene(scene);
    Node* node = Node::create();
    scene->addChild(node);
    int after = 0;
    // The stop comes from two levels down, inside a sequence inside a repeat. The move after it
    // takes no time, so a sequence that ran on in the same step would show at once as x = 5 and a
    // count of 1.
    node->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(0.1f), CallFunc::create([node] { node->stopAllActions(); }), MoveBy::create(0, {5, 0}),
         CallFunc::create([&after] { ++after; })})));
    // The stop comes at frame 6; 20 frames also cover the ends of a second and a third round, at
    // 12 and 18, should the repeat start again.
    host.runFrames(20);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(ActionLifetime, CoveredNodesPauseAndGoOnWhereTheyWere)
{
    HeadlessHost host;
    Scene* below = Scene::create();
    host.director()->runWithScene(below);
    Node* node = Node::create();
    below->addChild(node);
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    host.runFrames(30);
    host.director()->pushScene(Scene::create());
    host.runFrames(1);  // the push applies at the end of this frame, after the move's step
    // Read after the push has applied, because the node still moved in that frame: it stands near
    // 31, not 30.
    float covered = node->getPositionX();
    host.runFrames(100);
    EXPECT_EQ(node->getPositionX(), covered);
    host.director()->popScene();
    host.runFrames(1);
    // After 31 steps the move has 29 left. The single frame before this lets the pop take effect,
    // so these 29 are enough to finish if no time was counted while covered.
    host.runFrames(29);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
}

} // namespace
