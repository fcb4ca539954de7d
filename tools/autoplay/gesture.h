// A gesture as the bot plays it: touch events given one per frame.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/geometry.h"
#include "tools/autoplay/input_sink.h"

namespace tf::autoplay {

struct Touch_Step {
    enum class Kind { Down, Move, Up, Wait } kind;
    Vec2 point;
};

class Gesture {
public:
    // Down, a frame held, up.
    static Gesture Tap(Vec2 point);
    // Down at the first point, a move to each next one, up at the last (or the finger stays down).
    static Gesture Path(const std::vector<Vec2>& points, bool keepDown);

    void Add(Touch_Step step) { steps_.push_back(step); }
    // More moves for the finger that is down (the stroke goes on).
    void Continue_With(const std::vector<Vec2>& moves);
    bool done() const { return next_ >= steps_.size(); }
    // Gives this frame's event, if any; returns false once nothing is left.
    bool Play_Frame(Input_Sink& input);
    Vec2 lastPoint() const { return last_; }
    // Releases a finger still down where it is (a gesture given up).
    void Release(Input_Sink& input);

private:
    std::vector<Touch_Step> steps_;
    std::size_t next_ = 0;
    bool down_ = false;
    Vec2 last_;
};

} // namespace tf::autoplay
