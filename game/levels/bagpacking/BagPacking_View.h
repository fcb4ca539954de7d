// Level 5, its only scene: packing the bag. Twenty-two things lie about the
// room; the boy walks in, his bag rises from below, and his wish bubble asks
// for one thing at a time. The child drags each wished thing into the bag,
// which opens at the first pick; after five the bag closes and drops away,
// the boy walks out, says he is excited for camp, and the level is complete.
#pragma once

#include <vector>

#include "game/furniture/Scene_Frame.h"
#include "game/furniture/Thought_popup.h"
#include "game/kit/Drag_To_Target.h"
#include "game/kit/Wish_Bubble.h"

extern Setting_Panel* BGPKV_STN;
extern Hand_Indication* BGPKV_Hand;
extern Thought_popup* BGPKV_THINK;

class BagPacking_View : public Scene_Frame, public Story_Owner {
public:
    static constexpr int kThings = 22;

    static tf::Scene* createScene();
    bool init() override;
    const char* className() const override { return "BagPacking_View"; }

    // The story popup's first text, closing, starts the scene.
    void Story_Entrance() override { Enter_Effect(); }
    void generateRandom(int count);
    void Enter_Effect();
    void Thinking_Popup_Open_Close();
    void Trolly_Gifts_Create();
    void View_Done();

    bool onTouchBegan(tf::Touch* touch, tf::Event* event) override;
    void onTouchMoved(tf::Touch* touch, tf::Event* event) override;
    void onTouchEnded(tf::Touch* touch, tf::Event* event) override;

    const std::vector<int>& order() const { return order_; }
    // The thing sprites, thing n at index n - 1.
    const std::vector<tf::Sprite*>& things() const { return things_; }
    tf::Sprite* bag() const { return bag_; }
    tf::Sprite* bubble() const { return bubble_; }
    int packed() const { return packed_; }

private:
    void Build_Room();
    void Drag_Hint();
    // The number of the pickable thing under the point, or 0.
    int Thing_At(tf::Vec2 point) const;

    tf::Sprite* background_ = nullptr;
    std::vector<tf::Sprite*> things_;
    tf::SkeletonAnimation* sideBoy_ = nullptr;
    tf::SkeletonAnimation* frontBoy_ = nullptr;
    tf::Sprite* inHand_ = nullptr;
    tf::Sprite* bag_ = nullptr;
    tf::Sprite* bagClosed_ = nullptr;
    tf::Sprite* bubble_ = nullptr;
    tf::Sprite* wish_ = nullptr;

    std::vector<int> order_;
    Wish_Bubble wishes_;
    Drag_To_Target drag_;
    // The number of the thing in hand (1 to 22).
    int dragged_ = 0;
    // The touch that picked it up.
    int finger_ = 0;
    int packed_ = 0;
    unsigned walkSound_ = 0;
};
