// Instant actions: they run in the frame they are reached.
#pragma once

#include <functional>

#include "engine/actions/action.h"
#include "engine/math/geometry.h"

namespace tf {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    // Copies the function object: values captured by copy are duplicated, while captured pointers
    // and references still lead to the same objects.
    CallFunc* clone() const override;

protected:
    void execute() override;
    // Runs whenever the action is reached, so whatever it captures by pointer or reference must
    // live until then. May be empty.
    std::function<void()> fn_;
};

class Show : public ActionInstant {
public:
    static Show* create();
    // There are no settings to carry over, so a new action is already a full copy.
    Show* clone() const override { return create(); }

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override { return create(); }

protected:
    void execute() override;
};

// Removes the target from its parent, with cleanup.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    RemoveSelf* clone() const override { return create(); }

protected:
    void execute() override;
};

class Place : public ActionInstant {
public:
    static Place* create(Vec2 position);
    Place* clone() const override { return create(position_); }

protected:
    void execute() override;
    // An absolute value handed to setPosition, not an offset from where the node stands.
    Vec2 position_;
};

class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);
    FlipX* clone() const override { return create(flipped_); }

protected:
    void execute() override;
    // The state to set, so false undoes an earlier flip.
    bool flipped_ = false;
};

class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flipped);
    FlipY* clone() const override { return create(flipped_); }

protected:
    void execute() override;
    bool flipped_ = false;
};

} // namespace tf
