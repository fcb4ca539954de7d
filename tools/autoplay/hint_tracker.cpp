#include "tools/autoplay/hint_tracker.h"

#include <cmath>

namespace tf::autoplay {
namespace {

// Farther than this between two frames is a jump back to the start, not a glide.
constexpr float kJump = 60;
// A hand that stays this close to where it was is tapping.
constexpr float kStill = 20;
constexpr int kTapFrames = 40;
// A hand that never vanishes swings in two 1 s legs; it is judged once a little more than that was seen.
constexpr int kSwingPeriod = 120;
constexpr int kSwingFrames = 130;
constexpr float kShortestDrag = 30;

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

} // namespace

void Hint_Tracker::Reset()
{
    cycle_.clear();
    centres_.clear();
    cycleTrusted_ = false;
    wasVisible_ = false;
    started_ = false;
    visibleFrames_ = 0;
    shape_.reset();
}

void Hint_Tracker::Observe(bool visible, Vec2 fingertip, Vec2 centre)
{
    const bool firstFrame = !started_;
    started_ = true;
    if (!visible) {
        if (wasVisible_) Finish_Cycle();
        cycle_.clear();
        centres_.clear();
        cycleTrusted_ = true;
        wasVisible_ = false;
        visibleFrames_ = 0;
        return;
    }
    ++visibleFrames_;
    if (!wasVisible_) {
        // The hand came into sight in front of us: this cycle is whole.
        cycle_.clear();
        centres_.clear();
        cycleTrusted_ = !firstFrame;
    } else if (!cycle_.empty() && Distance(cycle_.back(), fingertip) > kJump) {
        Finish_Cycle();
        cycle_.clear();
        centres_.clear();
        cycleTrusted_ = true;
    }
    wasVisible_ = true;
    cycle_.push_back(fingertip);
    centres_.push_back(centre);

    // A hand that pulses in one place, or swings without ever vanishing.
    if (static_cast<int>(cycle_.size()) >= kTapFrames) {
        bool still = true;
        for (Vec2 p : cycle_) still = still && Distance(p, cycle_.front()) < kStill;
        if (still) {
            shape_ = Hint_Shape{true, {cycle_.back()}, {centres_.back()}};
            return;
        }
    }
    // A swing is back where it was one period ago, having gone somewhere in between.
    if (static_cast<int>(cycle_.size()) >= kSwingFrames) {
        const auto swingStart = cycle_.end() - kSwingPeriod;
        float farthest = 0;
        for (auto it = swingStart; it != cycle_.end(); ++it) farthest = std::fmax(farthest, Distance(*it, *swingStart));
        if (Distance(cycle_.back(), *swingStart) < kStill && farthest > kShortestDrag) {
            shape_ = Hint_Shape{false, std::vector<Vec2>(swingStart, cycle_.end()),
                                std::vector<Vec2>(centres_.end() - kSwingPeriod, centres_.end())};
        }
    }
}

void Hint_Tracker::Finish_Cycle()
{
    if (!cycleTrusted_ || cycle_.empty()) return;
    float farthest = 0;
    for (Vec2 p : cycle_) farthest = std::fmax(farthest, Distance(p, cycle_.front()));
    if (farthest < kShortestDrag) {
        shape_ = Hint_Shape{true, {cycle_.back()}, {centres_.back()}};
        return;
    }
    // Drop the frames where the hand rests at the end while it fades.
    std::vector<Vec2> points = cycle_;
    std::vector<Vec2> centres = centres_;
    while (points.size() > 2 && Distance(points[points.size() - 2], points.back()) < 0.01f) {
        points.pop_back();
        centres.pop_back();
    }
    shape_ = Hint_Shape{false, points, centres};
}

} // namespace tf::autoplay
