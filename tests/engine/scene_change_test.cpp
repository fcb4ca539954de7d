// Only the scene the player is going to changes scenes: a change asked from the code of a scene
// that has started leaving (or is about to be covered) does nothing, whichever way its code runs
// (an action, a timer, a listener); the incoming scene and the host may always change scenes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/actions/instant_actions.h"
#include "engine/director/transition.h"
#include "engine/input/events.h"
#include "platform/headless/headless_host.h"

using namespace tf;

namespace {

// Puts scene A on screen, starts a change to B where the case calls for one, lets A, B or the host
// ask for a further change, and then checks which scene is on top and how deep the stack is. A
// table of cases is crossed with two ways of running the asking code, and one parameterized test
// plays each pair out over the headless host's frames. Two separate tests follow: one asks from a
// key listener, the other checks that a timed input lock and a transition together keep input off
// until the later of them ends.
enum class Leaving { Not, Replaced, Covered, AskedThisFrame };
enum class Asker { Outgoing, Incoming, Host };
enum class Request { Push, Pop, Replace, End };
enum class Channel { Action, Timer };
enum class Top { A, B, C, Ended };

// The first fields set the scenario up; top and stack are what must be true once everything has
// settled.
struct Case {
    const char* name;
    Leaving leaving;
    Asker asker;
    Request request;
    Top top;
    std::size_t stack;
};

// A refused request shows in the numbers: a push from covered A must leave B on a stack of 2,
// where an accepted one would make it 3. The host's push while B replaces A is accepted, so C
// lands on B and the stack is 2.
const Case kCases[] = {
    {"PushFromAReplacedScene", Leaving::Replaced, Asker::Outgoing, Request::Push, Top::B, 1},
    {"ReplaceFromAReplacedScene", Leaving::Replaced, Asker::Outgoing, Request::Replace, Top::B, 1},
    {"EndFromAReplacedScene", Leaving::Replaced, Asker::Outgoing, Request::End, Top::B, 1},
    {"PopFromACoveredScene", Leaving::Covered, Asker::Outgoing, Request::Pop, Top::B, 2},
    {"PushFromACoveredScene", Leaving::Covered, Asker::Outgoing, Request::Push, Top::B, 2},
    {"SecondChangeInTheSameFrame", Leaving::AskedThisFrame, Asker::Outgoing, Request::Push, Top::B, 1},
    {"ReplaceFromTheIncomingScene", Leaving::Replaced, Asker::Incoming, Request::Replace, Top::C, 1},
    {"PopFromTheIncomingScene", Leaving::Covered, Asker::Incoming, Request::Pop, Top::A, 1},
    {"PushFromTheHostDuringATransition", Leaving::Replaced, Asker::Host, Request::Push, Top::C, 2},
    {"PushFromTheSceneThePlayerSees", Leaving::Not, Asker::Outgoing, Request::Push, Top::C, 2},
};

using Param = std::tuple<Case, Channel>;

class SceneChangeGuard : public ::testing::TestWithParam<Param> {};

TEST_P(SceneChangeGuard, OnlyTheSceneThePlayerIsGoingToChangesScenes)
{
    const auto [c, channel] = GetParam();
    HeadlessHost host;
    Director* d = host.director();
    Scene* a = Scene::create();
    Node* actorA = Node::create();
    a->addChild(actorA);
    d->runWithScene(a);
    Scene* b = Scene::create();
    Node* actorB = Node::create();
    b->addChild(actorB);
    Scene* sceneC = Scene::create();
    // The test holds its own references because A may be dropped and C may never be shown, yet the
    // request and the last checks still use these pointers.
    RefPtr<Scene> keepA(a), keepB(b), keepC(sceneC);
    host.runFrames(1);

    // Captures by value, since the copy handed to an action or a timer runs later. Fades of length
    // 0 let an accepted change finish well inside the 120 frames below.
    const std::function<void()> request = [d, c, sceneC] {
        switch (c.request) {
        case Request::Push: d->pushScene(TransitionFade::create(0, sceneC)); break;
        case Request::Pop: d->popScene(); break;
        case Request::Replace: d->replaceScene(TransitionFade::create(0, sceneC)); break;
        case Request::End: d->end(); break;
        }
    };
    Node* actor = c.asker == Asker::Incoming ? actorB : actorA;
    // Both changes are asked for in one callback, so the second comes before the first has had a
    // frame to start its transition. The channel plays no part here.
    if (c.leaving == Leaving::AskedThisFrame) {
        actor->runAction(CallFunc::create([d, b, request] {
            d->replaceScene(b);
            request();
        }));
        host.runFrames(1);
    } else {
        if (c.leaving == Leaving::Replaced) d->replaceScene(TransitionFade::create(1, b));
        if (c.leaving == Leaving::Covered) d->pushScene(TransitionFade::create(1, b));
        // 10 of the fade's 60 frames, so the request lands while the transition is still running.
        host.runFrames(c.leaving == Leaving::Not ? 0 : 10);
        ASSERT_EQ(d->getRunningTransition() != nullptr, c.leaving != Leaving::Not);
        // The host asks from outside any scene's callbacks, between two frames, so the channel is
        // not used here either.
        if (c.asker == Asker::Host) {
            request();
        } else if (channel == Channel::Action) {
            actor->runAction(CallFunc::create(request));
        } else {
            actor->scheduleOnce([request](float) { request(); }, 0, "ask");
        }
    }
    // Two seconds outlast the rest of the 1 s fade and a change accepted on top of it.
    host.runFrames(120);

    if (c.top == Top::Ended) {
        EXPECT_TRUE(d->isEnded());
        return;
    }
    EXPECT_FALSE(d->isEnded());
    const Scene* expected = c.top == Top::A ? a : c.top == Top::B ? b : sceneC;
    EXPECT_EQ(d->getRunningScene(), expected);
    EXPECT_EQ(d->getSceneStackSize(), c.stack);
}

// gtest needs unique names and each row runs once per channel, so the channel is appended, as in
// PopFromACoveredSceneTimer.
std::string Case_Name(const ::testing::TestParamInfo<Param>& info)
{
    const char* channel = std::get<1>(info.param) == Channel::Action ? "Action" : "Timer";
    return std::string(std::get<0>(info.param).name) + channel;
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneChangeGuard,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(Channel::Action, Channel::Timer)),
                         Case_Name);

