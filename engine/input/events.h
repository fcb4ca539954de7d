// Touches, keys and the listeners that receive them.
//
// Guarantees: a touch carries its location in design coordinates (origin at
// the lower left) and in view pixels (origin at the top left); listeners are
// plain objects with callbacks, enabled or disabled one by one.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/ref.h"
#include "engine/math/geometry.h"

namespace tf {

class Node;

struct Touch {
    int id = 0;
    Vec2 location;          // design coordinates
    Vec2 previousLocation;  // design coordinates
    Vec2 startLocation;     // design coordinates
    Vec2 locationInView;    // view pixels, origin at the top left

    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getLocationInView() const { return locationInView; }
    int getId() const { return id; }
};

enum class KeyCode { Unknown, Back, Enter, Space, Left, Right, Up, Down };

struct Event {
    enum class Type { Touch, Keyboard } type = Type::Touch;
};

class EventListener : public Ref {
public:
    enum class Kind { TouchOneByOne, TouchAllAtOnce, Keyboard };
    explicit EventListener(Kind kind) : kind_(kind) {}
    Kind kind() const { return kind_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }
    void attachTo(Node* node) { node_ = node; }
    bool isRegistered() const { return registered_; }
    void setRegistered(bool registered) { registered_ = registered; }

private:
    Kind kind_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    // Only listeners that set this hear of a cancelled touch.
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    bool swallow_ = false;
};

class EventListenerTouchAllAtOnce : public EventListener {
public:
    static EventListenerTouchAllAtOnce* create();
    EventListenerTouchAllAtOnce() : EventListener(Kind::TouchAllAtOnce) {}

    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

} // namespace tf
