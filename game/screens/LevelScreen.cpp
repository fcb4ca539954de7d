/*
 * Shows ten level buttons over a background and turns one tap into the start of a level. The
 * screen's setup clears the shared choice in Selected_Level and tags each button with its level
 * number. A tap copies that tag back into Selected_Level, locks the input and plays a short pulse
 * on the button, and the end of the pulse starts the level. The number therefore has to be stored
 * before the hand-over runs.
 */
#include "game/screens/LevelScreen.h"

#include <string>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/input/events.h"
#include "engine/media/sprite.h"
#include "game/app/Globals.h"
#include "game/app/LevelRouting.h"
#include "game/app/SavedSettings.h"
#include "game/bridge/BridgeClass.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Setting_Panel.h"

Setting_Panel* Lvl_Stn = nullptr;
Hand_Indication* Lvl_Hnd = nullptr;

namespace {

// Level n's button, in two rows of five.
const tf::Vec2 kButtonPositions[Level_Count] = {
    {130, 400}, {350, 400}, {570, 400}, {790, 400}, {1010, 400},
    {130, 130}, {350, 130}, {570, 130}, {790, 130}, {1010, 130},
};

constexpr int kVibrateMs = 50;

} // namespace

tf::Scene* LevelScreen::createScene() { return Create_Scene<LevelScreen>(); }

bool LevelScreen::init()
{
    if (!Scene_Frame::init()) return false;

    tf::SimpleAudioEngine::getInstance()->stopAllEffects();
    Apply_Saved_Music_Volume();

    // Button tags start at 1, so 0 matches no button until a tap stores a level.
    Selected_Level = 0;
    Restart_Stories();
    Direction = 1;
    SUB_VIEW_BANNER = false;

    // Fills the two globals through their addresses, so it has to come before the lines that use
    // Lvl_Stn.
    Create_Hud_Trio(nullptr, &Lvl_Hnd, &Lvl_Stn, 5, 5);
    // The settings button is invisible (and so ignores touches); the level button above its
    // place is this screen's way back to the title.
    Lvl_Stn->settingButton()->setOpacity(0);
    Lvl_Stn->levelButton()->setPosition(Lvl_Stn->settingButton()->getPosition() + tf::Vec2(0, 90));

    BridgeClass::Hide_Banner_Box_Ad();

    tf::Sprite* bg = tf::Sprite::create("LS_BG.png");
    bg->setPosition(568, 320);
    addChild(bg);

    for (int n = 1; n <= Level_Count; ++n) {
        tf::Button* button = tf::Button::create("LS_New_Level_" + std::to_string(n) + ".png");
        button->setEnabled(true);
        button->setTouchEnabled(true);
        button->setScale(Item_Scale - 0.05f);
        // The tag carries the level number from 1, while the arrays count from 0: level 7 takes
        // index 6 and sits at (350, 130).
        button->setTag(n);
        button->setColor(tf::Color3B(255, 255, 255));
        button->setPosition(kButtonPositions[n - 1]);
        // A level whose scenes are not in the game yet shows faded (and does nothing when tapped).
        if (!Level_First_Scene(n)) button->setOpacity(110);
        button->addTouchEventListener(
            [this](tf::Ref* sender, tf::Widget::TouchEventType type) { Level_ThumbClick(sender, type); });
        addChild(button, 4);
        buttons_[n - 1] = button;
    }

    Register_Touch();
    auto* keys = tf::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](tf::KeyCode key, tf::Event* event) { onKeyReleased(key, event); };
    tf::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    Apply_Screen_Fit(Lvl_Stn);
    return true;
}

bool LevelScreen::onTouchBegan(tf::Touch* touch, tf::Event* event)
{
    point_ = Touch_Point(touch);
    return true;
}

void LevelScreen::onTouchMoved(tf::Touch* touch, tf::Event* event) { point_ = Touch_Point(touch); }

void LevelScreen::onTouchEnded(tf::Touch* touch, tf::Event* event) { point_ = Touch_Point(touch); }

void LevelScreen::Level_ThumbClick(tf::Ref* sender, tf::Widget::TouchEventType type)
{
    auto* tapped = static_cast<tf::Button*>(sender);
    // Press and move events also arrive here, and only a release counts. A button still running
    // its pulse ignores further taps.
    if (type != tf::Widget::TouchEventType::Ended || tapped->getNumberOfRunningActions() > 0) return;
    // A level whose scenes are not in the game yet does nothing, so the screen never locks up on it.
    if (!Level_First_Scene(tapped->getTag())) return;

    Selected_Level = tapped->getTag();
    // Off until the level replaces this screen.
    Touch_Disable();
    tf::SimpleAudioEngine::getInstance()->playEffect("Button_Press.mp3");
    // This loop includes the tapped button, so it must run before the pulse starts below, or
    // stopAllActions would cancel the pulse and the level would never start. The bright state is
    // set after disabling, so it is the last word on the look.
    for (tf::Button* button : buttons_) {
        button->stopAllActions();
        button->setRotation(0);
        button->setEnabled(false);
        button->setBright(true);
    }
    BridgeClass::Vibrate(kVibrateMs);

    // The pulse takes 0.2 s and ends at the scale the button got in init. Replace_Scene is the
    // last step, so the level starts only once the pulse is over.
    tapped->runAction(tf::Sequence::create({tf::ScaleTo::create(0.1f, Item_Scale - 0.1f),
                                            tf::ScaleTo::create(0.1f, Item_Scale - 0.05f),
                                            tf::CallFunc::create([this] { Replace_Scene(); })}));
}

void LevelScreen::Replace_Scene() { Replace_Level(Ad_Place::Level_Start); }
