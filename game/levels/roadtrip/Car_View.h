// Level 6, first scene: the boy and his friend walk out to the street, the
// car from the garage drives up, the child opens its door and taps the boy
// and then the friend in, and the car drives off along the road. Half-way a
// tyre bursts and the puncture repair is pushed over this scene; when it pops,
// the car drives on out of the screen and the level is complete.
#pragma once

#include "game/furniture/Scene_Frame.h"
#include "game/furniture/Thought_popup.h"
#include "game/kit/Street_Drive.h"

namespace tf {
class ParticleSystem;
}

extern Setting_Panel* CV_STN;
extern Hand_Indication* CV_Hand;
extern Thought_popup* CV_THINK;

class Car_View : public Scene_Frame, public Story_Owner {
public:
    static tf::Scene* createScene();
    bool init() override;
    const char* className() const override { return "Car_View"; }

    // The story popup starts the walk-in when the first text closes.
    void Story_Entrance() override { Enter_Effect(); }
    void Enter_Effect();
    void Tool_Entry_Exit();
    void Tool_Indication();
    void View_Done();
    void Random_Animation();
    void Random_Animation1();
    void Enter_All_Slot_Maintain();

    void update(float dt) override;
    bool onTouchBegan(tf::Touch* touch, tf::Event* event) override;

    int step() const { return step_; }
    bool punctured() const { return punctured_; }
    tf::Node* road() const { return road_; }

private:
    struct Figure {
        tf::SkeletonAnimation* front = nullptr;
        tf::SkeletonAnimation* side = nullptr;
    };

    void Build_Street();
    void Build_Car();
    Figure Add_Figure(const char* front, const char* frontClip, const char* side, const char* sideClip);
    void Walk_In(const Figure& figure, float wait, tf::Vec2 frontAt, std::function<void()> arrived);
    void Puncture();
    void Repair_Sequence();
    void Boy_Tapped();
    void Friend_Tapped();
    void Step_Done(tf::Vec2 particle);
    // The idle loop of a front figure: one of two clips by the parity of a draw, then again.
    void Idle(tf::SkeletonAnimation* figure, const char* odd, const char* even, const std::string& key);

    tf::Node* road_ = nullptr;
    tf::Sprite* car_ = nullptr;
    tf::Sprite* wheels_[2] = {};
    tf::Sprite* flats_[2] = {};
    tf::Sprite* door_ = nullptr;
    tf::Sprite* punctureSign_ = nullptr;
    tf::Sprite* stopSign_ = nullptr;
    tf::Sprite* inUse_ = nullptr;
    Progress_Panel progress_;
    tf::ParticleSystem* punctureParticle_ = nullptr;
    Figure boy_;
    Figure friend_;
    Street_Drive drive_;

    int step_ = -1;
    bool punctured_ = false;
    unsigned walkSound_ = 0;
    tf::Vec2 touchPoint_;
};
