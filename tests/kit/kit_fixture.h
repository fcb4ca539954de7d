// A small scene built on the level kit, the way a level declares it: two
// drag steps of four spots each (a quarter of the bar per spot), a ring to
// turn, and the HUD trio (with a story popup when asked). The tests drive it with
// touches on the virtual clock, from the level tests' fixture.
#pragma once

#include <vector>

#include "game/furniture/Scene_Frame.h"
#include "game/kit/Ring_Turn.h"
#include "game/kit/Tool_Cycle.h"
#include "tests/support/level_fixture.h"

class Kit_Scene : public Scene_Frame {
public:
    static constexpr int kSpots = 4;
    static Setting_Panel* STN;
    static Hand_Indication* Hand;
    static Thought_popup* THINK;
    // The appreciation voice's cool-down of the next scene made, and whether it has a story popup.
    static float cooldown;
    static bool withStory;

    bool init() override;
    const char* className() const override { return "Kit_Scene"; }
    bool onTouchBegan(tf::Touch* touch, tf::Event* event) override;
    void onTouchMoved(tf::Touch* touch, tf::Event* event) override;
    void onTouchEnded(tf::Touch* touch, tf::Event* event) override;

    Tool_Cycle cycle;
    Ring_Turn ring;
    tf::Sprite* background = nullptr;
    tf::Sprite* icon = nullptr;
    tf::Sprite* inUse = nullptr;
    Progress_Panel progress;
    // The spots of step 0, then those of step 1.
    std::vector<tf::Sprite*> spots;
    int viewDone = 0;

private:
    void Build_Ring();
    Tool_Step Spot_Step(int first);
    bool turning_ = false;
};

class Kit_Test : public Level_Test {
protected:
    explicit Kit_Test(float cooldown = 10, bool story = false);

    Kit_Scene* scene() const;
    tf::Vec2 Spot(int i) const;
    tf::Vec2 Icon() const;
    // Finger down on the tool, over each spot in turn (long enough for the bar to catch up), still down.
    void Rub(const std::vector<int>& spots);
    void Lift_Finger();
    // One whole step: its four spots rubbed and the finger lifted, then the hand-over.
    void Finish_Step(int step);
    bool Hint_Showing() const { return Hand_Showing(Kit_Scene::Hand); }

    tf::Vec2 finger_;
};
