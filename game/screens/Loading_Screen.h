// The loading screen: a car drives on a turning globe while the bar fills
// for six seconds, then the two advertisement delays are read from the host
// and the title screen fades in. It has no HUD panel, no hand and no story,
// and touches change nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/input/events.h"
#include "engine/nodes/scene.h"

namespace tf {
class Sprite;
class ProgressTimer;
} // namespace tf

class Loading_Screen : public tf::Layer {
public:
    static tf::Scene* createScene();
    // The pictures it shows, which a host may have decoded before it is made.
    static std::vector<std::string> Pictures();
    bool init() override;
    const char* className() const override { return "Loading_Screen"; }

    void update(float dt) override {}
    virtual void onTouchesBegan(const std::vector<tf::Touch*>& touches, tf::Event* event) {}
    virtual void onTouchesMoved(const std::vector<tf::Touch*>& touches, tf::Event* event) {}
    virtual void onTouchesEnded(const std::vector<tf::Touch*>& touches, tf::Event* event) {}

    // The hand-over: the two delays from the host, then the title screen with a 0.5 s fade.
    void MainScreen_Scene();

    // A host answer read as a decimal number of seconds; an answer that is empty, not a
    // decimal number, not finite, 0 or negative keeps the fallback.
    static float Ad_Delay_From_Answer(const std::string& answer, float fallback);

    tf::ProgressTimer* progressBar() const { return bar_; }
    tf::Sprite* caption() const { return caption_; }

private:
    tf::Layer* inner_ = nullptr;
    tf::ProgressTimer* bar_ = nullptr;
    tf::Sprite* caption_ = nullptr;
};
