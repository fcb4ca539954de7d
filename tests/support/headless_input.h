// The bot's touches handed straight to a headless host, for tests that step
// the host themselves.
#pragma once

#include "platform/headless/headless_host.h"
#include "tools/autoplay/input_sink.h"

namespace tf::autoplay {

class Headless_Input : public Input_Sink {
public:
    explicit Headless_Input(HeadlessHost& host) : host_(host) {}
    void Touch_Down(Vec2 design) override { host_.touchDown(design); }
    void Touch_Move(Vec2 design) override { host_.touchMove(design); }
    void Touch_Up(Vec2 design) override { host_.touchUp(design); }

private:
    HeadlessHost& host_;
};

} // namespace tf::autoplay
