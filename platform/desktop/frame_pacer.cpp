/*
 * Tells whether a frame is due by comparing the caller's clock with a deadline worked out from an
 * origin and a frame count.
 */
#include "platform/desktop/frame_pacer.h"

#include <cmath>

namespace tf {

FramePacer::FramePacer(double stepSeconds, int maxBacklogFrames) : step_(stepSeconds), maxBacklog_(maxBacklogFrames) {}

void FramePacer::start(double now)
{
    origin_ = now;
    index_ = 0;
}

bool FramePacer::frameDue(double now)
{
    double late = now - deadline();
    if (late < 0) return false;
    // By default the limit is 0.05 s: 0.04 s late keeps the debt, while 0.11 s late drops 6
    // frames, restarts from now and still runs this one.
    if (late > maxBacklog_ * step_) {
        dropped_ += static_cast<uint64_t>(std::floor(late / step_));
        start(now);
    }
    ++index_;
    return true;
}

double FramePacer::secondsUntilDue(double now) const
{
    double wait = deadline() - now;
    return wait > 0 ? wait : 0;
}

} // namespace tf
