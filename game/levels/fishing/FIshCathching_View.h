// Level 7, fishing against the clock: the boy rocks in his boat above a sea
// where fish, octopuses carrying coin boxes and clocks swim to and fro. A
// tap on the water casts the line to the point and pulls up whatever lies
// under it: a fish is 100 points, a clock 10 more seconds, a coin box a
// popup worth 800. After 60 s, 1000 points complete the level; short of
// that, the time-up popup offers 30 s more for a video, or game over.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "game/furniture/Scene_Frame.h"
#include "game/furniture/Thought_popup.h"
#include "game/kit/Countdown.h"
#include "game/kit/Video_Gate.h"

namespace tf {
class FiniteTimeAction;
class Label;
class Sprite;
class SkeletonAnimation;
} // namespace tf

class FIshCathching_View : public Scene_Frame, public Story_Owner, public Video_Gate {
public:
    static constexpr int kSwimmers = 20;
    static constexpr int kTarget = 1000;

    static tf::Scene* createScene();
    bool init() override;
    ~FIshCathching_View() override;
    const char* className() const override { return "FIshCathching_View"; }

    bool onTouchBegan(tf::Touch* touch, tf::Event* event) override;
    // The hook keeps its size and a reward is looked for.
    void update(float dt) override;

    void Story_Entrance() override { Enter_Effect(); }
    // A video that did not load, or was left without its reward, leaves the time-up popup's
    // buttons working again.
    void onRewardAdFailedToLoad() override;
    void onRewardAdClosed() override { onRewardAdFailedToLoad(); }

    void Enter_Effect();
    void Fish_Create();
    void CoinBox_Create();
    void Clock_Create();
    void Fish_Action(int n);
    void CoinBox_Action(int n);
    void Clock_Action(int n);
    void Fishing_Rod_Action();
    void Fish_Intersect();
    void Rope_Action();
    void Reset_Rope();
    void Basket_Fish_Generate();
    void Fish_Again_Action();
    void Basket_Clock_Generate();
    void Play_Happy_Animation();
    void Play_Sad_Animation();
    void Open_Coin_Popup();
    void Close_Coin_Popup();
    void Open_TimeUp_Popup();
    void Close_TimeUp_Popup();
    void View_Done();

    int score() const { return score_; }
    int timeLeft() const { return countdown_.left(); }
    bool rodBusy() const { return rodBusy_; }

private:
    enum class Catch { None, Fish, Clock, CoinBox };

    void Build_World();
    void Build_Boat();
    void Build_Panels();
    void Build_Coin_Popup();
    void Build_TimeUp_Popup();
    void Time_Up_Touch(tf::Vec2 layerPoint);
    bool Decision_Waits() const;
    void Time_Up();
    void Success_Ending();
    // A label that rises and fades from the point; then() runs when it is gone.
    void Rise_Label(const char* text, tf::Vec2 at, std::function<void()> then);
    // A caught swimmer's picture dropped into the boat; it settles at the point.
    void Into_Boat(const std::string& picture, tf::Vec2 settle, tf::FiniteTimeAction* after);
    tf::Sprite* Hooked_Swimmer() const;

    tf::Node* world_ = nullptr;
    tf::Sprite* throttle_ = nullptr;
    tf::Sprite* boat_ = nullptr;
    tf::SkeletonAnimation* boy_ = nullptr;
    tf::Sprite* ropeHolder_ = nullptr;
    tf::Sprite* rope_ = nullptr;
    tf::Sprite* hook_ = nullptr;
    tf::Sprite* fishDisplay_ = nullptr;
    tf::Sprite* clockDisplay_ = nullptr;
    tf::Sprite* coinBoxDisplay_ = nullptr;
    std::array<tf::Sprite*, kSwimmers> fish_{};
    std::array<tf::Sprite*, kSwimmers> coinBoxes_{};
    std::array<tf::Sprite*, kSwimmers> octopuses_{};
    std::array<tf::Sprite*, kSwimmers> clocks_{};
    tf::Label* coinLabel_ = nullptr;
    tf::Label* timeLabel_ = nullptr;

    tf::Sprite* coinDim_ = nullptr;
    tf::Sprite* coinPopup_ = nullptr;
    tf::Sprite* coinAura2_ = nullptr;
    tf::Sprite* coinAura_ = nullptr;
    tf::Sprite* coinPicture_ = nullptr;
    tf::Node* coinParticle_ = nullptr;

    tf::Sprite* timeUpDim_ = nullptr;
    tf::Sprite* timeUpPopup_ = nullptr;
    tf::Sprite* videoButton_ = nullptr;
    tf::Sprite* closeButton_ = nullptr;

    Countdown countdown_;
    int score_ = 0;
    bool started_ = false;
    bool ended_ = false;
    bool rodBusy_ = false;
    Catch hooked_ = Catch::None;
    int hookedIndex_ = 0;
    // Points or seconds caught but not yet counted (their labels still rise).
    int pendingPayouts_ = 0;
    bool coinPopupOpen_ = false;
    bool timeUpOpen_ = false;
    bool buttonsReady_ = false;
    // A video was asked for and its reward has not come: only then does a reward count.
    bool awaitingReward_ = false;
    tf::Vec2 touchWorld_;
};

extern Setting_Panel* FCV_STN;
extern Hand_Indication* FCV_Hand;
extern Thought_popup* FCV_THINK;
