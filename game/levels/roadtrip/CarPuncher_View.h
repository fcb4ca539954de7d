// Level 6, second scene: the puncture close up. The child jacks the car up,
// unscrews the five wheel bolts one by one with the wrench, pulls the flat
// tyre off, fits the new one, puts the bolts back, tightens them and lets the
// jack down; then the scene pops back to the drive.
//
// Dragged tools (the wrench, the new tyre, a bolt) go from the side plate or
// the ground to their target; turns are made by moving the finger inside an
// invisible ring, 10 degrees a counted move.
#pragma once

#include "game/furniture/Scene_Frame.h"
#include "game/furniture/Thought_popup.h"
#include "game/kit/Reward_Cooldown.h"
#include "game/kit/Ring_Turn.h"

extern Setting_Panel* CPV_STN;
extern Hand_Indication* CPV_Hand;
extern Thought_popup* CPV_THINK;

class CarPuncher_View : public Scene_Frame, public Story_Owner {
public:
    static constexpr int kBolts = 5;

    static tf::Scene* createScene();
    bool init() override;
    const char* className() const override { return "CarPuncher_View"; }

    void Story_Entrance() override { Enter_Effect(); }
    void Enter_Effect();
    void Tool_Entry_Exit();
    void Tool_Indication();
    void Tap_Indication();
    void Click_Common_Action(tf::Sprite* icon, const std::string& picture, tf::Vec2 point);
    void Tool_End();
    void View_Done();

    void JackUp_Action();
    void Wrench_Place_Action();
    void Bolt_Open_Action();
    void NewTyre_Place_Action();
    void Bolt_Place_Action();
    void Bolt_Close_Action();
    void JackDown_Action();

    bool onTouchBegan(tf::Touch* touch, tf::Event* event) override;
    void onTouchMoved(tf::Touch* touch, tf::Event* event) override;
    void onTouchEnded(tf::Touch* touch, tf::Event* event) override;

    int step() const { return step_; }
    bool busy() const { return busy_; }
    tf::Sprite* marker() const { return marker_; }
    tf::Sprite* bolt(int k) const { return bolts_[k - 1]; }
    tf::Sprite* boltThumb(int k) const { return boltThumbs_[k - 1]; }
    tf::Sprite* wrenchThumb() const { return wrenchThumb_; }
    tf::Sprite* plate() const { return plate_; }
    tf::Sprite* newTyre() const { return newTyre_; }
    tf::Sprite* looseTyre() const { return looseTyre_; }
    tf::Sprite* jackArea() const { return jackArea_; }
    tf::Sprite* boltArea() const { return boltArea_; }

private:
    void Build_Car();
    void Build_Tools();
    // A drop or a finished turn: hints hidden, the kept sound and its throttle stopped, the HUD
    // buttons back, and the finger holds nothing any more.
    void Let_Go();
    // One finger move of a turn; true when it counted.
    bool Turn(Ring_Turn& ring, int step, int markerTag);
    // The jack's picture for each milestone, and which way the car goes.
    void Jack_Milestone(const char* picture, float rise);
    void Wrench_Home(std::function<void()> back);
    void Bolt_Off();
    void Bolt_Tight();
    // The first bolt (1 to 5) with the tag, or 0; likewise for the thumbnails.
    int First_Bolt(int tag) const;
    int First_Unused_Thumb() const;
    tf::Vec2 On_Scene(tf::Node* plateChild) const;
    void Slide_In(tf::Node* node, tf::Vec2 by);
    void Slide_Out(tf::Node* node);
    void Later(float seconds, void (CarPuncher_View::*step)());

    tf::Sprite* background_ = nullptr;
    tf::Sprite* jack_ = nullptr;
    tf::Sprite* car_ = nullptr;
    tf::Sprite* frontFlat_ = nullptr;
    tf::Sprite* frontWheel_ = nullptr;
    tf::Sprite* looseTyre_ = nullptr;
    tf::Sprite* handle_ = nullptr;
    tf::Sprite* bolts_[kBolts] = {};
    tf::Sprite* plate_ = nullptr;
    tf::Sprite* wrenchThumb_ = nullptr;
    tf::Sprite* boltThumbs_[kBolts] = {};
    tf::Sprite* wrenchUse_ = nullptr;
    tf::Sprite* wrenchBolt_ = nullptr;
    tf::Sprite* marker_ = nullptr;
    tf::Sprite* newTyre_ = nullptr;
    Progress_Panel progress_;
    tf::Sprite* inUse_ = nullptr;
    tf::Sprite* boltArea_ = nullptr;
    tf::Sprite* jackArea_ = nullptr;
    Reward_Cooldown reward_;
    Ring_Turn jackRing_;
    Ring_Turn boltRing_;

    int step_ = -1;
    int boltsRemoved_ = 0;
    int boltsTightened_ = 0;
    int currentBolt_ = 1;
    int chosenThumb_ = 1;
    bool busy_ = false;
    unsigned soundId_ = 0;
    tf::Vec2 touchPoint_;
};
