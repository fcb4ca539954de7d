// Level 9, second scene: the tea party. The child pours tea from the kettle into
// both cups, in either order, then hands the left cup to the boy and the right
// cup to his friend, in either order; each drinks and cheers, and the second
// drink completes the level.
#pragma once

#include "game/furniture/Scene_Frame.h"
#include "game/kit/Tool_Cycle.h"

namespace tf {
class SkeletonAnimation;
}

extern Setting_Panel* TSV_STN;
extern Hand_Indication* TSV_Hand;
extern Thought_popup* TSV_THINK;

class Tea_Serve_View : public Scene_Frame {
public:
    static tf::Scene* createScene();
    bool init() override;
    const char* className() const override { return "Tea_Serve_View"; }

    int step() const { return cycle_.step(); }

    bool onTouchBegan(tf::Touch* touch, tf::Event* event) override;
    void onTouchMoved(tf::Touch* touch, tf::Event* event) override;
    void onTouchEnded(tf::Touch* touch, tf::Event* event) override;

private:
    // A cup on the table, its tea, the drinker's spot it is served to, the drinker and its mouth.
    struct Cup {
        tf::Sprite* cup = nullptr;
        tf::Sprite* tea = nullptr;
        tf::Sprite* spot = nullptr;
        tf::SkeletonAnimation* drinker = nullptr;
        tf::Vec2 mouth;
        tf::Vec2 pourSpot;
        tf::Vec2 streamAt;
        Tool tool;
    };

    void Build_Steps();
    Tool_Move Kettle_Action();
    Tool_Move Cup_Action();
    void Drink_Done(Cup& cup);
    // The cup the hints aim at: the right one first, while it has the tag.
    Cup* Hint_Cup(int tag);
    void View_Done();

    tf::Sprite* ground_ = nullptr;
    tf::Sprite* kettle_ = nullptr;
    tf::Sprite* stream_ = nullptr;
    tf::Sprite* heldTea_ = nullptr;
    tf::Sprite* inUse_ = nullptr;
    Progress_Panel progress_;
    Cup cups_[2];
    int chosen_ = 0;
    int cupsDrunk_ = 0;
    Tool_Cycle cycle_;
    tf::Vec2 touchPoint_;
};
