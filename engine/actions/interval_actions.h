// Interval actions: moves, scales, fades, turns, jumps, blinks, tints,
// progress and delays.
//
// Guarantees: "to" actions end exactly on their target value; "by" moves and
// jumps add their change to whatever else moves the node at the same time;
// rotate-to turns by the plain difference (0 to 240 turns 240 degrees);
// blink ends with the visibility the node had when it began; fades round to
// whole opacities and land exactly on their target.
#pragma once

#include "engine/actions/action.h"
#include "engine/math/geometry.h"

namespace tf {

// Overrides neither startWithTarget nor update: it only lets its duration pass, for instance as a
// gap in a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds);
    DelayTime* clone() const override { return create(static_cast<float>(duration_)); }
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float seconds, Vec2 delta);
    // Copies the settings but not start_ or previous_, so the copy begins from wherever its own
    // target stands.
    MoveBy* clone() const override { return create(static_cast<float>(duration_), delta_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_;
    // The origin of the move, shifted by the outside movement seen so far.
    Vec2 start_;
    // The position the last update wrote; a difference found at the next update is the work of
    // others.
    Vec2 previous_;
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float seconds, Vec2 position);
    MoveTo* clone() const override { return create(static_cast<float>(duration_), end_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 start_;
    Vec2 end_;
};

// A straight move by delta_ with jumps_ equal arcs of height_ added to y.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float seconds, Vec2 delta, float height, int jumps);
    JumpBy* clone() const override { return create(static_cast<float>(duration_), delta_, height_, jumps_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_;
    float height_ = 0;
    // At least 1, as create raises lower values; with 0 the arc would vanish.
    int jumps_ = 1;
    Vec2 start_;
    Vec2 previous_;
};

// Turns the end point into a delta_ when it starts and leaves each step to JumpBy::update.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float seconds, Vec2 position, float height, int jumps);
    // Passes end_, because delta_ fits only the place where this action was started.
    JumpTo* clone() const override { return create(static_cast<float>(duration_), end_, height_, jumps_); }
    void startWithTarget(Node* target) override;

protected:
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float seconds, float scale) { return create(seconds, scale, scale); }
    static ScaleTo* create(float seconds, float sx, float sy);
    ScaleTo* clone() const override { return create(static_cast<float>(duration_), endX_, endY_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // The start pair is read from the node at the start; ScaleBy works out the end pair then as
    // well.
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float seconds, float scale) { return create(seconds, scale, scale); }
    static ScaleBy* create(float seconds, float sx, float sy);
    // Passes the factors, since endX_ and endY_ hold absolute scales worked out for one start.
    ScaleBy* clone() const override { return create(static_cast<float>(duration_), byX_, byY_); }
    void startWithTarget(Node* target) override;

protected:
    // Factors, not differences: 1 leaves an axis as it is, and 0.5 halves it.
    float byX_ = 1, byY_ = 1;
};

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float seconds, float degrees);
    RotateTo* clone() const override { return create(static_cast<float>(duration_), end_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float start_ = 0, end_ = 0;
};

// Turns by delta_ from the rotation found at the start. The angle is not reduced, so 720 runs
// through two full turns.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float seconds, float degrees);
    RotateBy* clone() const override { return create(static_cast<float>(duration_), delta_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float start_ = 0, delta_ = 0;
};

// A turn about the x axis, in degrees (the title's sway in depth).
class RotateXBy : public ActionInterval {
public:
    static RotateXBy* create(float seconds, float degrees);
    RotateXBy* clone() const override { return create(static_cast<float>(duration_), delta_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float start_ = 0, delta_ = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float seconds, int opacity);
    FadeTo* clone() const override { return create(static_cast<float>(duration_), end_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // end_ is clamped to 0..255 by create: 300 becomes 255, and -5 becomes 0.
    int start_ = 255, end_ = 255;
};

// Begins at the opacity the node has, not at 0, so a node already at 255 shows no change.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float seconds);
    // Keeps the type; the inherited clone would make a plain FadeTo.
    FadeIn* clone() const override { return create(static_cast<float>(duration_)); }
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float seconds);
    FadeOut* clone() const override { return create(static_cast<float>(duration_)); }
};

class Blink : public ActionInterval {
public:
    static Blink* create(float seconds, int blinks);
    Blink* clone() const override { return create(static_cast<float>(duration_), blinks_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    // At least 1, since update divides by it to get the length of a blink.
    int blinks_ = 1;
    // Read at the start. A node that was hidden therefore shows in the first half of each blink
    // and ends hidden.
    bool original_ = true;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float seconds, uint8_t r, uint8_t g, uint8_t b);
    TintTo* clone() const override { return create(static_cast<float>(duration_), end_.r, end_.g, end_.b); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Color3B start_, end_;
};

// Adds a signed change to each colour channel. The result is clamped, not the change, so -300
// simply drives a channel to 0 sooner.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float seconds, int dr, int dg, int db);
    TintBy* clone() const override { return create(static_cast<float>(duration_), dr_, dg_, db_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    int dr_ = 0, dg_ = 0, db_ = 0;
    // Each step is computed from this colour, so a channel clamped in one step does not distort
    // the next.
    Color3B start_;
};

// Something with a percentage that a progress action can drive (progress timers).
class PercentageHolder {
public:
    virtual ~PercentageHolder() = default;
    virtual float getPercentage() const = 0;
    virtual void setPercentage(float percentage) = 0;
};

class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float seconds, float percentage);
    ProgressTo* clone() const override { return create(static_cast<float>(duration_), end_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float start_ = 0, end_ = 0;
    // The target seen as a percentage holder: not owned, looked up again at each start, and null
    // when the node has no percentage.
    PercentageHolder* holder_ = nullptr;
};

class ProgressFromTo : public ProgressTo {
public:
    static ProgressFromTo* create(float seconds, float from, float to);
    ProgressFromTo* clone() const override { return create(static_cast<float>(duration_), from_, end_); }
    void startWithTarget(Node* target) override;

protected:
    // Becomes start_ at each start, so a repeated action begins from the same value whatever the
    // node shows. The node itself changes only at the first update.
    float from_ = 0;
};

} // namespace tf
