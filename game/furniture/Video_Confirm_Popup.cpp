/*
 * Asks the player to confirm a rewarded video and reports the answer through one of two callbacks.
 * Open fills the board, checks readiness and hands Open_Modal a closing function; a tap on the
 * working watch button reaches Board_Touched, which answers yes. Check_Ready keeps ready_ and the
 * button's look in step.
 */
#include "game/furniture/Video_Confirm_Popup.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/media/label.h"
#include "engine/media/sprite.h"
#include "game/app/Ad_Policy.h"
#include "game/bridge/Quorvex.h"

using namespace tf;

namespace {
const char* const kReadyKey = "Check_Ready";
const Vec2 kPicturePlace{330, 330};
const Vec2 kCaptionPlace{330, 150};
const Vec2 kWatchPlace{680, 250};
const Vec2 kClosePlace{860, 520};
} // namespace

Video_Confirm_Popup* Video_Confirm_Popup::create() { return createInitialized<Video_Confirm_Popup>(); }

bool Video_Confirm_Popup::init()
{
    if (!Init_Modal(Popup::Video_Confirm, "Video_Confirm_Board.png", kClosePlace)) return false;
    picture_ = Sprite::create();
    picture_->setPosition(kPicturePlace);
    board()->addChild(picture_);
    caption_ = Label::createWithTTF("", "Marker Felt.ttf", 64);
    caption_->setTextColor(Color4B(150, 75, 0, 255));
    caption_->setPosition(kCaptionPlace);
    board()->addChild(caption_);
    watch_ = Sprite::create("Video_Confirm_Watch.png");
    watch_->setPosition(kWatchPlace);
    board()->addChild(watch_);
    return true;
}

void Video_Confirm_Popup::Open(const std::string& picture, float scale, const std::string& caption,
                               std::function<void()> watch, std::function<void()> cancel)
{
    // A second call while open is dropped, so the first caller's callbacks stay in force.
    if (isOpen()) return;
    picture_->setTexture(picture);
    picture_->setScale(scale);
    caption_->setString(caption);
    // The repeating check first fires after half a second; without this call the button would
    // start with the state of the previous opening.
    Check_Ready();
    schedule([this](float) { Check_Ready(); }, kReadyCheckSeconds, kReadyKey);
    Open_Modal([this, watch = std::move(watch), cancel = std::move(cancel)](bool answered) {
        // The repeating check ends before either callback runs, whichever way the popup closed.
        unschedule(kReadyKey);
        if (answered && watch) watch();
        if (!answered && cancel) cancel();
    });
}

void Video_Confirm_Popup::Check_Ready()
{
    ready_ = Ad_Allowed(Ad_Place::Rewarded_Video) && Quorvex::isRewardVideoLoaded();
    watch_->setColor(ready_ ? Color3B(255, 255, 255) : Color3B(130, 130, 130));
    watch_->setOpacity(ready_ ? 255 : 150);
}

void Video_Confirm_Popup::Board_Touched(Vec2 onBoard)
{
    // Relies on the last check, so readiness can be about half a second old here.
    if (!ready_ || !watch_->getBoundingBox().containsPoint(onBoard)) return;
    SimpleAudioEngine::getInstance()->playEffect("Button_Press.mp3");
    Answer();
}
