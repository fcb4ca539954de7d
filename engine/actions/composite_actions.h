// Sequences, spawns, repeats and easing.
//
// Guarantees: see engine/actions/action.h for the timing rules. A sequence
// hands left-over time on within the frame; a spawn runs its parts side by
// side and lasts as long as the longest; repeat counts are unsigned, so -1
// means (practically) forever; a body that takes no time runs once per frame.
// Easing applies to simple actions (moves, scales, fades, turns, progress);
// an eased composite runs uneased and logs once.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/action.h"

namespace tf {

class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    void stop() override;
    bool isTimeMapped() const override { return false; }

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::size_t index_ = 0;
    bool currentStarted_ = false;
};

class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    void stop() override;
    bool isTimeMapped() const override { return false; }

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* body, unsigned times);
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    void stop() override;
    bool isTimeMapped() const override { return false; }
    unsigned completedTimes() const { return count_; }

protected:
    RefPtr<FiniteTimeAction> body_;
    unsigned times_ = 1;
    unsigned count_ = 0;
    bool restartPending_ = false;
};

class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(FiniteTimeAction* body);
    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    bool isTimeMapped() const override { return false; }

private:
    RefPtr<FiniteTimeAction> body_;
    bool restartPending_ = false;
};

// Base of the easing wrappers: the inner action sees eased progress.
class EaseAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    void update(float t) override;
    void stop() override;

protected:
    void initWithInner(ActionInterval* inner);
    virtual float ease(float t) const = 0;
    RefPtr<ActionInterval> inner_;
};

// Back easing with the standard overshoot 1.70158.
class EaseBackIn : public EaseAction {
public:
    static EaseBackIn* create(ActionInterval* inner);
    EaseBackIn* clone() const override;

protected:
    float ease(float t) const override;
};

class EaseBackOut : public EaseAction {
public:
    static EaseBackOut* create(ActionInterval* inner);
    EaseBackOut* clone() const override;

protected:
    float ease(float t) const override;
};

// Rate easing: in is t^rate, out is t^(1/rate).
class EaseIn : public EaseAction {
public:
    static EaseIn* create(ActionInterval* inner, float rate);
    EaseIn* clone() const override;

protected:
    float ease(float t) const override;
    float rate_ = 2;
};

class EaseOut : public EaseAction {
public:
    static EaseOut* create(ActionInterval* inner, float rate);
    EaseOut* clone() const override;

protected:
    float ease(float t) const override;
    float rate_ = 2;
};

} // namespace tf
