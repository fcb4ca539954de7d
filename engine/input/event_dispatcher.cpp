/*
 * Turns touches and keys into listener callbacks, with the serving order worked out afresh for
 * each event from a walk of the scene tree. A touch's began gathers the one-by-one listeners that
 * accepted it into a Claim, and later events of that touch find them by its id. enabled_ is the
 * switch the deliveries obey; inTransition_ and timedLockLeft_ decide when it may go back on, a
 * negative timedLockLeft_ meaning no timed lock. Callbacks may remove listeners or switch input
 * off, so claims are copied or taken out before delivery and enabled_ is read again afterwards.
 */
#include "engine/input/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/nodes/acting_scene.h"
#include "engine/nodes/node.h"
#include "engine/nodes/scene.h"

namespace tf {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    return makeAutoreleased<EventListenerTouchOneByOne>();
}
EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create()
{
    return makeAutoreleased<EventListenerTouchAllAtOnce>();
}
EventListenerKeyboard* EventListenerKeyboard::create() { return makeAutoreleased<EventListenerKeyboard>(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    // A listener belongs to one node at a time: adding it again while registered changes nothing,
    // not even its node.
    if (!listener || !node || listener->isRegistered()) return;
    listener->attachTo(node);
    listener->setRegistered(true);
    listeners_.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (!listener) return;
    // Claims hold their own references, so the listener must leave them too or it would go on
    // receiving a touch it had accepted. The claim itself stays, and with it the swallowed flag,
    // even when its list becomes empty.
    for (auto& claim : claims_)
        claim.listeners.erase(std::remove_if(claim.listeners.begin(), claim.listeners.end(),
                                             [&](const auto& l) { return l.get() == listener; }),
                              claim.listeners.end());
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const auto& l) { return l.get() == listener; });
    if (it == listeners_.end()) return;
    listener->setRegistered(false);
    listener->attachTo(nullptr);
    listeners_.erase(it);
}

void EventDispatcher::removeEventListenersForTarget(Node* node)
{
    // Collected first because removeEventListener() erases from listeners_, which would invalidate
    // a loop running over it.
    std::vector<EventListener*> doomed;
    for (auto& l : listeners_)
        if (l->getNode() == node) doomed.push_back(l.get());
    for (EventListener* l : doomed) removeEventListener(l);
}

void EventDispatcher::setEnabled(bool enabled)
{
    // A plain switch either way ends a pending timed lock.
    timedLockLeft_ = -1;
    // Claims are cancelled only on the change from on to off, while the listeners can still be
    // told; their later moved and ended events will not be delivered.
    if (enabled_ && !enabled) cancelClaims();
    enabled_ = enabled;
}

void EventDispatcher::lockFor(double seconds)
{
    if (enabled_) cancelClaims();
    enabled_ = false;
    // Negative values are raised to 0, as a negative timedLockLeft_ would read as no lock and
    // leave input off with no timer to restore it.
    timedLockLeft_ = seconds < 0 ? 0 : seconds;
    lockFrame_ = frame_;
}

void EventDispatcher::advanceTimedLock(double dt)
{
    // The frame that took the lock does not count. At 60 frames a second, a lock of 0.05 s taken
    // in frame 10 is first reduced in frame 11 and used up in frame 13.
    if (timedLockLeft_ < 0 || frame_ <= lockFrame_) return;
    timedLockLeft_ -= dt;
    if (timedLockLeft_ <= 1e-6) {
        timedLockLeft_ = -1;
        // A lock that ends while a transition runs leaves input to the transition's end.
        if (!inTransition_) enabled_ = true;
    }
}

void EventDispatcher::transitionStarted()
{
    if (enabled_) cancelClaims();
    enabled_ = false;
    inTransition_ = true;
}

void EventDispatcher::transitionEnded()
{
    inTransition_ = false;
    // A timed lock still running keeps input off, and advanceTimedLock() restores it later. A
    // plain setEnabled(false) made during the transition is overridden here.
    if (timedLockLeft_ < 0) enabled_ = true;
}

