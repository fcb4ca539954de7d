// Transitions: timing, which scenes run, and the input lock, over every kind, duration and way in.
#include <gtest/gtest.h>
#include <string>
#include <tuple>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/director/transition.h"
#include "platform/headless/headless_host.h"

using namespace tf;

namespace {

// Measures transitions by movement: the outgoing and the incoming scene each hold a node that
// advances by one unit a frame, so a node's x tells how many frames its scene has run. The
// parameterized test pushes or replaces with each chosen kind and duration, with or without an
// input lock set beforehand, and checks both nodes and the input state at the start, middle and
// end and long after. A last test follows a sequence that pushes a scene over its own, and counts
// how much of its delay is used before, during and after the cover.
enum class Lock { None, Plain, Timed };
enum class Way { Push, Replace };

using Param = std::tuple<TransitionKind, float, Way, Lock>;

// A scene with one node moving one unit per frame.
Scene* movingScene(Node*& mover)
{
    Scene* scene = Scene::create();
    mover = Node::create();
    scene->addChild(mover);
    // 6000 units in 100 s at 60 frames a second is 1 unit a frame, and 100 s is longer than the
    // test runs.
    mover->runAction(MoveBy::create(100.0f, {6000, 0}));
    return scene;
}

class Transitions : public ::testing::TestWithParam<Param> {};

TEST_P(Transitions, TimingRunningScenesAndInputLock)
{
    auto [kind, seconds, way, lock] = GetParam();
    HeadlessHost host;
    Director* d = host.director();
    EventDispatcher* input = d->getEventDispatcher();
    Node* a = nullptr;
    Node* b = nullptr;
    d->runWithScene(movingScene(a));
    // A replaced scene may be released with its nodes, but its position is still read at the end.
    RefPtr<Node> keepA(a);
    host.runFrames(10);

    Scene* incoming = movingScene(b);
    if (lock == Lock::Plain) input->setEnabled(false);
    // Set at frame 10, so 120 frames later it ends at frame 130.
    if (lock == Lock::Timed) input->lockFor(2.0);
    TransitionScene* t = TransitionScene::create(kind, seconds, incoming);
    if (way == Way::Push) d->pushScene(t);
    else d->replaceScene(t);

    host.runFrames(1);  // frame 11: the transition starts at its end
    ASSERT_TRUE(d->getRunningTransition());
    EXPECT_FALSE(input->isEnabled()) << "input is off from the start";
    EXPECT_FLOAT_EQ(a->getPositionX(), 11);
    EXPECT_FLOAT_EQ(b->getPositionX(), 0) << "the incoming scene's actions start counting next frame";

    // A duration of 0 still takes one frame; 1 s gives 60, with 0.5 added so that the cast rounds
    // to the nearest frame.
    int length = seconds <= 0 ? 1 : static_cast<int>(seconds * 60 + 0.5f);
    if (length > 1) {
        host.runFrames(length / 2);
        EXPECT_FALSE(input->isEnabled()) << "input stays off in the middle";
        EXPECT_FLOAT_EQ(a->getPositionX(), 11 + length / 2) << "the outgoing scene runs on";
        EXPECT_FLOAT_EQ(b->getPositionX(), length / 2);
        // Subtracting the first half keeps the total right for an odd length too.
        host.runFrames(length - length / 2);
    } else {
        host.runFrames(length);
    }
    EXPECT_FALSE(d->getRunningTransition()) << "over in frame 11 + " << length;
    EXPECT_EQ(d->getRunningScene(), incoming);
    EXPECT_EQ(d->getSceneStackSize(), way == Way::Push ? 2u : 1u);
    EXPECT_FLOAT_EQ(a->getPositionX(), 11 + length);
    EXPECT_FLOAT_EQ(b->getPositionX(), length);
    // The transition ends at frame 12 or 71, both before 130, so a timed lock is still on in
    // either case.
    bool timedStillOn = lock == Lock::Timed && 11 + length < 130;
    EXPECT_EQ(input->isEnabled(), !timedStillOn) << "a plain lock is lifted, a timed one stays until its timer";

    // Even from frame 12 this reaches frame 142, past the end of the timed lock.
    host.runFrames(130);
    EXPECT_TRUE(input->isEnabled());
    EXPECT_FLOAT_EQ(a->getPositionX(), 11 + length) << "covered or removed: no longer running";
    EXPECT_EQ(a->isRunning(), false);
    EXPECT_FLOAT_EQ(b->getPositionX(), length + 130);
}

// 4 kinds, 2 durations, 2 ways in and 3 locks make 48 runs.
INSTANTIATE_TEST_SUITE_P(
    All, Transitions,
    ::testing::Combine(::testing::Values(TransitionKind::Fade, TransitionKind::RadialClockwise, TransitionKind::TilesUp,
                                         TransitionKind::TilesBottomLeft),
                       ::testing::Values(0.0f, 1.0f), ::testing::Values(Way::Push, Way::Replace),
                       ::testing::Values(Lock::None, Lock::Plain, Lock::Timed)));

TEST(SceneStack, ASequenceThatPushesRunsOnDuringTheTransitionWaitsWhileCoveredAndGoesOnAfterThePop)
{
    HeadlessHost host;
    Director* d = host.director();
    Scene* hub = Scene::create();
    d->runWithScene(hub);
    std::vector<std::string> log;
    auto note = [&](const std::string& what) { return CallFunc::create([&log, what] { log.push_back(what); }); };
    hub->runAction(Sequence::create({DelayTime::create(0.3f), CallFunc::create([d] {
                                         d->pushScene(TransitionFade::create(0.8f, Scene::create()));
                                     }),
                                     DelayTime::create(1.0f), note("after-push"), DelayTime::create(0.5f),
                                     note("later")}));
    // The 1 s delay has used 48 of its 60 frames by now, because the outgoing scene keeps running
    // during the transition.
    host.runFrames(18 + 48);  // 0.3 s, then the 0.8 s transition
    EXPECT_FALSE(d->getRunningTransition());
    EXPECT_TRUE(log.empty());
    host.runFrames(600);
    EXPECT_TRUE(log.empty()) << "covered: the rest of the sequence waits";
    d->popScene();
    // The pop frame itself still runs covered, so it takes nothing off the 12 frames left.
    host.runFrames(1);
    host.runFrames(11);  // 0.2 s of the 1 s delay were left
    EXPECT_TRUE(log.empty());
    // The 12th frame ends the delay; the next note is 0.5 s, or 30 frames, further on.
    host.runFrames(1);
    EXPECT_EQ(log, std::vector<std::string>{"after-push"});
    host.runFrames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"after-push", "later"}));
}

} // namespace
