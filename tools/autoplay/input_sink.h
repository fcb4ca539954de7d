// Where the bot's touches go: a touch-down, moves and a release at design
// points, one finger. Director_Input queues them on the director as a
// window's would, so any host (the desktop window included) can take them;
// the tests hand them straight to a headless host (tests/support).
#pragma once

#include "engine/director/director.h"
#include "engine/math/geometry.h"

namespace tf::autoplay {

class Input_Sink {
public:
    virtual ~Input_Sink() = default;
    virtual void Touch_Down(Vec2 design) = 0;
    virtual void Touch_Move(Vec2 design) = 0;
    virtual void Touch_Up(Vec2 design) = 0;
};

class Director_Input : public Input_Sink {
public:
    void Touch_Down(Vec2 design) override { Queue(Director::TouchPhase::Began, design); }
    void Touch_Move(Vec2 design) override { Queue(Director::TouchPhase::Moved, design); }
    void Touch_Up(Vec2 design) override { Queue(Director::TouchPhase::Ended, design); }

private:
    static void Queue(Director::TouchPhase phase, Vec2 design)
    {
        Director* director = Director::getInstance();
        director->queueTouch(phase, 0, director->convertToUI(design));
    }
};

} // namespace tf::autoplay
