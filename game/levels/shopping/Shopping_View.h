// Level 2, the shop: the boy pushes his trolley in front of the shelves, a
// wish bubble shows one wanted thing at a time, and the child drags it from
// its shelf into the trolley. A wrong thing, or one dropped beside the
// trolley, goes back to its shelf. Once the last wished thing lies in the
// trolley the boy pushes it out and the scene pops back to the street.
#pragma once

#include <vector>

#include "game/furniture/Scene_Frame.h"
#include "game/kit/Drag_To_Target.h"
#include "game/kit/Wish_Bubble.h"

extern Setting_Panel* SHV_STN;
extern Hand_Indication* SHV_Hand;

class Shopping_View : public Scene_Frame {
public:
    static constexpr int kShelfItems = 23;

    static tf::Scene* createScene();
    bool init() override;
    const char* className() const override { return "Shopping_View"; }

    void Enter_Effect();
    void Tool_Entry_Exit();
    void Thinking_Popup_Open_Close();
    void Indiacation_Show();
    void Trolly_Object_Create();
    void View_Done();

    bool onTouchBegan(tf::Touch* touch, tf::Event* event) override;
    void onTouchMoved(tf::Touch* touch, tf::Event* event) override;
    void onTouchEnded(tf::Touch* touch, tf::Event* event) override;

    const Wish_Bubble& wishes() const { return wishes_; }
    int itemsInTrolley() const { return inTrolley_; }
    // Shelf item n, 1 to 23.
    tf::Sprite* shelfItem(int n) const { return shelf_[static_cast<std::size_t>(n - 1)]; }
    tf::Sprite* trolley() const { return trolley_; }
    tf::Sprite* inHand() const { return inHand_; }
    tf::Sprite* wishPicture() const { return wish_; }

private:
    void Build_Trolley();
    void Build_Shelves();
    void Reset_Front_Boy();
    // The front boy plays a clip once and then stands idle again in outfit 1.
    float Play_Once(const char* clip);
    void Correct_Drop();
    tf::Rect Drop_Zone() const;

    tf::SkeletonAnimation* frontBoy_ = nullptr;
    tf::SkeletonAnimation* sideBoy_ = nullptr;
    tf::Sprite* trolley_ = nullptr;
    std::vector<tf::Sprite*> shelf_;
    tf::Sprite* bubble_ = nullptr;
    tf::Sprite* wish_ = nullptr;
    tf::Sprite* inHand_ = nullptr;
    Progress_Panel progress_;
    Wish_Bubble wishes_;
    Drag_To_Target drag_;

    int step_ = -1;
    int inTrolley_ = 0;
    int picked_ = 0;
    unsigned walkSound_ = 0;
    tf::Vec2 touchPoint_;
};
