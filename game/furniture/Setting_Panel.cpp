/*
 * Builds the whole HUD once in init(), with the popup boards at scale zero and their dimmers
 * transparent, and then opens or closes a popup by animating that pair. Running actions double as
 * busy flags: taps, menu clicks and the back key are dropped while the node they check is still
 * animating. Input comes in by widget callbacks for the corner buttons, menu callbacks for Yes and
 * No, hit tests in onTouchesBegan for the other popup buttons, and the key listener. Popup_Model
 * hears of a popup when it starts to open and, for settings and exit, when it has finished
 * closing; Board_Gone then opens a result popup that had to wait. Once leaving_ is set, result
 * popups no longer open and the panel is on its way to another scene.
 */
#include "game/furniture/Setting_Panel.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/media/menu.h"
#include "engine/media/sprite.h"
#include "engine/media/widget.h"
#include "engine/nodes/acting_scene.h"
#include "engine/services/analytics.h"
#include "game/app/Globals.h"
#include "game/app/LevelCompletion.h"
#include "game/app/LevelRouting.h"
#include "game/bridge/BridgeClass.h"
#include "game/bridge/Quorvex.h"
#include "game/furniture/Popup_Model.h"

using namespace tf;

namespace {

// Where the corner buttons stand, by Direction: the settings button's place (left or right edge,
// top or bottom) and the step from it to the level button.
struct Corner_Layout {
    bool right;
    bool top;
    int stepX, stepY;
};
// Indexed by Direction - 1. The steps point inward, away from the edge the settings button stands
// on. With both gaps zero, Direction 2 puts the settings button at (1080, 500) and the level
// button at (975, 500).
const Corner_Layout kLayouts[8] = {
    {false, true, 105, 0}, {true, true, -105, 0}, {false, true, 0, -90}, {true, true, 0, -90},
    {false, false, 105, 0}, {true, false, -105, 0}, {false, false, 0, 90}, {true, false, 0, 90},
};

// Measured in a result board's own space and shared by both result boards, so the fixed stars and
// the ones that grow over them line up.
const Vec2 kStarPlaces[3] = {{355.67f, 474.34f}, {539, 474.34f}, {720.67f, 474.34f}};

SimpleAudioEngine* audio() { return SimpleAudioEngine::getInstance(); }
void play(const char* sound) { audio()->playEffect(sound); }

// The position is in the parent's space. A scale of 0 builds the sprite ready to be grown later,
// and an opacity of 0 does the same for a dimmer that fades in.
Sprite* makeSprite(Node* parent, const char* picture, Vec2 position, float scale, int opacity = 255)
{
    Sprite* s = Sprite::create(picture);
    s->setPosition(position);
    s->setScale(scale);
    s->setOpacity(opacity);
    parent->addChild(s);
    return s;
}

} // namespace

Setting_Panel* Setting_Panel::create() { return tf::createInitialized<Setting_Panel>(); }

Setting_Panel::~Setting_Panel()
{
    // The bound global is cleared only while it still points here. During a scene change a newer
    // panel may already have taken the slot, and destroying the old one must not wipe it.
    if (slot_ && *slot_ == this) *slot_ = nullptr;
    Popup_Model::Forget(this);
}

bool Setting_Panel::init()
{
    if (!Layer::init()) return false;
    resultOpen_ = false;
    // Kept as a copy because Selected_Level can change while this panel lives; Replace_Sceen
    // itself sets it to 0. The music, the analytics and the exit route go by the copy.
    level_ = Selected_Level;

    // The order matters. Build_Corner_Buttons creates inner_, to which the later builders add
    // their sprites, and Show_All_Btn touches the switches and the home button, so it must follow
    // Build_Setting_Popup. Later siblings are drawn over earlier ones, which puts the popups above
    // the corner buttons and the result popups on top.
    Build_Corner_Buttons();
    Build_Setting_Popup();
    Build_Exit_Popup();
    settingOpen_ = false;
    Show_All_Btn();
    Build_Result_Popups();

    // This must come after Show_All_Btn, which would make the home and level buttons visible
    // again. The zero opacity is a second lock on the level button: Level_btn_Action wants full
    // opacity, so a later Show_All_Btn does not bring it back to life.
    if (level_ == -1) {
        settingButton_->setPosition(950 + Max_Gap_WIDTH, 45);
        homeButton_->setVisible(false);
        resumeButton_->setVisible(false);
        levelButton_->setVisible(false);
        levelButton_->setOpacity(0);
    }

    touchListener_ = EventListenerTouchAllAtOnce::create();
    touchListener_->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
    keyListener_ = EventListenerKeyboard::create();
    keyListener_->onKeyReleased = [this](KeyCode k, Event* e) { onKeyReleased(k, e); };
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener_, this);
    dispatcher->addEventListenerWithSceneGraphPriority(keyListener_, this);
    // The scale sits on inner_, so the coordinates in the builders stay in unscaled units. Touches
    // are converted with convertToNodeSpace on the boards, which takes this scale into account.
    inner_->setScale(Max_ScaleX, Max_ScaleY);
    scheduleUpdate();
    return true;
}

