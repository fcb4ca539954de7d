/*
 * Moves one thing at a time with a shared in-hand sprite. Pick stores the thing, Move follows the
 * finger, and Drop clears it and reports whether the scene must place it; thing_ being null makes
 * Move and Drop do nothing.
 */
#include "game/kit/Drag_To_Target.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/media/sprite.h"
#include "game/app/Globals.h"
#include "game/furniture/Scene_Frame.h"
#include "game/furniture/Setting_Panel.h"

using namespace tf;

// Both sequences last the same time, so the thing reappears just as the moving picture vanishes.
void Put_Back(Sprite* inHand, Sprite* home, float seconds)
{
    inHand->runAction(Sequence::create({MoveTo::create(seconds, home->getPosition()), Hide::create()}));
    home->runAction(Sequence::create({DelayTime::create(seconds), Show::create()}));
}

void Drag_To_Target::Set_Up(Sprite* inHand, Hand_Indication* const* hand, Setting_Panel* const* stn,
                            float returnSeconds, Vec2 holdOffset)
{
    inHand_ = inHand;
    // These are addresses of the owner's pointers, read at each use, so the hand and the panel may
    // be created or replaced after Set_Up.
    hand_ = hand;
    stn_ = stn;
    returnSeconds_ = returnSeconds;
    holdOffset_ = holdOffset;
}

void Drag_To_Target::Pick(Sprite* thing, const std::string& picture, Vec2 point)
{
    Scene_Frame::Hide_All_Hints(hand_ ? *hand_ : nullptr);
    SimpleAudioEngine::getInstance()->playEffect("Button_Press.mp3");
    if (stn_ && *stn_) (*stn_)->Hide_All_Btn();
    thing_ = thing;
    thing->setVisible(false);
    Scene_Frame::Show_In_Use(inHand_, picture, point, {0.5f, 0}, Item_Scale);
}

void Drag_To_Target::Move(Vec2 point)
{
    if (thing_) inHand_->setPosition(point + holdOffset_);
}

bool Drag_To_Target::Drop(const Rect& zone, bool accepted, const char* missSound)
{
    Sprite* thing = thing_;
    if (!thing) return false;
    thing_ = nullptr;
    if (stn_ && *stn_) (*stn_)->Show_All_Btn();
    // On success the thing itself stays hidden; showing or placing it is left to the caller.
    if (accepted && inHand_->getBoundingBox().intersectsRect(zone)) {
        inHand_->setVisible(false);
        return true;
    }
    if (missSound) SimpleAudioEngine::getInstance()->playEffect(missSound);
    Put_Back(inHand_, thing, returnSeconds_);
    return false;
}
