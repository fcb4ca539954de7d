// Delivers touches and keys to listeners in scene-graph order.
//
// Guarantees:
// - Listeners belong to nodes and are served topmost drawn first (reverse
//   drawing order of the running scene); listeners of nodes that are not
//   running (covered or detached scenes) hear nothing.
// - A single-touch listener whose began returns true receives that touch's
//   moved and ended; if it swallows, listeners below and the all-touches
//   listeners do not see the touch at all.
// - Input is one switch: setEnabled(false) stops every listener, keys too,
//   and cancels claimed touches (only listeners with a cancel callback hear
//   of it). lockFor(t) is a timed lock: input goes off and its own timer
//   switches it back on after t seconds; it outlives the end of a
//   transition, while a plain lock does not. A timed lock that ends while a
//   transition runs leaves input off until the transition ends, so
//   isEnabled() reads off for as long as nothing can be delivered.
// - While a listener's callback runs, ActingScene::current() is the scene of
//   the listener's node.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/events.h"

namespace tf {

class Scene;

class EventDispatcher {
public:
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // A timed lock: off now, on again after `seconds` (replaces a pending one).
    void lockFor(double seconds);
    bool hasTimedLock() const { return timedLockLeft_ >= 0; }
    // Called once per frame by the director; a lock taken in this frame starts counting in the next.
    void setFrame(uint64_t frame) { frame_ = frame; }
    void advanceTimedLock(double dt);
    // A transition took input off; at its end only a timed lock keeps it off.
    void transitionStarted();
    void transitionEnded();

    // Dispatch (the director calls these with design-coordinate touches).
    void dispatchTouchBegan(Scene* scene, const Touch& touch);
    void dispatchTouchMoved(Scene* scene, const Touch& touch);
    void dispatchTouchEnded(Scene* scene, const Touch& touch);
    void dispatchTouchCancelled(Scene* scene, const Touch& touch);
    void dispatchKeyReleased(Scene* scene, KeyCode key);
    void dispatchKeyPressed(Scene* scene, KeyCode key);

    std::size_t listenerCount() const { return listeners_.size(); }
    // Touches currently claimed by a single-touch listener.
    std::size_t claimedTouchCount() const { return claims_.size(); }

private:
    struct Claim {
        int touchId;
        std::vector<RefPtr<EventListenerTouchOneByOne>> listeners;
        bool swallowed = false;
        Touch last;
    };
    using TouchCallback = std::function<void(Touch*, Event*)> EventListenerTouchOneByOne::*;
    using TouchesCallback = std::function<void(const std::vector<Touch*>&, Event*)> EventListenerTouchAllAtOnce::*;
    std::vector<EventListener*> orderedListeners(Scene* scene, EventListener::Kind kind) const;
    // Each returns false when a listener switched input off (nothing more is delivered).
    bool deliverToClaimers(const Claim& claim, const Touch& touch, TouchCallback member);
    void deliverToAllAtOnce(Scene* scene, const Touch& touch, TouchesCallback member);
    void cancelClaims();
    Claim* findClaim(int touchId);

    std::vector<RefPtr<EventListener>> listeners_;
    std::vector<Claim> claims_;
    bool enabled_ = true;
    bool inTransition_ = false;
    double timedLockLeft_ = -1;
    uint64_t frame_ = 0;
    uint64_t lockFrame_ = 0;
};

} // namespace tf