void Setting_Panel::onEnter()
{
    Layer::onEnter();
    // A node can be entered more than once; the flag keeps the music from restarting and the level
    // start from being reported again.
    if (entered_) return;
    entered_ = true;
    Start_Scene_Sound_And_Report();
}

// A scene the director refuses is built but never entered: the banner, the music and the
// analytics of the screen the player is on stay as they are.
void Setting_Panel::Start_Scene_Sound_And_Report()
{
    BridgeClass::Hide_Banner_Ad();
    audio()->stopAllEffects();
    audio()->stopBackgroundMusic();
    // Level_Of gives null for a value that is not a level. Of those, -1 and 0 share the main
    // screen music, and any other value stays silent because the music was stopped just above.
    const Level_Row* level = Level_Of(level_);
    if (level) audio()->playBackgroundMusic("Main_BG_Music.mp3", true);
    else if (level_ == -1 || level_ == 0) audio()->playBackgroundMusic("MainScreen_Music.mp3", true);

    if (level) {
        const std::string name = level->firstScene;
        analytics().setCurrentScreen(name + "_Screen", name + "_Screen");
        analytics().logEvent(name + "_Start");
    }
}

void Setting_Panel::Build_Corner_Buttons()
{
    double g = Max_Gap_WIDTH;
    // Only 80% of the vertical gap is used, while the horizontal gap counts in full. With gaps of
    // 40 and 50 the edges are x = 20 and 1120, and y = 540 and 10. The results are cut to whole
    // numbers when stored.
    float top = static_cast<float>(500 + 0.8 * Max_Gap_HEIGHT);
    float bottom = static_cast<float>(50 - 0.8 * Max_Gap_HEIGHT);
    // The check keeps the table index within 0 to 7. For any other Direction the position and step
    // members keep their zero defaults.
    if (Direction >= 1 && Direction <= 8) {
        const Corner_Layout& l = kLayouts[Direction - 1];
        buttonX_ = static_cast<int>(l.right ? 1080 + g : 60 - g);
        buttonY_ = static_cast<int>(l.top ? top : bottom);
        stepX_ = l.stepX;
        stepY_ = l.stepY;
    }

    inner_ = Layer::create();
    addChild(inner_);
    // A sprite without a picture that serves as a timer: while a delay action runs on it,
    // onKeyReleased ignores keys.
    backGuard_ = Sprite::create();
    inner_->addChild(backGuard_);

    settingButton_ = Button::create("BT_SETTING.png");
    settingButton_->setScale(Item_Scale);
    settingButton_->setPosition(static_cast<float>(buttonX_), static_cast<float>(buttonY_));
    settingButton_->addTouchEventListener(
        [this](Ref* sender, Widget::TouchEventType type) { Setting_Button_Action(sender, static_cast<int>(type)); });
    inner_->addChild(settingButton_);

    levelButton_ = Button::create("BT_Level.png");
    levelButton_->setScale(Item_Scale);
    levelButton_->setPosition(static_cast<float>(buttonX_ + stepX_), static_cast<float>(buttonY_ + stepY_));
    levelButton_->addTouchEventListener(
        [this](Ref* sender, Widget::TouchEventType type) { Level_btn_Action(sender, static_cast<int>(type)); });
    inner_->addChild(levelButton_);
}

