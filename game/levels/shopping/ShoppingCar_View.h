// Level 2, first and last scene: the street seen from the side. The boy
// walks out to his car; the child opens the door and taps the boy, who gets
// in; the street scrolls to the mall, where a second door tap lets him out
// and the mall entrance is pushed over this scene. When the shop pops back,
// the story bubble says it is time for camping, the car drives off the
// screen and the level is complete.
#pragma once

#include "game/furniture/Scene_Frame.h"
#include "game/furniture/Thought_popup.h"
#include "game/kit/Street_Drive.h"

namespace tf {
class FiniteTimeAction;
}

extern Setting_Panel* SCV_STN;
extern Hand_Indication* SCV_Hand;
extern Thought_popup* SCV_THINK;

class ShoppingCar_View : public Scene_Frame, public Story_Owner {
public:
    static tf::Scene* createScene();
    bool init() override;
    const char* className() const override { return "ShoppingCar_View"; }

    // The story popup starts the scene when the level's first text closes.
    void Story_Entrance() override { Enter_Effect(); }
    void Enter_Effect();
    void Tool_Entry_Exit();
    void Tool_Indication();
    void Random_Animation();
    void Enter_All_Slot_Maintain();
    void View_Done();
    void update(float dt) override;

    bool onTouchBegan(tf::Touch* touch, tf::Event* event) override;
    void onTouchMoved(tf::Touch* touch, tf::Event* event) override;
    void onTouchEnded(tf::Touch* touch, tf::Event* event) override;

    int step() const { return step_; }
    tf::Node* street() const { return street_; }
    tf::Sprite* door() const { return door_; }
    tf::SkeletonAnimation* frontBoy() const { return frontBoy_; }

private:
    void Build_Sky();
    void Build_Street();
    void Build_Car();
    void Build_Boys();
    void Schedule_Step(float delay);
    void Arrive_At_Mall();
    void Boy_Tapped();
    void Second_Door_Tapped();
    // The front boy stopped, in outfit 1, playing the clip.
    void Reset_Front_Boy(const char* clip, bool loop);
    tf::FiniteTimeAction* Mall_Sequence();

    tf::Node* street_ = nullptr;
    tf::Sprite* car_ = nullptr;
    tf::Sprite* door_ = nullptr;
    tf::SkeletonAnimation* frontBoy_ = nullptr;
    tf::SkeletonAnimation* sideBoy_ = nullptr;
    tf::Sprite* inUse_ = nullptr;
    Progress_Panel progress_;
    Street_Drive drive_;

    int step_ = -1;
    unsigned walkSound_ = 0;
    tf::Vec2 touchPoint_;
};
