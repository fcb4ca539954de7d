// The level-select screen: ten picture buttons in two rows of five, every
// level open. A tapped button vibrates the device and starts its level
// through the level routing; the corner button and the back key lead back
// to the title screen through the HUD panel's exit popup.
#pragma once

#include "engine/input/events.h"
#include "engine/media/widget.h"
#include "game/app/LevelTable.h"
#include "game/furniture/Scene_Frame.h"

class LevelScreen : public Scene_Frame {
public:
    static tf::Scene* createScene();
    bool init() override;
    const char* className() const override { return "LevelScreen"; }

    void update(float dt) override {}
    bool onTouchBegan(tf::Touch* touch, tf::Event* event) override;
    void onTouchMoved(tf::Touch* touch, tf::Event* event) override;
    void onTouchEnded(tf::Touch* touch, tf::Event* event) override;
    // The back key is the HUD panel's.
    virtual void onKeyReleased(tf::KeyCode key, tf::Event* event) {}

    // A level button's touch callback: acts on a tap released on the button.
    void Level_ThumbClick(tf::Ref* sender, tf::Widget::TouchEventType type);
    // Starts the level in Selected_Level (an interstitial and no fade when one is due).
    void Replace_Scene();

    tf::Button* levelButton(int level) const { return Level_Of(level) ? buttons_[level - 1] : nullptr; }

private:
    tf::Button* buttons_[Level_Count] = {};
    tf::Vec2 point_;
};

extern Setting_Panel* Lvl_Stn;
extern Hand_Indication* Lvl_Hnd;
