/*
 * Builds actions out of other actions: in order, side by side, repeated, or with their progress
 * bent by a curve. Each composite starts, steps and stops its children itself; the manager sees
 * only the outermost action. A child's step result drives everything: negative means wait for the
 * next frame, otherwise it is time left over to pass on. A child may run code that stops the whole
 * composite, so cancelled_ and target_ are checked after each child step before anything else is
 * touched.
 */
#include "engine/actions/composite_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/nodes/node.h"

namespace tf {

namespace {
constexpr double kTimeEpsilon = 1e-6;

// Drops null children, so the loops over them need no check. The references keep the children
// alive as long as the composite.
std::vector<RefPtr<FiniteTimeAction>> keepAll(const std::vector<FiniteTimeAction*>& actions)
{
    std::vector<RefPtr<FiniteTimeAction>> kept;
    for (FiniteTimeAction* a : actions)
        if (a) kept.emplace_back(a);
    return kept;
}

// Children hold their own progress and target, so a copy needs its own set rather than sharing
// them.
std::vector<FiniteTimeAction*> clones(const std::vector<RefPtr<FiniteTimeAction>>& actions)
{
    std::vector<FiniteTimeAction*> out;
    for (const auto& a : actions) out.push_back(a->clone());
    return out;
}
} // namespace

// ---- Sequence

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    auto* s = makeAutoreleased<Sequence>();
    s->actions_ = keepAll(actions);
    double total = 0;
    for (const auto& a : s->actions_) total += a->getDuration();
    s->initWithDuration(total);
    return s;
}

Sequence* Sequence::clone() const { return create(clones(actions_)); }

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    index_ = 0;
    currentStarted_ = false;
}

// Passes unused time along the chain. With children of 0.04 s and 0.05 s at 1/60 s a frame, the
// first ends in frame 3 with 0.01 s left, which the second uses at once; it ends in frame 6. Each
// child starts only when reached, so it begins from the state the earlier ones left.
double Sequence::step(double dt)
{
    if (done_) return dt;
    Node* target = target_;
    while (index_ < actions_.size()) {
        FiniteTimeAction* current = actions_[index_].get();
        if (!currentStarted_) {
            current->startWithTarget(target);
            currentStarted_ = true;
        }
        double left = current->step(dt);
        // If the child's code stopped this sequence, stop() has already stopped the child; going
        // on would start the next one without a target.
        if (cancelled_ || !target_) return kRunning;
        if (left < 0) return kRunning;
        current->stop();
        ++index_;
        currentStarted_ = false;
        dt = left;
    }
    done_ = true;
    return dt;
}

void Sequence::stop()
{
    // Earlier children were stopped as they finished and later ones never started, so only a
    // started current child needs it.
    if (index_ < actions_.size() && currentStarted_) actions_[index_]->stop();
    ActionInterval::stop();
}

// ---- Spawn

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    auto* s = makeAutoreleased<Spawn>();
    s->actions_ = keepAll(actions);
    double longest = 0;
    for (const auto& a : s->actions_) longest = std::max(longest, a->getDuration());
    s->initWithDuration(longest);
    return s;
}

Spawn* Spawn::clone() const { return create(clones(actions_)); }

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startWithTarget(target);
}

double Spawn::step(double dt)
{
    if (done_) return dt;
    elapsed_ += dt;
    // The child that ends last leaves the least time: if two end in this frame with 0.01 and 0.005
    // s left, 0.005 is returned. Starting again from dt each frame ignores children that ended
    // earlier, and lets an empty spawn return all its time.
    double leastLeft = dt;
    bool all = true;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        double left = actions_[i]->step(dt);
        if (cancelled_ || !target_) return kRunning;
        if (left < 0) {
            all = false;
        } else {
            finished_[i] = true;
            actions_[i]->stop();
            leastLeft = std::min(leastLeft, left);
        }
    }
    if (!all) return kRunning;
    done_ = true;
    return std::max(0.0, leastLeft);
}

void Spawn::stop()
{
    // finished_ is empty until the first start, so stopping a spawn that never started touches no
    // child.
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    ActionInterval::stop();
}

// ---- Repeat

Repeat* Repeat::create(FiniteTimeAction* body, unsigned times)
{
    auto* r = makeAutoreleased<Repeat>();
    r->body_ = RefPtr<FiniteTimeAction>(body);
    r->times_ = times;
    r->initWithDuration(body ? body->getDuration() * times : 0);
    return r;
}

Repeat* Repeat::clone() const { return create(body_ ? body_->clone() : nullptr, times_); }

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    count_ = 0;
    restartPending_ = false;
    if (body_) body_->startWithTarget(target);
}