void Setting_Panel::Build_Setting_Popup()
{
    KeyValueStore* store = Director::getInstance()->getStore();
    // The dimmer is added before its board so that it lies behind it. The switches and buttons are
    // children of the board, so they grow and shrink with it and their positions are in board
    // space.
    settingDimmer_ = makeSprite(inner_, "Black_Screen.png", {568, 320}, 2.0f, 0);
    settingBoard_ = makeSprite(inner_, "BT_Setting_Popup.png", {768, 285}, 0);
    soundSwitch_ = makeSprite(settingBoard_, store->getBoolForKey("SoundOn") ? "BT_ON.png" : "BT_OFF.png",
                              {775.67f, 519.34f}, 1.0f);
    musicSwitch_ = makeSprite(settingBoard_, store->getBoolForKey("MusicOn") ? "BT_ON.png" : "BT_OFF.png",
                              {775.67f, 354.34f}, 1.0f);
    homeButton_ = makeSprite(settingBoard_, "BT_HOME_STN1.png", {349, 106}, 1.0f);
    resumeButton_ = makeSprite(settingBoard_, "BT_Resume_STN.png", {715.67f, 106}, 1.0f);
    closeButton_ = makeSprite(settingBoard_, "BT_CLOSE.png", {1007.34f, 619.34f}, 1.0f);
}

void Setting_Panel::Build_Exit_Popup()
{
    exitDimmer_ = makeSprite(inner_, "Black_Screen.png", {568, 320}, 1.0f, 0);
    exitDimmer_->setScaleX(1.5f);
    exitBoard_ = makeSprite(inner_, "BT_EXIT_POPUP.png", {768, 300}, 0);
    // Menu items receive their own touches, so switching touchListener_ off does not stop them.
    // That is why YesClick and NoClick do their own busy checks.
    yesItem_ = MenuItemImage::create("BT_YES.png", "BT_YES.png", [this](Ref* sender) { YesClick(sender); });
    yesItem_->setPosition(337.34f, 157.67f);
    noItem_ = MenuItemImage::create("BT_NO.png", "BT_NO.png", [this](Ref* sender) { NoClick(sender); });
    noItem_->setPosition(724, 157.67f);
    Menu* menu = Menu::create({yesItem_, noItem_});
    // With the menu at the board's origin, the item positions above read directly as board
    // coordinates.
    menu->setPosition(0, 0);
    exitBoard_->addChild(menu);
}

void Setting_Panel::Build_Result_Popups()
{
    completeDimmer_ = makeSprite(inner_, "Black_Screen.png", {568, 320}, 1.0f, 0);
    completeDimmer_->setScaleX(1.5f);
    completeBoard_ = makeSprite(inner_, "BT_LCPopup.png", {568, 320}, 0);
    for (Vec2 place : kStarPlaces) makeSprite(completeBoard_, "BT_LCPopup_Star1.png", place, 1.0f);
    // These start at scale 0 on top of the fixed stars, and Open_LevelComplete_Popup grows them
    // one after another. The game-over board has the fixed stars alone.
    for (int i = 0; i < 3; ++i) fullStars_[i] = makeSprite(completeBoard_, "BT_LCPopup_Star2.png", kStarPlaces[i], 0);
    completeLevels_ = makeSprite(completeBoard_, "BT_Level.png", {430.67f, 141}, 0);
    completeReplay_ = makeSprite(completeBoard_, "BT_REPLAY.png", {665.67f, 141}, 0);

    gameOverDimmer_ = makeSprite(inner_, "Black_Screen.png", {568, 320}, 1.0f, 0);
    gameOverDimmer_->setScaleX(1.5f);
    gameOverBoard_ = makeSprite(inner_, "BT_GOPopup.png", {568, 320}, 0);
    for (Vec2 place : kStarPlaces) makeSprite(gameOverBoard_, "BT_LCPopup_Star1.png", place, 1.0f);
    gameOverLevels_ = makeSprite(gameOverBoard_, "BT_Level.png", {435.67f, 172.67f}, 0);
    gameOverReplay_ = makeSprite(gameOverBoard_, "BT_REPLAY.png", {664, 172.67f}, 0);
}

Vec2 Setting_Panel::settingButtonPosition() const { return settingButton_->getPosition(); }

void Setting_Panel::update(float dt)
{
    // Only the panel of the scene the player sees counts, so a transition does not count twice.
    if (ActingScene::sceneOf(this) != Director::getInstance()->getVisibleScene()) return;
    Advance_Ad_Clocks(dt);
}

void Setting_Panel::Show_All_Btn()
{
    // Visibility is all that changes here; opacity and scale stay as they were.
    for (Node* n : {static_cast<Node*>(settingButton_), static_cast<Node*>(levelButton_),
                    static_cast<Node*>(soundSwitch_), static_cast<Node*>(musicSwitch_), static_cast<Node*>(homeButton_)})
        n->setVisible(true);
}