void EventDispatcher::cancelClaims()
{
    // Emptying claims_ first lets a callback change it, or cancel again, without disturbing this
    // loop or telling a listener twice. The local list also keeps the listeners alive, and
    // isRegistered() skips those an earlier callback removed.
    std::vector<Claim> claims;
    claims.swap(claims_);
    Event event;
    for (auto& claim : claims)
        for (auto& l : claim.listeners)
            if (l->isRegistered() && l->onTouchCancelled) {
                Touch t = claim.last;
                ActingScene acting(l->getNode());
                l->onTouchCancelled(&t, &event);
            }
}

EventDispatcher::Claim* EventDispatcher::findClaim(int touchId)
{
    for (auto& c : claims_)
        if (c.touchId == touchId) return &c;
    return nullptr;
}

namespace {
// Numbers nodes in drawing order: children with negative z order, the node itself, then the other
// children. With children at z -1 and 0, the first gets 0, the parent 1 and the second 2. It
// relies on getChildren() listing the negative ones first, as the first loop stops at the first
// child that is not.
void orderNodes(Node* node, std::unordered_map<const Node*, int>& order, int& next)
{
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) orderNodes(children[i], order, next);
    order[node] = next++;
    for (; i < children.size(); ++i) orderNodes(children[i], order, next);
}
} // namespace

std::vector<EventListener*> EventDispatcher::orderedListeners(Scene* scene, EventListener::Kind kind) const
{
    std::vector<EventListener*> out;
    if (!scene) return out;
    std::unordered_map<const Node*, int> order;
    int next = 0;
    orderNodes(scene, order, next);
    std::vector<std::pair<int, std::size_t>> keyed;
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        EventListener* l = listeners_[i].get();
        if (l->kind() != kind || !l->getNode() || !l->getNode()->isRunning()) continue;
        auto it = order.find(l->getNode());
        // Nodes outside this scene's tree have no number, so their listeners are left out.
        if (it == order.end()) continue;
        keyed.emplace_back(it->second, i);
    }
    // Higher numbers are drawn later and so come first. The sort is stable, which keeps listeners
    // of the same node in the order they were added.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& k : keyed) out.push_back(listeners_[k.second].get());
    return out;
}

void EventDispatcher::dispatchTouchBegan(Scene* scene, const Touch& touch)
{
    if (!enabled_) return;
    Event event;
    Claim claim{touch.id, {}, false, touch};
    for (EventListener* base : orderedListeners(scene, EventListener::Kind::TouchOneByOne)) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        if (!l->isEnabled() || !l->isRegistered() || !l->onTouchBegan) continue;
        // Holds the listener through its own callback, which may remove it.
        RefPtr<EventListenerTouchOneByOne> keep(l);
        // Each listener gets its own copy, so changes made through the pointer do not reach the
        // next one.
        Touch t = touch;
        ActingScene acting(l->getNode());
        if (!l->onTouchBegan(&t, &event)) continue;
        if (!enabled_) return;  // the listener switched input off: nothing more is delivered
        claim.listeners.push_back(keep);
        if (l->isSwallowTouches()) {
            claim.swallowed = true;
            break;
        }
    }
    if (!claim.listeners.empty()) {
        // A repeated began for the same id replaces the old claim, so an id has at most one and
        // the lookups can stop at the first match.
        if (Claim* old = findClaim(touch.id)) *old = claim;
        else claims_.push_back(claim);
    }
    if (claim.swallowed || !enabled_) return;
    deliverToAllAtOnce(scene, touch, &EventListenerTouchAllAtOnce::onTouchesBegan);
}

void EventDispatcher::deliverToAllAtOnce(Scene* scene, const Touch& touch, TouchesCallback member)
{
    Event event;
    Touch t = touch;
    // Touches are delivered singly, so the list handed to these callbacks holds exactly one.
    std::vector<Touch*> touches{&t};
    for (EventListener* base : orderedListeners(scene, EventListener::Kind::TouchAllAtOnce)) {
        auto* l = static_cast<EventListenerTouchAllAtOnce*>(base);
        if (!l->isEnabled() || !(l->*member)) continue;
        RefPtr<EventListener> keep(l);
        ActingScene acting(l->getNode());
        (l->*member)(touches, &event);
        if (!enabled_) return;
    }
}

