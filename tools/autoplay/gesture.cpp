/*
 * Stores touch steps in a list and plays them through a cursor, one per Play_Frame call. Playing
 * also records the last point and whether the finger is down, which Release needs to lift it in
 * the right place.
 */
#include "tools/autoplay/gesture.h"

namespace tf::autoplay {

Gesture Gesture::Tap(Vec2 point)
{
    Gesture g;
    g.Add({Touch_Step::Kind::Down, point});
    g.Add({Touch_Step::Kind::Wait, point});
    g.Add({Touch_Step::Kind::Up, point});
    return g;
}

// Three points give Down, Move, Move, Up, so four frames; with keepDown the Up is left out and
// Continue_With can extend the stroke. No points give a gesture that is done at once.
Gesture Gesture::Path(const std::vector<Vec2>& points, bool keepDown)
{
    Gesture g;
    if (points.empty()) return g;
    g.Add({Touch_Step::Kind::Down, points.front()});
    for (std::size_t i = 1; i < points.size(); ++i) g.Add({Touch_Step::Kind::Move, points[i]});
    if (!keepDown) g.Add({Touch_Step::Kind::Up, points.back()});
    return g;
}


void Gesture::Continue_With(const std::vector<Vec2>& moves)
{
    for (Vec2 p : moves) steps_.push_back({Touch_Step::Kind::Move, p});
}

bool Gesture::Play_Frame(Input_Sink& input)
{
    if (done()) return false;
    const Touch_Step& step = steps_[next_++];
    switch (step.kind) {
    case Touch_Step::Kind::Down:
        input.Touch_Down(step.point);
        down_ = true;
        break;
    case Touch_Step::Kind::Move: input.Touch_Move(step.point); break;
    case Touch_Step::Kind::Up:
        input.Touch_Up(step.point);
        down_ = false;
        break;
    case Touch_Step::Kind::Wait: break;
    }
    last_ = step.point;
    return true;
}

void Gesture::Release(Input_Sink& input)
{
    if (down_) input.Touch_Up(last_);
    down_ = false;
    // Skips the unplayed steps, so done() holds afterwards.
    next_ = steps_.size();
}

} // namespace tf::autoplay