// Hidden elements stop reacting as well, since the button actions and Hit_Live test visibility.
// Resume and close are not in the list, so an open settings popup can still be closed.
void Setting_Panel::Hide_All_Btn()
{
    for (Node* n : {static_cast<Node*>(settingButton_), static_cast<Node*>(levelButton_),
                    static_cast<Node*>(soundSwitch_), static_cast<Node*>(musicSwitch_), static_cast<Node*>(homeButton_)})
        n->setVisible(false);
}

void Setting_Panel::Icon_Hide() { BridgeClass::Hide_Icon_Ad(); }

void Setting_Panel::Touch_Enable() { touchListener_->setEnabled(true); }

void Setting_Panel::Show_Banner_Call() { BridgeClass::Show_Top_Banner_Ad(); }

// Takes twice the given seconds, 0.3 s for 0.15. During that time Hit_Live and Result_Button_Acts
// refuse the node, so a quick second tap does nothing.
void Setting_Panel::Pulse(Node* node, float down, float up, float seconds)
{
    node->runAction(Sequence::create({ScaleTo::create(seconds, down), ScaleTo::create(seconds, up)}));
}

void Setting_Panel::Setting_Button_Action(Ref*, int type)
{
    // Acts on the press rather than the release; the widget's other touch phases are ignored.
    if (type != static_cast<int>(Widget::TouchEventType::Began)) return;
    if (PopupOpen || Introduction || !settingButton_->isVisible() || settingButton_->getOpacity() != 255 ||
        settingButton_->getNumberOfRunningActions() > 0)
        return;
    // The closing delay only prolongs the busy state: 0.15 + 0.15 + 0.33 = 0.63 s, a little longer
    // than the 0.5 s opening of the board. Both this method and onTouchesBegan refuse input
    // meanwhile.
    settingButton_->runAction(Sequence::create({ScaleTo::create(0.15f, Item_Scale - 0.1f),
                                                ScaleTo::create(0.15f, Item_Scale), DelayTime::create(0.33f)}));
    Open_Setting_Popup();
}

void Setting_Panel::Level_btn_Action(Ref*, int type)
{
    if (type != static_cast<int>(Widget::TouchEventType::Began)) return;
    if (PopupOpen || Introduction || !levelButton_->isVisible() || levelButton_->getOpacity() != 255 ||
        levelButton_->getNumberOfRunningActions() > 0)
        return;
    levelButton_->runAction(Sequence::create({ScaleTo::create(0.15f, Item_Scale - 0.1f),
                                              ScaleTo::create(0.15f, Item_Scale), DelayTime::create(0.33f)}));
    // The level button does not change the screen itself. It asks first through the exit popup,
    // and YesClick does the leaving.
    Open_Exit_Popup();
}

// The common opening of the settings and exit popups.
void Setting_Panel::Open_Board(Popup popup, Sprite* board, Sprite* dimmer)
{
    Popup_Model::Show(this, popup);
    EventListenerTouchAllAtOnce* listener = touchListener_;
    // Touches stay off until the dimmer's sequence ends at 0.2 + 0.3 = 0.5 s, the moment the board
    // reaches its full size.
    listener->setEnabled(false);
    board->stopAllActions();
    // This also drops a closing sequence that is still running. The settings board has shrunk
    // after 0.5 s but its dimmer needs 0.65 s; a reopening in between cancels the callback that
    // would report the popup as gone.
    dimmer->stopAllActions();
    play("PanelIn.mp3");
    board->runAction(EaseBackOut::create(ScaleTo::create(0.5f, Item_Scale)));
    dimmer->runAction(Sequence::create({EaseBackOut::create(FadeTo::create(0.2f, 200)), DelayTime::create(0.3f),
                                        CallFunc::create([listener] { listener->setEnabled(true); })}));
    BridgeClass::Show_Box_Ad();
    BridgeClass::Hide_Icon_Ad();
}

void Setting_Panel::Open_Setting_Popup()
{
    if (settingBoard_->getNumberOfRunningActions() > 0 || FISH_POPUP_OPEN == 1 || Introduction) return;
    settingOpen_ = true;
    // A popup closed less than 2 s ago may still have its banner timer running; without this the
    // banner would appear over the popup now opening.
    unschedule("Show_Banner_Call");
    Open_Board(Popup::Setting, settingBoard_, settingDimmer_);
}

