/*
 * Animates a node's position, scale, rotation, opacity, visibility, colour or percentage from a
 * progress value t. The create methods store the settings, startWithTarget reads the node's
 * current value as the start, and update computes the new value from that start, so rounding does
 * not build up between steps. MoveBy and JumpBy also compare the node with what they last wrote.
 * The base startWithTarget runs first, and update relies on a start having happened.
 */
#include "engine/actions/interval_actions.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/nodes/node.h"

namespace tf {


namespace {
template <typename T>
T* makeTimed(float seconds)
{
    auto* a = makeAutoreleased<T>();
    a->initWithDuration(seconds);
    return a;
}
} // namespace

DelayTime* DelayTime::create(float seconds) { return makeTimed<DelayTime>(seconds); }

MoveBy* MoveBy::create(float seconds, Vec2 delta)
{
    auto* a = makeTimed<MoveBy>(seconds);
    a->delta_ = delta;
    return a;
}
void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}
void MoveBy::update(float t)
{
    // Whatever else moved the node since the last step is kept.
    Vec2 current = target_->getPosition();
    // Shifts the start by what others did. With a delta of 100 in x, the step at t 0.5 writes 50;
    // if something pushes the node to 60, the step at t 0.6 moves start_ to 10 and writes 70.
    start_ += current - previous_;
    Vec2 next = start_ + delta_ * t;
    target_->setPosition(next);
    previous_ = next;
}

MoveTo* MoveTo::create(float seconds, Vec2 position)
{
    auto* a = makeTimed<MoveTo>(seconds);
    a->end_ = position;
    return a;
}
void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
void MoveTo::update(float t)
{
    // Writes end_ itself, since the sum below can miss it by a float rounding. The test is for
    // equality, so a t above 1 from an overshooting easing still goes past the end.
    if (t == 1.0f) {
        target_->setPosition(end_);
        return;
    }
    target_->setPosition(start_ + (end_ - start_) * t);
}

JumpBy* JumpBy::create(float seconds, Vec2 delta, float height, int jumps)
{
    auto* a = makeTimed<JumpBy>(seconds);
    a->delta_ = delta;
    a->height_ = height;
    a->jumps_ = jumps < 1 ? 1 : jumps;
    return a;
}
void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}
void JumpBy::update(float t)
{
    // frac is the progress within the current jump, and 4 * frac * (1 - frac) rises from 0 to 1
    // and falls back. With 2 jumps of height 100, t 0.25 gives frac 0.5 and a lift of 100; t 0.5
    // gives frac 0 and no lift.
    double frac = std::fmod(static_cast<double>(t) * jumps_, 1.0);
    if (t >= 1.0f) frac = 0;
    float y = static_cast<float>(height_ * 4 * frac * (1 - frac)) + delta_.y * t;
    float x = delta_.x * t;
    Vec2 current = target_->getPosition();
    start_ += current - previous_;
    Vec2 next = start_ + Vec2(x, y);
    target_->setPosition(next);
    previous_ = next;
}

JumpTo* JumpTo::create(float seconds, Vec2 position, float height, int jumps)
{
    auto* a = makeTimed<JumpTo>(seconds);
    a->end_ = position;
    a->height_ = height;
    a->jumps_ = jumps < 1 ? 1 : jumps;
    return a;
}
void JumpTo::startWithTarget(Node* target)
{
    JumpBy::startWithTarget(target);
    delta_ = end_ - target->getPosition();
}

ScaleTo* ScaleTo::create(float seconds, float sx, float sy)
{
    auto* a = makeTimed<ScaleTo>(seconds);
    a->endX_ = sx;
    a->endY_ = sy;
    return a;
}
void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleTo::update(float t)
{
    if (t == 1.0f) {
        target_->setScale(endX_, endY_);
        return;
    }
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

ScaleBy* ScaleBy::create(float seconds, float sx, float sy)
{
    auto* a = makeTimed<ScaleBy>(seconds);
    a->byX_ = sx;
    a->byY_ = sy;
    return a;
}
void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    // Needs the scale the base has just read: a node at 0.5 with a factor of 2 ends at 1, and a
    // second run takes it to 2.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

RotateTo* RotateTo::create(float seconds, float degrees)
{
    auto* a = makeTimed<RotateTo>(seconds);
    a->end_ = degrees;
    return a;
}
void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}
void RotateTo::update(float t)
{
    target_->setRotation(t == 1.0f ? end_ : start_ + (end_ - start_) * t);
}

RotateBy* RotateBy::create(float seconds, float degrees)
{
    auto* a = makeTimed<RotateBy>(seconds);
    a->delta_ = degrees;
    return a;
}
void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}
// Writes from start_ at each step, so unlike MoveBy it overrides turns made by others meanwhile.
void RotateBy::update(float t) { target_->setRotation(start_ + delta_ * t); }

