#include "game/kit/Step_Progress.h"

#include "engine/actions/interval_actions.h"
#include "engine/media/progress_timer.h"

namespace {
// Shares like 100/36 written as floats add up a hair short of 100.
constexpr double kFullSlack = 1e-3;
} // namespace

bool Step_Progress::barMoving() const
{
    return bar_ && bar_->getNumberOfRunningActions() > 0;
}

bool Step_Progress::Earn(float percent, float seconds)
{
    target_ += percent;
    if (bar_) bar_->runAction(tf::ProgressTo::create(seconds, static_cast<float>(target_)));
    return full();
}

bool Step_Progress::full() const
{
    return target_ >= 100 - kFullSlack;
}
