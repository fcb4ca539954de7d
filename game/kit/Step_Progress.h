// A step's progress toward its bar: the target percentage the step has
// earned so far, and the bar that runs to it. The target is what decides
// whether the step is complete, in the move that earns it; the bar only
// shows it, one short progress action behind.
#pragma once

namespace tf {
class ProgressTimer;
}

class Step_Progress {
public:
    void Attach(tf::ProgressTimer* bar) { bar_ = bar; }
    // A new step: nothing earned yet.
    void Reset() { target_ = 0; }
    float target() const { return target_; }
    // Whether the bar still runs to the last target (moves earn nothing meanwhile).
    bool barMoving() const;
    // Adds a share, runs the bar to the new target in the given time, and says whether the
    // target has reached 100 percent.
    bool Earn(float percent, float seconds);
    bool full() const;

private:
    tf::ProgressTimer* bar_ = nullptr;
    double target_ = 0;
};