void Setting_Panel::Open_Exit_Popup()
{
    if (exitBoard_->getNumberOfRunningActions() > 0 || FISH_POPUP_OPEN == 1 || Introduction) return;
    exitOpen_ = true;
    unschedule("Show_Banner_Call");
    Open_Board(Popup::Exit, exitBoard_, exitDimmer_);
}

void Setting_Panel::Close_Setting_Popup()
{
    // Refuses while the board is still growing or already shrinking, so a close cannot cut into an
    // opening or run twice at once.
    if (settingBoard_->getNumberOfRunningActions() > 0) return;
    // Cleared at the start, so Hit_Live rejects the popup's elements at once. Popup_Model is told
    // only at the end, from Board_Gone, and result popups wait until then.
    settingOpen_ = false;
    play("Button_Press.mp3");
    touchListener_->setEnabled(false);
    settingBoard_->stopAllActions();
    settingDimmer_->stopAllActions();
    play("PanelOut.mp3");
    settingBoard_->runAction(EaseBackIn::create(ScaleTo::create(0.5f, 0)));
    settingDimmer_->runAction(Sequence::create({FadeTo::create(0.5f, 0), DelayTime::create(0.15f), CallFunc::create([this] {
                                                    touchListener_->setEnabled(true);
                                                    BridgeClass::Hide_Box_Ad();
                                                    scheduleOnce([this](float) { Show_Banner_Call(); }, 2.0f,
                                                                 "Show_Banner_Call");
                                                    // Must stay after the listener is enabled.
                                                    // Board_Gone may open a waiting result popup, which
                                                    // switches touches off for its own opening; in the
                                                    // other order they would come back on too early.
                                                    Board_Gone(Popup::Setting);
                                                })}));
}

void Setting_Panel::Close_Exit_Popup()
{
    // Unlike the settings popup, this one leaves touchListener_ on while closing. onTouchesBegan
    // returns anyway as long as exitDimmer_ is animating, which lasts the same 0.5 s as the
    // board's shrinking.
    if (exitBoard_->getNumberOfRunningActions() > 0) return;
    exitOpen_ = false;
    play("Button_Press.mp3");
    play("PanelOut.mp3");
    exitBoard_->runAction(EaseBackIn::create(ScaleTo::create(0.5f, 0)));
    exitDimmer_->runAction(Sequence::create({FadeTo::create(0.2f, 0), DelayTime::create(0.3f), CallFunc::create([this] {
                                                 BridgeClass::Hide_Box_Ad();
                                                 scheduleOnce([this](float) { Show_Banner_Call(); }, 2.0f,
                                                              "Show_Banner_Call");
                                                 Board_Gone(Popup::Exit);
                                             })}));
}

// A popup has finished closing: a result popup that waited for it opens now, unless
// the player is leaving the screen.
void Setting_Panel::Board_Gone(Popup popup)
{
    // Hide comes first, otherwise the popup that has just closed would still count as open on the
    // next line and the waiting result would never be released.
    Popup_Model::Hide(this, popup);
    if (Popup_Model::Any_Hud_Popup(this) || leaving_) return;
    if (waitingComplete_) Open_LevelComplete_Popup();
    if (waitingGameOver_) Open_GameOver_Popup();
}

// Serves the settings popup alone, because it requires settingOpen_. The point must be in
// settingBoard_'s space, since a bounding box is expressed in the space of the element's parent.
bool Setting_Panel::Hit_Live(Sprite* element, Vec2 boardPoint) const
{
    return settingOpen_ && element->isVisible() && element->getNumberOfRunningActions() == 0 &&
           element->getBoundingBox().containsPoint(boardPoint);
}

// The tag makes a result button work once: it must still be -1, and onTouchesBegan sets it to 1 on
// the first accepted press. Nothing here sets it back.
bool Setting_Panel::Result_Button_Acts(Sprite* button, Popup popup, Vec2 boardPoint) const
{
    return Popup_Model::Shown(this, popup) && button->getBoundingBox().containsPoint(boardPoint) && button->isVisible() &&
           button->getNumberOfRunningActions() == 0 && button->getTag() == -1;
}

