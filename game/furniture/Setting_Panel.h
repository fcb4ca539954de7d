// The HUD panel every scene carries: the settings and level corner buttons,
// the settings popup (sound and music switches, home, resume, close), the
// exit popup, the level-complete and game-over popups, the back key, the
// music restart, the analytics report and the advertisement clocks.
// It reads Selected_Level and Direction once, when it is created; it hides the banner,
// restarts the music and reports the screen when its scene is first entered.
#pragma once

#include <string>
#include <vector>

#include "engine/input/events.h"
#include "engine/nodes/scene.h"
#include "game/furniture/Popup_Model.h"

namespace tf {
class Sprite;
class Button;
class Menu;
class MenuItemImage;
class EventListenerTouchAllAtOnce;
class EventListenerKeyboard;
} // namespace tf

class Setting_Panel : public tf::Layer {
public:
    static Setting_Panel* create();
    bool init() override;
    void onEnter() override;
    ~Setting_Panel() override;
    const char* className() const override { return "Setting_Panel"; }

    void update(float dt) override;
    virtual void onTouchesBegan(const std::vector<tf::Touch*>& touches, tf::Event* event);
    virtual void onKeyReleased(tf::KeyCode key, tf::Event* event);

    void Show_All_Btn();
    void Hide_All_Btn();
    void Icon_Hide();
    void Open_Setting_Popup();
    void Close_Setting_Popup();
    void Open_Exit_Popup();
    void Close_Exit_Popup();
    void Setting_Button_Action(tf::Ref* sender, int type);
    void Level_btn_Action(tf::Ref* sender, int type);
    void YesClick(tf::Ref* sender);
    void NoClick(tf::Ref* sender);
    void Replace_Sceen();
    void Touch_Enable();
    void Show_Banner_Call();

    // Result popups.
    void Level_Complete_Call();
    void Level_GameOver_Call();
    void Open_LevelComplete_Popup();
    void Open_GameOver_Popup();
    void Replace_Next_Level();
    void Replace_LevelScreen();

    // The corner buttons, for scenes that move or read them.
    tf::Button* settingButton() const { return settingButton_; }
    tf::Button* levelButton() const { return levelButton_; }
    tf::Vec2 settingButtonPosition() const;

    // For scene queries and tests.
    bool isSettingPopupOpen() const { return settingOpen_; }
    bool isExitPopupOpen() const { return exitOpen_; }
    bool isResultPopupOpen() const { return resultOpen_; }
    bool isGameOverOpen() const { return gameOverOpen_; }
    tf::Sprite* settingBoard() const { return settingBoard_; }
    tf::Sprite* exitBoard() const { return exitBoard_; }
    tf::Sprite* completeBoard() const { return completeBoard_; }
    tf::Sprite* gameOverBoard() const { return gameOverBoard_; }
    tf::Sprite* soundSwitch() const { return soundSwitch_; }
    tf::Sprite* musicSwitch() const { return musicSwitch_; }
    tf::Sprite* homeButton() const { return homeButton_; }
    tf::Sprite* resumeButton() const { return resumeButton_; }
    tf::Sprite* closeButton() const { return closeButton_; }
    tf::MenuItemImage* yesItem() const { return yesItem_; }
    tf::MenuItemImage* noItem() const { return noItem_; }
    tf::Sprite* completeReplay() const { return completeReplay_; }
    tf::Sprite* completeLevels() const { return completeLevels_; }
    tf::Sprite* gameOverReplay() const { return gameOverReplay_; }
    tf::Sprite* gameOverLevels() const { return gameOverLevels_; }
    tf::Layer* innerLayer() const { return inner_; }

    void Bind_Global(Setting_Panel** slot) { slot_ = slot; }

private:
    void Start_Scene_Sound_And_Report();
    void Build_Corner_Buttons();
    void Build_Setting_Popup();
    void Build_Exit_Popup();
    void Build_Result_Popups();
    bool Hit_Live(tf::Sprite* element, tf::Vec2 boardPoint) const;
    void Pulse(tf::Node* node, float down, float up, float seconds);
    bool Result_Button_Acts(tf::Sprite* button, Popup popup, tf::Vec2 boardPoint) const;
    void Open_Board(Popup popup, tf::Sprite* board, tf::Sprite* dimmer);
    void Board_Gone(Popup popup);

    tf::Layer* inner_ = nullptr;
    tf::Sprite* backGuard_ = nullptr;
    tf::Button* settingButton_ = nullptr;
    tf::Button* levelButton_ = nullptr;
    int buttonX_ = 0, buttonY_ = 0, stepX_ = 0, stepY_ = 0;

    tf::Sprite* settingDimmer_ = nullptr;
    tf::Sprite* settingBoard_ = nullptr;
    tf::Sprite* soundSwitch_ = nullptr;
    tf::Sprite* musicSwitch_ = nullptr;
    tf::Sprite* homeButton_ = nullptr;
    tf::Sprite* resumeButton_ = nullptr;
    tf::Sprite* closeButton_ = nullptr;

    tf::Sprite* exitDimmer_ = nullptr;
    tf::Sprite* exitBoard_ = nullptr;
    tf::MenuItemImage* yesItem_ = nullptr;
    tf::MenuItemImage* noItem_ = nullptr;

    tf::Sprite* completeDimmer_ = nullptr;
    tf::Sprite* completeBoard_ = nullptr;
    tf::Sprite* fullStars_[3] = {};
    tf::Sprite* completeLevels_ = nullptr;
    tf::Sprite* completeReplay_ = nullptr;
    tf::Sprite* gameOverDimmer_ = nullptr;
    tf::Sprite* gameOverBoard_ = nullptr;
    tf::Sprite* gameOverLevels_ = nullptr;
    tf::Sprite* gameOverReplay_ = nullptr;

    tf::EventListenerTouchAllAtOnce* touchListener_ = nullptr;
    tf::EventListenerKeyboard* keyListener_ = nullptr;

    int level_ = -1;
    bool entered_ = false;
    bool settingOpen_ = false;
    bool exitOpen_ = false;
    bool resultOpen_ = false;
    bool gameOverOpen_ = false;
    // A result popup asked for while a settings or exit popup was open.
    bool waitingComplete_ = false;
    bool waitingGameOver_ = false;
    // Home or Yes was pressed: the screen is about to change.
    bool leaving_ = false;
    Setting_Panel** slot_ = nullptr;
};
