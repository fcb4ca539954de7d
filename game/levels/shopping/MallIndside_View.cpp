/*
 * Takes the boy through the mall with a single tap in the middle. Enter_Effect walks him in and
 * then calls for the first step, the tap starts Ride_Escalator, and the end of that ride calls for
 * the second step, which leaves for the shop. step_ goes from -1 to 0 to 1 on the way, and the tap
 * is accepted at 0 only. The depth effect comes from the stair pictures, which lie partly behind
 * and partly in front of him.
 */
#include "game/levels/shopping/MallIndside_View.h"

#include <vector>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/media/progress_timer.h"
#include "engine/media/skeleton_animation.h"
#include "engine/media/sprite.h"
#include "game/app/Effects.h"
#include "game/app/Globals.h"
#include "game/bridge/BridgeClass.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Setting_Panel.h"
#include "game/levels/shopping/Figure_Box.h"
#include "game/levels/shopping/Shopping_View.h"

using namespace tf;

Setting_Panel* MIV_STN = nullptr;
Hand_Indication* MIV_Hand = nullptr;
Thought_popup* MIV_THINK = nullptr;

namespace {

constexpr Vec2 kCentre{568, 320};
// The escalator's two pictures swap for as long as anyone stays in the mall.
constexpr unsigned kEscalatorTurns = 100000;
// Up the escalator, leg by leg: where to and in how long.
struct Leg {
    Vec2 to;
    float seconds;
};
// The first leg is a short step from the foot at (443, 135) onto the stairs, and the other three
// follow the slope. Together they take 1 + 2 + 2 + 2 = 7 s.
constexpr Leg kRide[] = {{{502, 144}, 1}, {{614, 258}, 2}, {{722, 363}, 2}, {{808, 421}, 2}};

} // namespace

Scene* MallIndside_View::createScene()
{
    return Create_Scene<MallIndside_View>();
}

bool MallIndside_View::init()
{
    if (!Scene_Frame::init()) return false;
    Create_Hud_Trio(&MIV_THINK, &MIV_Hand, &MIV_STN);
    const std::pair<const char*, int> pictures[] = {{"MIV_BG.png", 0}, {"MIV_Stair_Back.png", 1}};
    for (const auto& [picture, z] : pictures) {
        Sprite* sprite = Sprite::create(picture);
        sprite->setPosition(kCentre);
        addChild(sprite, z);
    }
    Sprite* steps = Sprite::create("MIV_Stair_1.png");
    steps->setPosition(kCentre);
    addChild(steps, 1);
    Frame_Animation_WO_SOUND(steps, 0, 1, 2, "MIV_Stair_", kEscalatorTurns, 0.2f);

    boy_ = SkeletonAnimation::createWithJsonFile("Boy_Side.json", "Boy_Side.atlas");
    // Starts left of the screen; the walk-in adds 1000, so he stops at x 443.
    boy_->setPosition(-557, 135);
    boy_->setScale(Item_Scale - 0.5f);
    Show_Default_Outfit(boy_);
    boy_->setAnimation(0, "Walking_Happy", true);
    addChild(boy_, 1);

    // The steps, the boy and this picture share z 1, so the order in which they are added decides
    // what covers what. Added after the boy, this one hides the part of him that is behind it.
    Sprite* front = Sprite::create("MIV_Stair_Up.png");
    front->setPosition(kCentre);
    addChild(front, 1);

    progress_ = Create_Progress_Panel(Vec2(Max_Gap_WIDTH + 1620, 568));
    progress_.back->setRotation(90);
    inUse_ = Create_In_Use_Sprite();
    Direction = 2;
    SUB_VIEW_BANNER = true;
    Register_Touch();
    Apply_Screen_Fit(MIV_STN);
    return true;
}

void MallIndside_View::Reset_Boy(const char* clip)
{
    // The setup pose also resets what the figure's slots show, so the outfit has to be put back
    // after it and before the new clip.
    boy_->clearTracks();
    boy_->setToSetupPose();
    Show_Default_Outfit(boy_);
    boy_->setAnimation(0, clip, true);
}

