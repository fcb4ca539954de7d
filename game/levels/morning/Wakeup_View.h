// Level 1, first scene: the dark bedroom. The alarm rings and the boy snores;
// the child taps the clock, the blanket, the sleeping boy and the waking boy
// twice, the boy jumps for joy, and the morning hub is pushed over this scene.
#pragma once

#include "game/furniture/Scene_Frame.h"
#include "game/furniture/Thought_popup.h"

namespace tf {
class ParticleSystem;
}

extern Setting_Panel* WV_STN;
extern Hand_Indication* WV_Hand;
extern Thought_popup* WV_THINK;

class Wakeup_View : public Scene_Frame, public Story_Owner {
public:
    static tf::Scene* createScene();
    bool init() override;
    const char* className() const override { return "Wakeup_View"; }

    // The story popup starts the scene when its second text closes.
    void Story_Entrance() override { Enter_Effect(); }
    void Enter_Effect();
    void Tool_Indication();
    void Tap_Sound();
    void View_Done();

    bool onTouchBegan(tf::Touch* touch, tf::Event* event) override;
    void onTouchMoved(tf::Touch* touch, tf::Event* event) override;
    void onTouchEnded(tf::Touch* touch, tf::Event* event) override;

private:
    // The eyelids, eye whites and eyeballs laid over a boy picture.
    struct Boy_Face {
        tf::Sprite* blink = nullptr;
        tf::Sprite* white = nullptr;
        tf::Sprite* eyeball = nullptr;
    };
    static Boy_Face Add_Boy_Face(tf::Sprite* boy, const char* blinkPicture, int opacity);

    void Build_Room();
    void Clock_Tapped();
    void Blanket_Tapped();
    void Sleeper_Tapped();
    void Waking_Tapped_First();
    void Waking_Tapped_Second();
    // Next expected tap; its hint after the lock, and no touch until then.
    void Next_Step(float lockSeconds);

    tf::Sprite* background_ = nullptr;
    tf::Sprite* lampLight_ = nullptr;
    tf::Sprite* clock_ = nullptr;
    tf::ParticleSystem* clockParticle_ = nullptr;
    tf::Sprite* sleeper_ = nullptr;
    tf::Sprite* blanket_ = nullptr;
    tf::Sprite* waking_ = nullptr;
    tf::Sprite* standing_ = nullptr;
    tf::Sprite* standingBlink_ = nullptr;
    tf::ParticleSystem* sleepParticle_ = nullptr;
    tf::Sprite* blackScreen_ = nullptr;
    Boy_Face sleeperFace_;
    Boy_Face wakingFace_;

    // 0 clock, 1 blanket, 2 sleeping boy, 3 and 4 waking boy, 5 done.
    int step_ = 0;
    unsigned alarmSound_ = 0;
    unsigned snoreSound_ = 0;
    tf::Vec2 touchPoint_;
};
