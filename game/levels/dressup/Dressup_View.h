// Level 3, dress-up: the boy stands in his room; the main panel offers five
// clothing categories and the side panel ten items of the chosen one, five a
// page. An unlocked item dresses him at once; a locked one (video badge,
// grey) asks for a rewarded video, and the reward unlocks that item for good
// and dresses him in it. Once every category has had an item put on, the
// Done button shows; pressing it tells the story's last text and completes
// the level.
#pragma once

#include <array>

#include "game/furniture/Scene_Frame.h"
#include "game/furniture/Thought_popup.h"
#include "game/kit/Video_Gate.h"

namespace tf {
class ParticleSystem;
class SkeletonAnimation;
} // namespace tf

extern Setting_Panel* DV_STN;
extern Hand_Indication* DV_Hand;
extern Thought_popup* DV_THINK;

class Dressup_View : public Scene_Frame, public Story_Owner, public Video_Gate {
public:
    static constexpr int kCategories = 5;
    static constexpr int kItems = 10;
    static constexpr int kPageItems = 5;

    static tf::Scene* createScene();
    bool init() override;
    const char* className() const override { return "Dressup_View"; }

    bool onTouchBegan(tf::Touch* touch, tf::Event* event) override;
    // The reward, applied on the main thread.
    void update(float dt) override;

    // The story's first text closes: the scene starts.
    void Story_Entrance() override { Enter_Effect(); }
    // A video that failed leaves its item locked; another locked item may ask again.
    void onRewardAdFailedToLoad() override { videoPending_ = false; }

    void Enter_Effect();
    void Side_Panel_Entry_Exit(int direction);
    void Side_Panel_Next_Prev();
    void Main_Panel_Entry_Exit(int direction);
    void Main_Panel_Next_Prev();
    void Show_Slot(int category, int item);
    void Done_Btn_Show();
    void Character_Animation();
    void Idle_Happy_Eye_Animation();
    void View_Done();

    // What the bot and the tests read (categories and items count from 1).
    int currentCategory() const { return category_; }
    int page() const { return page_; }
    bool categoryDone(int category) const { return done_[Index(category)]; }
    bool itemUnlocked(int item) const { return unlocked_[Index(item)]; }
    bool videoPending() const { return videoPending_; }
    bool videoAsked() const { return videoAsked_; }
    tf::Sprite* categoryPicture(int category) const { return categoryPictures_[Index(category)]; }
    tf::Sprite* thumbnail(int item) const { return thumbnails_[Index(item)].picture; }
    tf::Sprite* upButton() const { return upButton_; }
    tf::Sprite* downButton() const { return downButton_; }
    tf::Sprite* sidePanel() const { return sidePanel_; }
    tf::Sprite* doneButton() const { return doneButton_; }
    tf::SkeletonAnimation* boy() const { return boy_; }

private:
    struct Thumbnail {
        tf::Sprite* picture = nullptr;
        tf::Sprite* badge = nullptr;
    };
    static std::size_t Index(int number) { return static_cast<std::size_t>(number - 1); }

    void Build_Room();
    void Build_Main_Panel();
    void Build_Side_Panel();
    void Build_Done_Button();
    bool Ignores_Touch() const;
    bool Category_Tapped(tf::Vec2 inMainPanel);
    bool Thumbnail_Tapped(tf::Vec2 inSidePanel);
    bool Arrow_Tapped(tf::Vec2 inSidePanel);
    bool Done_Tapped(tf::Vec2 inLayer);
    void Paint_Thumbnail(int item);
    void Wear(int category, int item);
    void Ask_Video(int category, int item);
    void Praise();

    tf::Sprite* background_ = nullptr;
    tf::SkeletonAnimation* boy_ = nullptr;
    tf::Sprite* shade_ = nullptr;
    tf::ParticleSystem* stars_ = nullptr;
    tf::Sprite* mainPanel_ = nullptr;
    std::array<tf::Sprite*, kCategories> categoryPictures_{};
    tf::Sprite* sidePanel_ = nullptr;
    tf::Sprite* upButton_ = nullptr;
    tf::Sprite* downButton_ = nullptr;
    std::array<Thumbnail, kItems> thumbnails_{};
    std::array<tf::ParticleSystem*, kCategories> completion_{};
    tf::Sprite* doneButton_ = nullptr;

    int category_ = 1;
    int item_ = 1;
    int page_ = 1;
    std::array<int, kCategories> chosen_{};
    std::array<bool, kItems> unlocked_{};
    std::array<bool, kCategories> done_{};
    bool doneShown_ = false;
    // The item a video was asked for: the reward goes to it, whatever is shown by then.
    bool videoPending_ = false;
    bool videoAsked_ = false;
    int videoCategory_ = 1;
    int videoItem_ = 1;
};
