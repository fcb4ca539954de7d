#include "tools/autoplay/gesture.h"

namespace tf::autoplay {

Gesture Gesture::tap(Vec2 point)
{
    Gesture g;
    g.add({Touch_Step::Kind::Down, point});
    g.add({Touch_Step::Kind::Wait, point});
    g.add({Touch_Step::Kind::Up, point});
    return g;
}

Gesture Gesture::path(const std::vector<Vec2>& points, bool keepDown)
{
    Gesture g;
    if (points.empty()) return g;
    g.add({Touch_Step::Kind::Down, points.front()});
    for (std::size_t i = 1; i < points.size(); ++i) g.add({Touch_Step::Kind::Move, points[i]});
    if (!keepDown) g.add({Touch_Step::Kind::Up, points.back()});
    return g;
}


void Gesture::continueWith(const std::vector<Vec2>& moves)
{
    for (Vec2 p : moves) steps_.push_back({Touch_Step::Kind::Move, p});
}

bool Gesture::playFrame(Input_Sink& input)
{
    if (done()) return false;
    const Touch_Step& step = steps_[next_++];
    switch (step.kind) {
    case Touch_Step::Kind::Down:
        input.touchDown(step.point);
        down_ = true;
        break;
    case Touch_Step::Kind::Move: input.touchMove(step.point); break;
    case Touch_Step::Kind::Up:
        input.touchUp(step.point);
        down_ = false;
        break;
    case Touch_Step::Kind::Wait: break;
    }
    last_ = step.point;
    return true;
}

void Gesture::release(Input_Sink& input)
{
    if (down_) input.touchUp(last_);
    down_ = false;
    next_ = steps_.size();
}

} // namespace tf::autoplay