bool EventDispatcher::deliverToClaimers(const Claim& claim, const Touch& touch, TouchCallback member)
{
    Event event;
    for (const auto& l : claim.listeners) {
        // Checked at each delivery, so a listener disabled after its began misses events until it
        // is enabled again, yet keeps its claim.
        if (!l->isEnabled() || !l->isRegistered() || !(l.get()->*member)) continue;
        Touch t = touch;
        ActingScene acting(l->getNode());
        (l.get()->*member)(&t, &event);
        if (!enabled_) return false;
    }
    return true;
}

void EventDispatcher::dispatchTouchMoved(Scene* scene, const Touch& touch)
{
    if (!enabled_) return;
    bool swallowed = false;
    if (Claim* claim = findClaim(touch.id)) {
        // Remembered so that cancelClaims() can report the touch where it was last seen.
        claim->last = touch;
        swallowed = claim->swallowed;
        // Callbacks may change claims_ and leave the pointer dangling, so delivery uses a copy and
        // the swallowed flag is read beforehand.
        Claim copy = *claim;
        if (!deliverToClaimers(copy, touch, &EventListenerTouchOneByOne::onTouchMoved)) return;
    }
    if (!swallowed) deliverToAllAtOnce(scene, touch, &EventListenerTouchAllAtOnce::onTouchesMoved);
}

void EventDispatcher::dispatchTouchEnded(Scene* scene, const Touch& touch)
{
    if (!enabled_) return;
    bool swallowed = false;
    auto it = std::find_if(claims_.begin(), claims_.end(), [&](const Claim& c) { return c.touchId == touch.id; });
    if (it != claims_.end()) {
        Claim claim = *it;
        // Removed before delivery, so a callback that switches input off does not also get a
        // cancel for the touch that is just ending.
        claims_.erase(it);
        swallowed = claim.swallowed;
        if (!deliverToClaimers(claim, touch, &EventListenerTouchOneByOne::onTouchEnded)) return;
    }
    if (!swallowed) deliverToAllAtOnce(scene, touch, &EventListenerTouchAllAtOnce::onTouchesEnded);
}

void EventDispatcher::dispatchTouchCancelled(Scene* scene, const Touch& touch)
{
    // Does not look at enabled_, so a claim still held is released and its listeners told even
    // with input off.
    auto it = std::find_if(claims_.begin(), claims_.end(), [&](const Claim& c) { return c.touchId == touch.id; });
    if (it == claims_.end()) return;
    Claim claim = *it;
    claims_.erase(it);
    Event event;
    for (auto& l : claim.listeners)
        if (l->isRegistered() && l->onTouchCancelled) {
            Touch t = touch;
            ActingScene acting(l->getNode());
            l->onTouchCancelled(&t, &event);
        }
}

void EventDispatcher::dispatchKeyReleased(Scene* scene, KeyCode key)
{
    if (!enabled_) return;
    Event event{Event::Type::Keyboard};
    // Keys are neither claimed nor swallowed: each enabled listener with this callback hears the
    // key, topmost first, until one switches input off.
    for (EventListener* base : orderedListeners(scene, EventListener::Kind::Keyboard)) {
        auto* l = static_cast<EventListenerKeyboard*>(base);
        if (!l->isEnabled() || !l->onKeyReleased) continue;
        RefPtr<EventListener> keep(l);
        ActingScene acting(l->getNode());
        l->onKeyReleased(key, &event);
        if (!enabled_) return;
    }
}

void EventDispatcher::dispatchKeyPressed(Scene* scene, KeyCode key)
{
    if (!enabled_) return;
    Event event{Event::Type::Keyboard};
    for (EventListener* base : orderedListeners(scene, EventListener::Kind::Keyboard)) {
        auto* l = static_cast<EventListenerKeyboard*>(base);
        if (!l->isEnabled() || !l->onKeyPressed) continue;
        RefPtr<EventListener> keep(l);
        ActingScene acting(l->getNode());
        l->onKeyPressed(key, &event);
        if (!enabled_) return;
    }
}

} // namespace tf
