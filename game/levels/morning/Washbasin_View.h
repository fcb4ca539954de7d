// Level 1, tooth brushing (pushed by the hub, pops back to it). Six steps:
// tap the brush on its stand (a close-up of it), tap the toothpaste, brush
// the yellow teeth white, drag the glass under the tap, tap the tap, and
// drag the full glass to the mouth.
#pragma once

#include <string>

#include "game/furniture/Scene_Frame.h"
#include "game/kit/Tool_Cycle.h"

namespace tf {
class ParticleSystem;
}

extern Setting_Panel* Wash_STN;
extern Hand_Indication* Wash_Hand;

class Washbasin_View : public Scene_Frame {
public:
    static tf::Scene* createScene();
    bool init() override;
    const char* className() const override { return "Washbasin_View"; }

    // Every frame the room leaves space for the banner.
    void update(float dt) override;

    void Tool_Entry_Exit() { cycle_.Tool_Entry_Exit(); }
    void Brush_Zoom();
    void Brush_Zoom_Out();
    // One drag move of the brush.
    Tool_Move Brush_Action();
    void Tap_Action();
    void Tool_Done_Particle(tf::Vec2 point);
    void Random_Animation();
    void View_Done();

    bool onTouchBegan(tf::Touch* touch, tf::Event* event) override;
    void onTouchMoved(tf::Touch* touch, tf::Event* event) override;
    void onTouchEnded(tf::Touch* touch, tf::Event* event) override;

    // The lowest vertical scale the room takes, however tall the banner.
    static constexpr float kMinScaleY = 0.05f;
    // The vertical scale for a banner room factor: the screen fit times that factor, never below the floor.
    static float Banner_Scale_Y(float maxScaleY, float bannerFactor);

private:
    void Build_Room();
    void Build_Close_Up();
    void Build_Mouth();
    void Build_Steps();
    // A tap of steps 0, 1 and 4: the hint goes, and the button sound.
    void Tap_Sound();
    void Teeth_Clean();
    void Glass_At_Tap();
    void Glass_At_Mouth();

    tf::Layer* room_ = nullptr;
    tf::Sprite* background_ = nullptr;
    tf::SkeletonAnimation* boy_ = nullptr;
    tf::ParticleSystem* tapWater_ = nullptr;
    tf::Sprite* glass_ = nullptr;
    tf::Sprite* tap_ = nullptr;
    tf::Sprite* sinkFront_ = nullptr;
    tf::Sprite* stand_ = nullptr;
    tf::Sprite* standBrush_ = nullptr;
    tf::Sprite* dimScreen_ = nullptr;
    tf::Sprite* brushZoom_ = nullptr;
    tf::Sprite* toothpaste_ = nullptr;
    tf::Sprite* paste_ = nullptr;
    tf::Sprite* waterSplash_ = nullptr;
    tf::Sprite* brush_ = nullptr;
    tf::Sprite* mouth_ = nullptr;
    tf::Sprite* yellowTeeth_[2] = {};
    Progress_Panel progress_;
    tf::Sprite* inHand_ = nullptr;
    tf::ParticleSystem* foam_ = nullptr;

    Tool_Cycle cycle_;
    bool zoomed_ = false;
    bool firstBrushPickup_ = true;
    tf::Vec2 touchPoint_;
};
