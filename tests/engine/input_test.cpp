// Touch dispatch: scene-graph order, claims and swallowing, cancelling, the input switch and keys.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/nodes/scene.h"
#include "platform/headless/headless_host.h"

using namespace tf;

namespace {

// The callbacks keep a pointer to the recorder, so it must stay in place and alive for as long as
// events can arrive.
struct Recorder {
    std::vector<std::string> log;
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim, bool swallow, bool cancel)
    {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The name and the claim are captured by value, since the parameters are gone by the time
        // a touch comes.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        // The handler is left unset unless asked for, which lets a test compare listeners with and
        // without one.
        if (cancel) l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
};

// Members are initialised in the order declared, so the host exists before the scene and nodes are
// created. Front has the higher z and so lies above back.
struct Stage {
    HeadlessHost host;
    Scene* scene = Scene::create();
    Node* back = Node::create();
    Node* front = Node::create();
    Stage()
    {
        scene->addChild(back, 0);
        scene->addChild(front, 5);
        host.director()->runWithScene(scene);
    }
    // A frame follows each event, so down, move and up are handled in separate frames.
    void touch(Vec2 p)
    {
        host.touchDown(p);
        host.runFrames(1);
        host.touchMove(p + Vec2(5, 0));
        host.runFrames(1);
        host.touchUp(p + Vec2(5, 0));
        host.runFrames(1);
    }
};

TEST(TouchDispatch, TopmostFirstAndNonSwallowingClaimsShareTheTouch)
{
    Stage s;
    Recorder r;
    // Back registers first, yet front is expected first: the order comes from the scene graph, not
    // from registration.
    r.listen(s.back, "back", true, false, false);
    r.listen(s.front, "front", true, false, false);
    s.touch({100, 100});
    EXPECT_EQ(r.log, (std::vector<std::string>{"front:began", "back:began", "front:moved", "back:moved", "front:ended",
                                               "back:ended"}));
}

TEST(TouchDispatch, ASwallowingClaimHidesTheTouchFromListenersBelow)
{
    Stage s;
    Recorder r;
    r.listen(s.back, "back", true, false, false);
    r.listen(s.front, "front", true, true, false);
    s.touch({100, 100});
    EXPECT_EQ(r.log, (std::vector<std::string>{"front:began", "front:moved", "front:ended"}));
}

TEST(TouchDispatch, AnUnclaimedTouchGetsNoMovedOrEnded)
{
    Stage s;
    Recorder r;
    // The listener would swallow, but it does not claim, so its log ends after began.
    r.listen(s.front, "front", false, true, false);
    s.touch({100, 100});
    EXPECT_EQ(r.log, (std::vector<std::string>{"front:began"}));
}

TEST(TouchDispatch, SwitchingInputOffCancelsClaimsOnlyForListenersThatAsk)
{
    Stage s;
    Recorder r;
    r.listen(s.back, "back", true, false, false);
    r.listen(s.front, "front", true, false, true);
    s.host.touchDown({10, 10});
    s.host.runFrames(1);
    // Switching off ends both claims, but only front has a cancel handler to hear of it. The move
    // and lift sent while input is off are dropped, and those sent after it is on again find no
    // claim to go to.
    s.host.director()->getEventDispatcher()->setEnabled(false);
    s.host.touchMove({20, 20});
    s.host.touchUp({20, 20});
    s.host.runFrames(1);
    s.host.director()->getEventDispatcher()->setEnabled(true);
    s.host.touchMove({30, 30});
    s.host.touchUp({30, 30});
    s.host.runFrames(1);
    EXPECT_EQ(r.log, (std::vector<std::string>{"front:began", "back:began", "front:cancelled"}));
}

TEST(TouchDispatch, ADisabledListenerAndACoveredSceneHearNothing)
{
    Stage s;
    Recorder r;
    r.listen(s.back, "back", true, false, false)->setEnabled(false);
    r.listen(s.front, "front", true, false, false);
    s.host.director()->pushScene(Scene::create());
    // The push needs a frame to take effect; after it front's listener is still enabled, but its
    // scene is covered.
    s.host.runFrames(1);
    s.touch({1, 1});
    EXPECT_TRUE(r.log.empty());
}

TEST(Keys, TheBackKeyReachesKeyListenersUnlessInputIsOff)
{
    Stage s;
    int released = 0;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode k, Event*) {
        if (k == KeyCode::Back) ++released;
    };
    s.host.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, s.front);
    s.host.releaseKey(KeyCode::Back);
    s.host.runFrames(1);
    // The lock of 0.5 s lasts 30 frames: input is still off after 29 and on again after one more.
    s.host.director()->getEventDispatcher()->lockFor(0.5);
    s.host.releaseKey(KeyCode::Back);
    s.host.runFrames(29);
    EXPECT_FALSE(s.host.director()->getEventDispatcher()->isEnabled());
    s.host.runFrames(1);
    EXPECT_TRUE(s.host.director()->getEventDispatcher()->isEnabled());
    s.host.releaseKey(KeyCode::Back);
    s.host.runFrames(1);
    // The first and third releases count; the second fell within the lock and is not delivered
    // later.
    EXPECT_EQ(released, 2);
}

} // namespace
