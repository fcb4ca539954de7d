/*
 * Runs a popup from opening to its answer. Init_Modal builds the hidden nodes and listeners and
 * must come first; Open_Modal enters the popup in Popup_Model, which is what isOpen reads, and
 * starts the growth. Dismiss and Answer both end in Close, whose last action hides the popup,
 * leaves the model and reports the result. Touches and close requests act only while isSettled
 * holds.
 */
#include "game/furniture/Modal_Popup.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/media/sprite.h"
#include "game/app/Globals.h"

using namespace tf;

namespace {
constexpr float kGrowSeconds = 0.4f;
constexpr float kShrinkSeconds = 0.3f;
constexpr int kDim = 200;
} // namespace

// The model keeps raw owner pointers and looks up their scenes later, so a destroyed popup must
// not stay listed.
Modal_Popup::~Modal_Popup() { Popup_Model::Forget(this); }

bool Modal_Popup::Init_Modal(Popup kind, const char* boardPicture, Vec2 closeOnBoard)
{
    if (!Layer::init()) return false;
    kind_ = kind;
    setVisible(false);

    dimmer_ = Sprite::create("Black_Screen.png");
    dimmer_->setPosition(568, 320);
    dimmer_->setScale(2.0f);
    dimmer_->setOpacity(0);
    addChild(dimmer_);

    board_ = Sprite::create(boardPicture);
    board_->setPosition(568, 320);
    board_->setScale(0);
    addChild(board_);

    close_ = Sprite::create("BT_CLOSE.png");
    close_->setPosition(closeOnBoard);
    board_->addChild(close_);

    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode key, Event*) {
        if (key == KeyCode::Back && isOpen()) Dismiss();
    };
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

bool Modal_Popup::isSettled() const
{
    return isOpen() && !closing_ && board_->getNumberOfRunningActions() == 0 &&
           dimmer_->getNumberOfRunningActions() == 0 && board_->getScaleX() > 0;
}

void Modal_Popup::Open_Modal(std::function<void(bool answered)> answer)
{
    // A second call while open is dropped together with its answer function; the first one stays
    // in place.
    if (isOpen()) return;
    answer_ = std::move(answer);
    closing_ = false;
    Popup_Model::Show(this, kind_);
    setVisible(true);
    SimpleAudioEngine::getInstance()->playEffect("PanelIn.mp3");
    board_->stopAllActions();
    dimmer_->stopAllActions();
    board_->setScale(0);
    board_->runAction(EaseBackOut::create(ScaleTo::create(kGrowSeconds, Item_Scale)));
    dimmer_->runAction(FadeTo::create(kGrowSeconds, kDim));
}

void Modal_Popup::Dismiss() { Close(false); }

void Modal_Popup::Answer() { Close(true); }

void Modal_Popup::Close(bool answered)
{
    // closing_ is set just below, so a second request during the shrink stops here and the answer
    // is called once.
    if (!isSettled()) return;
    closing_ = true;
    SimpleAudioEngine::getInstance()->playEffect("PanelOut.mp3");
    board_->runAction(EaseBackIn::create(ScaleTo::create(kShrinkSeconds, 0)));
    dimmer_->runAction(Sequence::create({FadeTo::create(kShrinkSeconds, 0), CallFunc::create([this, answered] {
                                             closing_ = false;
                                             setVisible(false);
                                             Popup_Model::Hide(this, kind_);
                                             // The answer is moved out and the popup already left
                                             // the model, so the answer function may call
                                             // Open_Modal on this same popup: it is not refused as
                                             // open, and its new answer is not wiped afterwards.
                                             std::function<void(bool)> answer = std::move(answer_);
                                             answer_ = nullptr;
                                             if (answer) answer(answered);
                                         })}));
}

bool Modal_Popup::onTouchBegan(Touch* touch)
{
    if (!isOpen()) return false;
    if (!isSettled()) return true;
    // The close button is a child of the board, so its box is in board space; converting the touch
    // there also undoes the board's scale.
    const Vec2 onBoard = board_->convertToNodeSpace(Director::getInstance()->convertToGL(touch->getLocationInView()));
    if (close_->getBoundingBox().containsPoint(onBoard)) {
        SimpleAudioEngine::getInstance()->playEffect("Button_Press.mp3");
        Dismiss();
    } else {
        Board_Touched(onBoard);
    }
    return true;
}
