// Level 10, balloon archery: thirteen balloons of random colours rise again
// and again across the sky; the child drags to draw the bow (six stages)
// and turn it towards the finger, and lets go to shoot. Every balloon the
// arrow's tip passes through bursts and scores. 25 arrows, 20 points to win;
// the last arrow spent short of the target ends in the game-over popup.
#pragma once

#include <array>

#include "game/furniture/Scene_Frame.h"
#include "game/furniture/Thought_popup.h"
#include "game/levels/balloon/Balloon_Rules.h"

namespace tf {
class Label;
class ParticleSystem;
} // namespace tf

class Balloon_Popup : public Scene_Frame, public Story_Owner {
public:
    static tf::Scene* createScene();
    bool init() override;
    const char* className() const override { return "Balloon_Popup"; }

    bool onTouchBegan(tf::Touch* touch, tf::Event* event) override;
    void onTouchMoved(tf::Touch* touch, tf::Event* event) override;
    void onTouchEnded(tf::Touch* touch, tf::Event* event) override;
    // Hit detection while an arrow flies.
    void update(float dt) override;

    // The story's first text closes: the game starts.
    void Story_Entrance() override { Enter_Effect(); }

    void Enter_Effect();
    void Balloon_Move_Action();
    void Arrow_Drag();
    void Arrow_Action();
    void Bow_Action();
    void View_Done();

private:
    struct Balloon {
        tf::Sprite* sprite = nullptr;
        tf::ParticleSystem* burst = nullptr;
    };

    void Build_Sky();
    void Build_Balloons();
    void Build_Bow();
    void Build_Counters();
    tf::Label* Create_Counter(tf::Vec2 position, const char* format, int value);
    void Pick_Colour(const Balloon& balloon);
    bool Ignores_Touch() const;
    void Check_Hits();
    void Burst(const Balloon& balloon);
    void Game_Won();
    void Game_Lost();

    tf::Sprite* background_ = nullptr;
    std::array<Balloon, balloon::kBalloonCount> balloons_{};
    tf::Sprite* bow_ = nullptr;
    tf::Sprite* nockedArrow_ = nullptr;
    tf::Sprite* aimPoint_ = nullptr;
    tf::Sprite* flyingArrow_ = nullptr;
    tf::Sprite* arrowTip_ = nullptr;
    tf::Label* arrowsLabel_ = nullptr;
    tf::Label* targetLabel_ = nullptr;
    tf::Label* scoreLabel_ = nullptr;
    tf::Label* instructions_ = nullptr;

    int arrows_ = balloon::kArrows;
    int target_ = balloon::kTarget;
    int score_ = 0;
    int bowStage_ = balloon::kFirstStage;
    bool gameOver_ = false;
    // Whether the last frame saw an arrow in flight (its end may be the last arrow's).
    bool arrowFlying_ = false;
    tf::Vec2 touchPoint_;
    tf::Vec2 dragReference_;
};

extern Setting_Panel* Balloon_STN;
extern Hand_Indication* Balloon_Hand;
extern Thought_popup* Balloon_THINK;