void Setting_Panel::onTouchesBegan(const std::vector<Touch*>& touches, Event*)
{
    if (touches.empty()) return;
    // Input is dropped while the settings or exit popup is moving. The result popups are not
    // tested here; their buttons are checked one by one in Result_Button_Acts.
    if (settingButton_->getNumberOfRunningActions() > 0 || exitDimmer_->getNumberOfRunningActions() > 0 ||
        settingDimmer_->getNumberOfRunningActions() > 0 || FISH_POPUP_OPEN == 1 || Introduction)
        return;
    Vec2 world = Director::getInstance()->convertToGL(touches.front()->getLocationInView());
    // The boards have their own positions and scales, so the touch is converted separately for
    // each one whose buttons are tested here.
    Vec2 onBoard = settingBoard_->convertToNodeSpace(world);
    Vec2 onComplete = completeBoard_->convertToNodeSpace(world);
    Vec2 onGameOver = gameOverBoard_->convertToNodeSpace(world);
    KeyValueStore* store = Director::getInstance()->getStore();

    if (Hit_Live(homeButton_, onBoard)) {
        // Set before the popup closes, so that Board_Gone does not open a waiting result popup on
        // the way out. The home sequence takes 0.15 + 0.15 + 0.5 = 0.8 s, which lets the 0.65 s
        // closing finish before the scene changes.
        leaving_ = true;
        Close_Setting_Popup();
        play("Button_Press.mp3");
        homeButton_->runAction(Sequence::create({ScaleTo::create(0.15f, 0.9f), ScaleTo::create(0.15f, 1.0f),
                                                 DelayTime::create(0.5f), CallFunc::create([] {
                                                     BridgeClass::Hide_Icon_Ad();
                                                     BridgeClass::Hide_Box_Ad();
                                                     Quorvex::removeRewardListener();
                                                     Leave_To(TransitionFade::create(1.0f, Title_Screen_Scene()));
                                                 })}));
        return;
    }
    if (Hit_Live(musicSwitch_, onBoard)) {
        Pulse(musicSwitch_, 0.9f, 1.0f, 0.15f);
        bool on = !store->getBoolForKey("MusicOn");
        store->setBoolForKey("MusicOn", on);
        store->flush();
        musicSwitch_->setTexture(on ? "BT_ON.png" : "BT_OFF.png");
        // Music is silenced by volume and not stopped, so switching it on again continues the
        // track that is playing.
        audio()->setBackgroundMusicVolume(on ? 0.1f : 0.0f);
        play("Button_Press.mp3");
        return;
    }
    if (Hit_Live(soundSwitch_, onBoard)) {
        Pulse(soundSwitch_, 0.9f, 1.0f, 0.15f);
        bool on = !store->getBoolForKey("SoundOn");
        store->setBoolForKey("SoundOn", on);
        store->flush();
        soundSwitch_->setTexture(on ? "BT_ON.png" : "BT_OFF.png");
        audio()->setEffectsVolume(on ? 1.0f : 0.001f);
        // Played after the volume change, so the click itself is heard at the new level.
        play("Button_Press.mp3");
        return;
    }
    for (Sprite* button : {closeButton_, resumeButton_})
        if (Hit_Live(button, onBoard)) {
            Pulse(button, 0.9f, 1.0f, 0.15f);
            Close_Setting_Popup();
            return;
        }

    struct Result_Button {
        Sprite* button;
        Popup popup;
        Vec2 point;
        bool replay;
    };
    // Each button is paired with the point in its own board's space and with the popup that must
    // be showing for it to act.
    const Result_Button buttons[] = {{completeReplay_, Popup::Level_Complete, onComplete, true},
                                     {completeLevels_, Popup::Level_Complete, onComplete, false},
                                     {gameOverReplay_, Popup::Game_Over, onGameOver, true},
                                     {gameOverLevels_, Popup::Game_Over, onGameOver, false}};
    for (const Result_Button& b : buttons) {
        if (!Result_Button_Acts(b.button, b.popup, b.point)) continue;
        if (!b.replay) play("Button_Press.mp3");
        // Not switched on again on this path: the chosen button leads away from the scene, and no
        // second choice should get in before that.
        touchListener_->setEnabled(false);
        BridgeClass::Hide_Box_Ad();
        BridgeClass::Hide_Icon_Ad();
        b.button->setTag(1);
        if (b.replay) {
            Pulse(b.button, 1.1f, 1.0f, 0.15f);
            play("Button_Press.mp3");
            // The 1 s wait leaves room for the 0.3 s pulse. The other branch goes on as soon as
            // its button animation ends.
            scheduleOnce([this](float) { Replace_Next_Level(); }, 1.0f, "Replace_Next_Level");
        } else {
            b.button->runAction(Sequence::create({ScaleTo::create(0.15f, 1.1f), ScaleTo::create(0.15f, 1.0f),
                                                  CallFunc::create([this] { Replace_LevelScreen(); })}));
        }
        return;
    }
}