RotateXBy* RotateXBy::create(float seconds, float degrees)
{
    auto* a = makeTimed<RotateXBy>(seconds);
    a->delta_ = degrees;
    return a;
}
void RotateXBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotationX();
}
void RotateXBy::update(float t) { target_->setRotationX(start_ + delta_ * t); }

FadeTo* FadeTo::create(float seconds, int opacity)
{
    auto* a = makeTimed<FadeTo>(seconds);
    a->end_ = opacity < 0 ? 0 : (opacity > 255 ? 255 : opacity);
    return a;
}
void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}
void FadeTo::update(float t)
{
    if (t == 1.0f) {
        target_->setOpacity(end_);
        return;
    }
    // Rounds to the nearest opacity, halves away from zero: from 255 to 0 at t 0.5 is 127.5,
    // written as 128.
    target_->setOpacity(static_cast<int>(std::lround(start_ + (end_ - start_) * static_cast<double>(t))));
}

FadeIn* FadeIn::create(float seconds)
{
    auto* a = makeTimed<FadeIn>(seconds);
    a->end_ = 255;
    return a;
}

FadeOut* FadeOut::create(float seconds)
{
    auto* a = makeTimed<FadeOut>(seconds);
    a->end_ = 0;
    return a;
}

Blink* Blink::create(float seconds, int blinks)
{
    auto* a = makeTimed<Blink>(seconds);
    a->blinks_ = blinks < 1 ? 1 : blinks;
    return a;
}
void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    original_ = target->isVisible();
}
void Blink::update(float t)
{
    if (t >= 1.0f) {
        target_->setVisible(original_);
        return;
    }
    // Each blink is one slice: the first half shows the opposite visibility, the second half the
    // original. With 2 blinks the slice is 0.5, so t 0.1 is inverted and t 0.3 is back to the
    // original.
    double slice = 1.0 / blinks_;
    double m = std::fmod(static_cast<double>(t), slice);
    target_->setVisible(m > slice / 2 ? original_ : !original_);
}
void Blink::stop()
{
    // A stop can fall in the inverted half of a blink, so the visibility is put back before the
    // base stop runs.
    if (target_) target_->setVisible(original_);
    ActionInterval::stop();
}

TintTo* TintTo::create(float seconds, uint8_t r, uint8_t g, uint8_t b)
{
    auto* a = makeTimed<TintTo>(seconds);
    a->end_ = Color3B(r, g, b);
    return a;
}
void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}
void TintTo::update(float t)
{
    auto mix = [t](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(std::lround(a + (b - a) * static_cast<double>(t)));
    };
    target_->setColor(t >= 1.0f ? end_ : Color3B(mix(start_.r, end_.r), mix(start_.g, end_.g), mix(start_.b, end_.b)));
}

TintBy* TintBy::create(float seconds, int dr, int dg, int db)
{
    auto* a = makeTimed<TintBy>(seconds);
    a->dr_ = dr;
    a->dg_ = dg;
    a->db_ = db;
    return a;
}
void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}
void TintBy::update(float t)
{
    auto add = [t](uint8_t a, int d) {
        // Clamped before the cast, which would otherwise wrap: 200 plus 100 is written as 255, not
        // 44.
        long v = std::lround(a + d * static_cast<double>(t));
        return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
    };
    target_->setColor(Color3B(add(start_.r, dr_), add(start_.g, dg_), add(start_.b, db_)));
}

ProgressTo* ProgressTo::create(float seconds, float percentage)
{
    auto* a = makeTimed<ProgressTo>(seconds);
    a->end_ = percentage;
    return a;
}
void ProgressTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Succeeds only if the node's class also derives from PercentageHolder. Otherwise each start
    // logs the error and update does nothing.
    holder_ = dynamic_cast<PercentageHolder*>(target);
    if (!holder_) {
        logError("a progress action was run on a node that has no percentage");
        return;
    }
    start_ = holder_->getPercentage();
}
void ProgressTo::update(float t)
{
    if (!holder_) return;
    holder_->setPercentage(t == 1.0f ? end_ : start_ + (end_ - start_) * t);
}

ProgressFromTo* ProgressFromTo::create(float seconds, float from, float to)
{
    auto* a = makeTimed<ProgressFromTo>(seconds);
    a->from_ = from;
    a->end_ = to;
    return a;
}
void ProgressFromTo::startWithTarget(Node* target)
{
    ProgressTo::startWithTarget(target);
    // Replaces the percentage the base has just read, so it must come after the base call.
    start_ = from_;
}

} // namespace tf