void MallIndside_View::Enter_Effect()
{
    BridgeClass::Show_Top_Banner_Ad();
    walkSound_ = SimpleAudioEngine::getInstance()->playEffect("Ch_Walk.mp3", true);
    boy_->runAction(Sequence::create({MoveBy::create(10, Vec2(1000, 0)), CallFunc::create([this] {
                                          SimpleAudioEngine::getInstance()->stopEffect(walkSound_);
                                          Reset_Boy("Idle");
                                          scheduleOnce([this](float) { Tool_Entry_Exit(); }, 1, "Tool_Entry_Exit");
                                      })}));
}

void MallIndside_View::Tool_Entry_Exit()
{
    // The call made at -1 shows the hint and the call made at 0 leaves the mall; a later call
    // would do nothing but count on.
    const int was = step_++;
    if (was == -1) scheduleOnce([this](float) { Tool_Indication(); }, 0, "Tool_Indication");
    if (was == 0) scheduleOnce([this](float) { View_Done(); }, 0.51f, "View_Done");
}

void MallIndside_View::Tool_Indication()
{
    Hide_All_Hints(MIV_Hand);
    if (step_ != 0) return;
    // The hand points down onto the top of the boy's head, where its fingertip touches him.
    const Rect box = Figure_Box(boy_);
    MIV_Hand->TapEffect(Vec2(boy_->getPositionX(), box.getMaxY()), 0, 0.5f, -1, 180);
}

bool MallIndside_View::onTouchBegan(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    if (PopupOpen || Introduction || Any_Running({inUse_, progress_.bar, progress_.back})) return true;
    // step_ stays at 0 during the whole ride, 7 s up and 5 s along the upper floor, so it is the
    // tag that stops a second tap from starting another ride.
    if (step_ != 0 || boy_->getTag() != -1 || !Figure_Box(boy_).containsPoint(touchPoint_)) return true;
    Hide_All_Hints(MIV_Hand);
    SimpleAudioEngine::getInstance()->playEffect("Button_Press.mp3");
    boy_->setTag(1);
    Ride_Escalator();
    return true;
}

void MallIndside_View::onTouchMoved(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
}

void MallIndside_View::onTouchEnded(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
}

// Up the escalator, then behind it, turned round, along the upper floor to the left.
void MallIndside_View::Ride_Escalator()
{
    std::vector<FiniteTimeAction*> ride;
    for (const Leg& leg : kRide) ride.push_back(MoveTo::create(leg.seconds, leg.to));
    ride.push_back(CallFunc::create([this] {
        // At z 0 he passes behind the stair pictures, which are at z 1. The negative x scale keeps
        // his size, 0.1 with Item_Scale at 0.6, and turns him to the left for the walk from x 808
        // to 113.
        boy_->setLocalZOrder(0);
        boy_->setScaleX(-0.1f);
        boy_->clearTracks();
        boy_->setToSetupPose();
        Show_Default_Outfit(boy_);
        walkSound_ = SimpleAudioEngine::getInstance()->playEffect("Ch_Walk.mp3", true);
        boy_->setAnimation(0, "Walking_Happy", true);
    }));
    ride.push_back(MoveTo::create(5, Vec2(113, 416)));
    ride.push_back(CallFunc::create([this] {
        SimpleAudioEngine::getInstance()->stopEffect(walkSound_);
        Appriciation();
        Particle(this, Vec2(91, 520), 0.1f, false, 2);
        Reset_Boy("Idle");
        scheduleOnce([this](float) { Tool_Entry_Exit(); }, 0.52f, "Tool_Entry_Exit");
    }));
    boy_->runAction(Sequence::create(ride));
}

// The mall gives way to the shop; the street stays below on the stack.
void MallIndside_View::View_Done()
{
    SUB_VIEW_BANNER = false;
    BridgeClass::Hide_Banner_Box_Ad();
    // replaceScene drops the mall from the stack, so that popping the shop leads straight back to
    // the scene that pushed the mall.
    Finish_And_Leave(MIV_STN, 2, [] {
        Director::getInstance()->replaceScene(TransitionFade::create(0.5f, Shopping_View::createScene()));
    });
}