void Setting_Panel::onKeyReleased(KeyCode key, Event*)
{
    // The 2 s pause starts before the key is examined, so any released key begins it, including
    // one that has no effect below.
    if (backGuard_->getNumberOfRunningActions() > 0) return;
    backGuard_->runAction(DelayTime::create(2.0f));
    logDebug("Key with keycode %d released", static_cast<int>(key));
    // A result popup, game over included, is never covered by the exit popup; a modal popup
    // (video confirmation, grown-up gate) closes by the back key itself.
    if (key != KeyCode::Back || settingOpen_ || resultOpen_ || gameOverOpen_ || FISH_POPUP_OPEN == 1 ||
        Popup_Model::Modal_On_Visible_Scene())
        return;
    if (exitOpen_) Close_Exit_Popup();
    else Open_Exit_Popup();
}

// The exit popup stays open, and the scene under it locked, until the screen changes.
void Setting_Panel::YesClick(Ref*)
{
    if (!exitOpen_ || leaving_ || exitDimmer_->getNumberOfRunningActions() > 0) return;
    leaving_ = true;
    // Restarts the pause so that a full 2 s count from now. Otherwise the back key could close the
    // exit popup during the 0.5 s before Replace_Sceen runs.
    backGuard_->stopAllActions();
    backGuard_->runAction(DelayTime::create(2.0f));
    Pulse(yesItem_, 0.9f, 1.0f, 0.1f);
    BridgeClass::Hide_Box_Ad();
    play("Button_Press.mp3");
    scheduleOnce([this](float) { Replace_Sceen(); }, 0.5f, "Replace_Sceen");
}

void Setting_Panel::NoClick(Ref*)
{
    if (!exitOpen_ || leaving_ || exitDimmer_->getNumberOfRunningActions() > 0) return;
    backGuard_->stopAllActions();
    backGuard_->runAction(DelayTime::create(2.0f));
    Pulse(noItem_, 0.9f, 1.0f, 0.1f);
    Close_Exit_Popup();
}

// The exit goes one step up from where the panel was built: -1 ends the program, 0 returns to the
// title screen, and a known level returns to level selection.
void Setting_Panel::Replace_Sceen()
{
    BridgeClass::Hide_Icon_Ad();
    BridgeClass::Hide_Box_Ad();
    Quorvex::removeRewardListener();
    if (level_ == -1) {
        Director::getInstance()->end();
    } else if (level_ == 0) {
        Leave_To(TransitionFade::create(1.0f, Title_Screen_Scene()));
    } else if (Level_Of(level_)) {
        // Reset before Level_Select_Scene() is called, because a Setting_Panel created from then
        // on reads Selected_Level in init().
        Selected_Level = 0;
        float seconds = Full_Ad_Transition_Time(Ad_Place::Exit_To_Levels, 1.0f);
        Leave_To(TransitionFadeBL::create(seconds, Level_Select_Scene()));
    }
}

void Setting_Panel::Level_Complete_Call()
{
    // Recorded at once and not tied to the popup, which comes 2 s later, may have to wait for
    // another popup, and does not open at all once leaving_ is set.
    Level_Completed(Selected_Level);
    BridgeClass::Hide_Icon_Ad();
    BridgeClass::Hide_Box_Ad();
    Quorvex::removeRewardListener();
    scheduleOnce([this](float) { Open_LevelComplete_Popup(); }, 2.0f, "Open_LevelComplete_Popup");
}

void Setting_Panel::Level_GameOver_Call()
{
    BridgeClass::Hide_Icon_Ad();
    BridgeClass::Hide_Box_Ad();
    Quorvex::removeRewardListener();
    scheduleOnce([this](float) { Open_GameOver_Popup(); }, 2.0f, "Open_GameOver_Popup");
}

