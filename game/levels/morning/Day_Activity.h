// Level 1, the hub: the bathroom. The washbasin pushes the tooth brushing;
// back from it, the curtain pushes the bath; back from the bath, the child
// dries the dripping boy with the towel, and the level is complete.
//
// Each push is one step of an action sequence that the hub layer runs on
// itself: the steps after the push run once the pushed scene has popped.
// While such a sequence runs, the hub ignores touches.
#pragma once

#include "game/furniture/Scene_Frame.h"
#include "game/kit/Step_Progress.h"

extern Setting_Panel* DA_STN;
extern Hand_Indication* DA_Hand;
extern Thought_popup* DA_THINK;

class Day_Activity : public Scene_Frame {
public:
    static tf::Scene* createScene();
    bool init() override;
    const char* className() const override { return "Day_Activity"; }

    void Enter_Effect();
    void Washbasin_Click();
    void Bath_Click();
    void Towel_Action();
    void Progress_Entry_Exit();
    void View_Done();

    bool onTouchBegan(tf::Touch* touch, tf::Event* event) override;
    void onTouchMoved(tf::Touch* touch, tf::Event* event) override;
    void onTouchEnded(tf::Touch* touch, tf::Event* event) override;

    static constexpr int kDropCount = 13;

private:
    void Build_Bathroom();
    void Add_Drops();
    // Back from the bath: the curtain closes and the dripping boy waits for the towel.
    void Back_From_Bath();
    void Show_Towel_Hint();
    tf::Rect Drop_Area(const tf::Sprite* drop) const;
    void Drying_Done();

    tf::Sprite* background_ = nullptr;
    tf::Sprite* curtain_ = nullptr;
    tf::Sprite* washbasin_ = nullptr;
    tf::SkeletonAnimation* boy_ = nullptr;
    tf::Sprite* drops_[kDropCount] = {};
    Progress_Panel progress_;
    tf::Sprite* plate_ = nullptr;
    tf::Sprite* towel_ = nullptr;

    Step_Progress drying_;
    bool dragging_ = false;
    unsigned rubSound_ = 0;
    tf::Vec2 touchPoint_;
};
