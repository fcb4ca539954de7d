// Paces the fixed 1/60 s frames of the desktop to the wall clock.
//
// Guarantees: frame deadlines are whole steps from one origin, so late
// wake-ups and rounding never add up to drift; a host behind by a few frames
// (at most the backlog given) runs the frames it owes one per call; further
// behind (a stall: a dragged window, a debugger, a slow disk) the debt is
// dropped and pacing starts again from now, so the game never races through
// a burst of frames. Times are seconds on any monotonic clock.
#pragma once

#include <cstdint>

namespace tf {

class FramePacer {
public:
    explicit FramePacer(double stepSeconds = 1.0 / 60.0, int maxBacklogFrames = 3);

    void start(double now);
    // True when a frame is due at `now`; the frame is then counted as run.
    bool frameDue(double now);
    // Seconds to wait before the next frame is due (0 when one is due).
    double secondsUntilDue(double now) const;
    uint64_t framesDropped() const { return dropped_; }

private:
    double deadline() const { return origin_ + static_cast<double>(index_) * step_; }

    double step_;
    int maxBacklog_;
    double origin_ = 0;
    uint64_t index_ = 0;
    uint64_t dropped_ = 0;
};

} // namespace tf
