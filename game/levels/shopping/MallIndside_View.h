// Level 2, between the street and the shop: inside the mall the boy walks
// in to the foot of the escalator; the child taps him once, he rides up,
// turns and walks off at the top, and the scene replaces itself with the
// shop (the street stays below on the stack).
#pragma once

#include "game/furniture/Scene_Frame.h"
#include "game/furniture/Thought_popup.h"

extern Setting_Panel* MIV_STN;
extern Hand_Indication* MIV_Hand;
extern Thought_popup* MIV_THINK;

class MallIndside_View : public Scene_Frame, public Story_Owner {
public:
    static tf::Scene* createScene();
    bool init() override;
    const char* className() const override { return "MallIndside_View"; }

    // The story popup starts the walk-in when the level's second text closes.
    void Story_Entrance() override { Enter_Effect(); }
    void Enter_Effect();
    void Tool_Entry_Exit();
    void Tool_Indication();
    void View_Done();

    bool onTouchBegan(tf::Touch* touch, tf::Event* event) override;
    void onTouchMoved(tf::Touch* touch, tf::Event* event) override;
    void onTouchEnded(tf::Touch* touch, tf::Event* event) override;

    int step() const { return step_; }
    tf::SkeletonAnimation* boy() const { return boy_; }

private:
    void Ride_Escalator();
    void Reset_Boy(const char* clip);

    tf::SkeletonAnimation* boy_ = nullptr;
    tf::Sprite* inUse_ = nullptr;
    Progress_Panel progress_;

    int step_ = -1;
    unsigned walkSound_ = 0;
    tf::Vec2 touchPoint_;
};