TEST(SceneChangeGuardKeys, AKeyListenerThatLeavesCannotChangeScenesAgainInTheSameFrame)
{
    HeadlessHost host;
    Director* d = host.director();
    Scene* a = Scene::create();
    d->runWithScene(a);
    Scene* b = Scene::create();
    RefPtr<Scene> keepB(b);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [d, b](KeyCode, Event*) {
        // This change is accepted, and the push and the end after it must be ignored: an accepted
        // push would leave a stack of 2.
        d->replaceScene(TransitionFade::create(1, b));
        d->pushScene(Scene::create());
        d->end();
    };
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, a);
    host.runFrames(1);
    host.releaseKey(KeyCode::Back);
    host.runFrames(90);
    EXPECT_FALSE(d->isEnded());
    EXPECT_EQ(d->getRunningScene(), b);
    EXPECT_EQ(d->getSceneStackSize(), 1u);
}

TEST(InputLock, ATimedLockEndingDuringATransitionReadsOffUntilTheTransitionEnds)
{
    HeadlessHost host;
    Director* d = host.director();
    EventDispatcher* input = d->getEventDispatcher();
    d->runWithScene(Scene::create());
    host.runFrames(1);
    input->lockFor(0.5);
    d->replaceScene(TransitionFade::create(1, Scene::create()));
    // The lock lasts 30 frames and the fade 60, so at frame 45 only the fade still holds input
    // off; 20 more frames pass the end of both.
    host.runFrames(45);
    ASSERT_TRUE(d->getRunningTransition());
    EXPECT_FALSE(input->isEnabled()) << "the lock's timer ran out, the transition has not";
    host.runFrames(20);
    EXPECT_FALSE(d->getRunningTransition());
    EXPECT_TRUE(input->isEnabled());
}

} // namespace
