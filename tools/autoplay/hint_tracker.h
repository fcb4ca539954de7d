// Reads the hand hint by watching its fingertip frame after frame, the way
// a child watches the hand: a hand that stays put and pulses is a tap; a
// hand that appears, glides and vanishes (or jumps back to its start) is a
// drag along the path it took; a hand that swings without vanishing is a
// drag along one full swing. A cycle the bot came in on half-way is not
// trusted: it waits for the next one.
#pragma once

#include <optional>
#include <vector>

#include "engine/math/geometry.h"

namespace tf::autoplay {

struct Hint_Shape {
    bool isTap = false;
    // The fingertip's path, one point a frame (a single point for a tap).
    std::vector<Vec2> points;
    // Where the hand's picture stood meanwhile, frame by frame (what a child might aim at
    // instead when the fingertip did not work).
    std::vector<Vec2> centres;
    Vec2 start() const { return points.front(); }
    Vec2 end() const { return points.back(); }
};

class Hint_Tracker {
public:
    // One frame: whether the hand is seen, its fingertip and its picture's centre.
    void Observe(bool visible, Vec2 fingertip, Vec2 centre);
    // The hint read so far, once a whole one has been seen (kept until Reset).
    const std::optional<Hint_Shape>& shape() const { return shape_; }
    bool handSeen() const { return visibleFrames_ > 0; }
    void Reset();

private:
    void Finish_Cycle();

    std::vector<Vec2> cycle_;
    std::vector<Vec2> centres_;
    bool cycleTrusted_ = false;
    bool wasVisible_ = false;
    bool started_ = false;
    int visibleFrames_ = 0;
    std::optional<Hint_Shape> shape_;
};

} // namespace tf::autoplay
