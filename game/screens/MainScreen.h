// The title screen: the hero by the camp fire under drifting clouds, the
// title swinging down, a pulsing play button, the privacy and settings
// buttons in the lower right. On the first visit of an installation the
// hero tells the opening of the story first, and the entrance waits for it.
// Play leads to the level-select screen; the privacy button opens the
// privacy page once a grown-up has passed the gate; the back key opens the
// exit popup, whose yes ends the application.
#pragma once

#include "engine/input/events.h"
#include "game/furniture/Scene_Frame.h"
#include "game/furniture/Thought_popup.h"

namespace tf {
class Sprite;
class ParticleSystem;
} // namespace tf
class Grown_Up_Gate;

class MainScreen : public Scene_Frame, public Story_Owner {
public:
    static tf::Scene* createScene();
    // The pictures it asks for when it is made, on a first visit or a later one, which the
    // loading screen has decoded before the hand-over.
    static std::vector<std::string> Pictures();
    bool init() override;
    const char* className() const override { return "MainScreen"; }

    void update(float dt) override {}
    bool onTouchBegan(tf::Touch* touch, tf::Event* event) override;
    void onTouchMoved(tf::Touch* touch, tf::Event* event) override;
    void onTouchEnded(tf::Touch* touch, tf::Event* event) override;

    // The entrance: the title swings down, play and the corner buttons grow in.
    void Enter_Effect();
    void Story_Entrance() override { Enter_Effect(); }

    // The gate before the privacy page (for tests).
    Grown_Up_Gate* gate() const { return gate_; }

private:
    void Play_Pressed();
    void Privacy_Pressed();

    tf::Sprite* title_ = nullptr;
    tf::Sprite* play_ = nullptr;
    tf::ParticleSystem* playBurst_ = nullptr;
    tf::Sprite* privacy_ = nullptr;
    Grown_Up_Gate* gate_ = nullptr;
    tf::Vec2 point_;
};

extern Setting_Panel* MS_STN;
extern Thought_popup* MS_THINK;