// Carries leftover time into the next round: a 0.04 s body run 3 times ends in frame 8 (0.12 s),
// not in frame 9 as it would if each round began on a fresh frame. A body shorter than a frame can
// run several rounds in one step.
double Repeat::step(double dt)
{
    if (done_) return dt;
    if (!body_ || times_ == 0) {
        done_ = true;
        return dt;
    }
    bool timeless = body_->getDuration() < kTimeEpsilon;
    for (;;) {
        if (restartPending_) {
            body_->startWithTarget(target_);
            restartPending_ = false;
        }
        double left = body_->step(dt);
        if (cancelled_ || !target_ || left < 0) return kRunning;
        body_->stop();
        ++count_;
        if (count_ >= times_) {
            done_ = true;
            return left;
        }
        // The restart waits until the next round is really stepped. Until then the body stays
        // stopped, which stop() relies on to avoid stopping it twice.
        restartPending_ = true;
        // A body that takes no time waits for the next frame, so a frame never loops endlessly.
        if (timeless) return kRunning;
        dt = left;
    }
}

void Repeat::stop()
{
    if (body_ && !restartPending_ && !done_) body_->stop();
    ActionInterval::stop();
}

// ---- RepeatForever

RepeatForever* RepeatForever::create(FiniteTimeAction* body)
{
    auto* r = makeAutoreleased<RepeatForever>();
    r->body_ = RefPtr<FiniteTimeAction>(body);
    // Having no end, it counts as 0 in the duration of a composite around it.
    r->initWithDuration(0);
    return r;
}

RepeatForever* RepeatForever::clone() const { return create(body_ ? body_->clone() : nullptr); }

void RepeatForever::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    restartPending_ = false;
    if (body_) body_->startWithTarget(target);
}

// Never reports completion, even without a body, so it ends only when stopped; a step placed after
// it in a sequence is not reached.
double RepeatForever::step(double dt)
{
    if (!body_) return kRunning;
    bool timeless = body_->getDuration() < kTimeEpsilon;
    for (;;) {
        if (restartPending_) {
            body_->startWithTarget(target_);
            restartPending_ = false;
        }
        double left = body_->step(dt);
        if (cancelled_ || !target_ || left < 0) return kRunning;
        body_->stop();
        restartPending_ = true;
        if (timeless) return kRunning;
        dt = left;
    }
}

void RepeatForever::stop()
{
    if (body_ && !restartPending_) body_->stop();
    ActionInterval::stop();
}

// ---- Easing

void EaseAction::initWithInner(ActionInterval* inner)
{
    inner_ = RefPtr<ActionInterval>(inner);
    initWithDuration(inner ? inner->getDuration() : 0);
    if (inner && !inner->isTimeMapped()) logOnce(LogLevel::Warning, "easing a composite action runs it uneased");
}

void EaseAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

// A composite is driven by its own step, not by update, so it runs with its real time and no
// curve. For other actions this object keeps the time and the inner one only receives update
// calls.
double EaseAction::step(double dt)
{
    if (inner_ && !inner_->isTimeMapped()) {
        double left = inner_->step(dt);
        if (left >= 0) done_ = true;
        return left;
    }
    return ActionInterval::step(dt);
}

void EaseAction::update(float t)
{
    // The end skips the curve, so rounding in it cannot leave the inner action short of its final
    // state.
    if (inner_) inner_->update(t >= 1.0f ? 1.0f : ease(t));
}

void EaseAction::stop()
{
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

namespace {
constexpr float kOvershoot = 1.70158f;
}

EaseBackIn* EaseBackIn::create(ActionInterval* inner)
{
    auto* e = makeAutoreleased<EaseBackIn>();
    e->initWithInner(inner);
    return e;
}
EaseBackIn* EaseBackIn::clone() const { return create(inner_ ? inner_->clone() : nullptr); }
// Dips below 0 before moving forward: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088. It
// turns positive at about t = 0.63.
float EaseBackIn::ease(float t) const { return t * t * ((kOvershoot + 1) * t - kOvershoot); }

EaseBackOut* EaseBackOut::create(ActionInterval* inner)
{
    auto* e = makeAutoreleased<EaseBackOut>();
    e->initWithInner(inner);
    return e;
}
EaseBackOut* EaseBackOut::clone() const { return create(inner_ ? inner_->clone() : nullptr); }
// The mirror image of EaseBackIn: it passes the goal and comes back, with t = 0.5 giving about
// 1.088.
float EaseBackOut::ease(float t) const
{
    t -= 1;
    return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
}

EaseIn* EaseIn::create(ActionInterval* inner, float rate)
{
    auto* e = makeAutoreleased<EaseIn>();
    e->initWithInner(inner);
    e->rate_ = rate;
    return e;
}
EaseIn* EaseIn::clone() const { return create(inner_ ? inner_->clone() : nullptr, rate_); }
// With rate 2, half the time gives a quarter of the way; rate 1 changes nothing.
float EaseIn::ease(float t) const { return std::pow(t, rate_); }

EaseOut* EaseOut::create(ActionInterval* inner, float rate)
{
    auto* e = makeAutoreleased<EaseOut>();
    e->initWithInner(inner);
    e->rate_ = rate;
    return e;
}
EaseOut* EaseOut::clone() const { return create(inner_ ? inner_->clone() : nullptr, rate_); }
// The inverse curve of EaseIn for the same rate: with rate 2, a quarter of the time gives half the
// way.
float EaseOut::ease(float t) const { return std::pow(t, 1.0f / rate_); }

} // namespace tf