void Setting_Panel::Open_LevelComplete_Popup()
{
    // Over a settings or exit popup it would open dead: it waits until they have closed.
    waitingComplete_ = !resultOpen_ && Popup_Model::Any_Hud_Popup(this);
    if (waitingComplete_) return;
    BridgeClass::Hide_Banner_Box_Ad();
    // A second request while the popup opens or is open does not restart it.
    if (completeBoard_->getNumberOfRunningActions() > 0 || resultOpen_ || leaving_) return;
    Popup_Model::Show(this, Popup::Level_Complete);
    touchListener_->setEnabled(false);
    resultOpen_ = true;
    completeBoard_->stopAllActions();
    completeDimmer_->stopAllActions();
    play("PanelIn.mp3");
    completeBoard_->runAction(EaseBackOut::create(ScaleTo::create(0.5f, Item_Scale)));
    completeDimmer_->runAction(Sequence::create(
        {EaseBackOut::create(FadeTo::create(0.2f, 200)), DelayTime::create(0.3f), CallFunc::create([this] {
             // The callback runs 0.5 s after the opening starts, when the board is full size. The
             // stars follow 0.42, 0.84 and 1.26 s later, each with its sound just before it grows.
             for (int i = 0; i < 3; ++i)
                 fullStars_[i]->runAction(Sequence::create({DelayTime::create(0.42f * static_cast<float>(i + 1)),
                                                            CallFunc::create([] { play("Level_Star_SFX.mp3"); }),
                                                            EaseBackOut::create(ScaleTo::create(0.5f, 1.0f))}));
             play("View_Done_Particle.mp3");
             completeLevels_->runAction(EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)));
             completeReplay_->runAction(
                 Sequence::create({DelayTime::create(0.24f), EaseBackOut::create(ScaleTo::create(0.5f, 1.0f))}));
             // Touches return while the buttons are still growing, but Result_Button_Acts refuses
             // a button with a running action. The levels button therefore answers after about 0.5
             // s and replay after 0.24 + 0.5 = 0.74 s.
             touchListener_->setEnabled(true);
         })}));
}

void Setting_Panel::Open_GameOver_Popup()
{
    // Kept as a request only if the popup has not opened yet. When Board_Gone calls again with no
    // HUD popup left, this same line clears the flag.
    waitingGameOver_ = !gameOverOpen_ && Popup_Model::Any_Hud_Popup(this);
    if (waitingGameOver_) return;
    if (gameOverBoard_->getNumberOfRunningActions() > 0 || gameOverOpen_ || leaving_) return;
    Popup_Model::Show(this, Popup::Game_Over);
    touchListener_->setEnabled(false);
    // Separate from resultOpen_, which stands for the level-complete popup alone; onKeyReleased
    // has to test both.
    gameOverOpen_ = true;
    gameOverBoard_->stopAllActions();
    gameOverDimmer_->stopAllActions();
    play("PanelIn.mp3");
    gameOverBoard_->runAction(EaseBackOut::create(ScaleTo::create(0.5f, Item_Scale)));
    // Builds a fresh sequence for each button. The callback below copies this lambda, because it
    // runs after the method has returned.
    auto grow = [](float delay) {
        return Sequence::create({DelayTime::create(delay), CallFunc::create([] { play("Button_Press.mp3"); }),
                                 EaseBackOut::create(ScaleTo::create(0.5f, 1.0f))});
    };
    gameOverDimmer_->runAction(Sequence::create(
        {EaseBackOut::create(FadeTo::create(0.2f, 200)), DelayTime::create(0.3f), CallFunc::create([this, grow] {
             play("GameOver_SFX.mp3");
             gameOverLevels_->runAction(grow(0));
             gameOverReplay_->runAction(grow(0.24f));
             touchListener_->setEnabled(true);
         })}));
    BridgeClass::Hide_Icon_Ad();
    BridgeClass::Hide_Banner_Box_Ad();
}

// Run by the replay buttons: it leaves Selected_Level alone and resets the stories before
// Replace_Level is called.
void Setting_Panel::Replace_Next_Level()
{
    Restart_Stories();
    BridgeClass::Hide_Icon_Ad();
    BridgeClass::Hide_Box_Ad();
    Quorvex::removeRewardListener();
    Replace_Level(Ad_Place::Replay);
}

void Setting_Panel::Replace_LevelScreen()
{
    // Touches are switched off here too, because this method is public and need not be reached
    // through the result buttons.
    touchListener_->setEnabled(false);
    BridgeClass::Hide_Icon_Ad();
    BridgeClass::Hide_Box_Ad();
    Quorvex::removeRewardListener();
    float seconds = Full_Ad_Transition_Time(Ad_Place::Result_To_Levels, 1.0f);
    Leave_To(TransitionFade::create(seconds, Level_Select_Scene()));
}
