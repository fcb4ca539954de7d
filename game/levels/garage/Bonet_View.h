// The garage car's engine bay, pushed when the bonnet opens: oil poured into
// its filler (step 0), water into its own (1), and two loose wires joined
// by tapping them, the first (2) before the second (3); then it pops back.
#pragma once

#include <array>

#include "game/furniture/Scene_Frame.h"
#include "game/kit/Tool_Cycle.h"
#include "game/levels/garage/Bonet_Bay.h"

extern Setting_Panel* BONTV_STN;
extern Hand_Indication* BONTV_Hand;

class Bonet_View : public Scene_Frame {
public:
    static tf::Scene* createScene();
    bool init() override;
    const char* className() const override { return "Bonet_View"; }

    void Enter_Effect();
    void Tool_Entry_Exit() { cycle_.Tool_Entry_Exit(); }
    void Tool_Indication() { cycle_.Tool_Indication(); }
    Tool_Move Oil_Action();
    Tool_Move Water_Action();
    void View_Done();

    int step() const { return cycle_.step(); }

    bool onTouchBegan(tf::Touch* touch, tf::Event* event) override;
    void onTouchMoved(tf::Touch* touch, tf::Event* event) override;
    void onTouchEnded(tf::Touch* touch, tf::Event* event) override;

private:
    void Build_Bay();
    void Build_Steps();
    bool Hit(const tf::Sprite* node) const;
    // A can's spout over its filler tips it and pours for 3.3 s.
    Tool_Move Pour_Into(tf::Sprite* can, tf::Sprite* stream, const bonet_bay::Pour& pour);
    // The loose wire of the step is joined when tapped; false when the touch missed it.
    bool Join_Wire(int wire);

    Tool_Cycle cycle_;
    tf::Sprite* background_ = nullptr;
    tf::Sprite* oilCan_ = nullptr;
    tf::Sprite* oilStream_ = nullptr;
    tf::Sprite* waterCan_ = nullptr;
    tf::Sprite* waterStream_ = nullptr;
    std::array<tf::Sprite*, 2> joined_{};
    std::array<tf::Sprite*, 2> loose_{};
    Progress_Panel progress_;
    tf::Sprite* inUse_ = nullptr;
    tf::Vec2 touchPoint_;
};
