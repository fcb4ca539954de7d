/*
 * Runs the bathroom hub as a chain of steps whose progress is kept in sprite tags: -1 means not
 * done yet and 1 means done. A touch is matched against the washbasin, the curtain and the towel
 * in turn, and the tag set by one step opens the next. The two visits to other scenes run as
 * action sequences on the hub itself, while the towel step is driven by touch moves through
 * dragging_ and drying_. Drying_Done marks the plate, and View_Done reads the tags before it
 * finishes the level.
 */
#include "game/levels/morning/Day_Activity.h"

#include <algorithm>
#include <iterator>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/input/events.h"
#include "engine/media/skeleton_animation.h"
#include "engine/media/sprite.h"
#include "game/app/Effects.h"
#include "game/app/Globals.h"
#include "game/bridge/BridgeClass.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Setting_Panel.h"
#include "game/furniture/Thought_popup.h"
#include "game/kit/Rub_Sound.h"
#include "game/levels/morning/Bath_View.h"
#include "game/levels/morning/Washbasin_View.h"

using namespace tf;

Setting_Panel* DA_STN = nullptr;
Hand_Indication* DA_Hand = nullptr;
Thought_popup* DA_THINK = nullptr;

namespace {

// The water drops on the boy after his bath, in the boy's own space (before his 0.3 scale).
constexpr Vec2 kDropPoints[Day_Activity::kDropCount] = {
    {-8, 1435},  {1, 1014},   {-105, 766}, {126, 946}, {12, 764},   {97, 664},  {-133, 320},
    {140, 289},  {-241, 840}, {228, 792},  {-99, 1185}, {112, 1193}, {-147, 152},
};
// In the plate's space, not the screen's, because the towel is a child of the plate and travels
// with it.
constexpr Vec2 kTowelHome{414, 143};
// 12 drops give 92.4 and the 13th gives 100.1, so the bar fills on the last drop and not before.
// Change this together with kDropCount.
constexpr float kDropPercent = 7.7f;

// 0.2 s to 0.6 s, drawn once when a drop's dripping is built.
float Drip_Pause()
{
    return 0.2f + 0.4f * static_cast<float>(random32()) / 4294967295.0f;
}

// A drop runs down 60 units and fades, then starts again from its place.
Action* Dripping()
{
    // Both waits are drawn anew for each drop, so the drops do not fall in step.
    const float firstPause = Drip_Pause();
    const float pause = Drip_Pause();
    // The zero-length second group undoes the first: +60 cancels -60, and 0.85 is the scale that
    // Add_Drops gives. If the two moves did not match, a drop would creep away from its place with
    // every round. On screen the fall is 18 units, as the boy is scaled by 0.3.
    return Sequence::create(
        {DelayTime::create(firstPause),
         RepeatForever::create(Sequence::create(
             {Spawn::create({MoveBy::create(1, Vec2(0, -60)), ScaleTo::create(1, 0.2f), FadeOut::create(1)}),
              Spawn::create({MoveBy::create(0, Vec2(0, 60)), ScaleTo::create(0, 0.85f), FadeIn::create(0)}),
              DelayTime::create(pause)}))});
}

void Push(Scene* scene)
{
    Director::getInstance()->pushScene(TransitionFade::create(0.8f, scene));
}

} // namespace

Scene* Day_Activity::createScene()
{
    return Create_Scene<Day_Activity>();
}

bool Day_Activity::init()
{
    if (!Scene_Frame::init()) return false;
    // Back_From_Bath sets this flag and hides the banner again.
    SUB_VIEW_BANNER = false;
    Direction = 1;
    BridgeClass::Hide_Banner_Box_Ad();
    // Fills the three globals first, since Apply_Screen_Fit takes DA_STN and the hints go through
    // DA_Hand.
    Create_Hud_Trio(&DA_THINK, &DA_Hand, &DA_STN);
    Build_Bathroom();
    Register_Touch();
    Apply_Screen_Fit(DA_STN);
    Touch_Duration(1);
    scheduleOnce([this](float) { Enter_Effect(); }, 0.5f, "Enter_Effect");
    return true;
}

void Day_Activity::Build_Bathroom()
{
    // Everything here is added at depth 0, so the order of the addChild calls decides what covers
    // what: the boy comes after the curtain and stands in front of it.
    background_ = Sprite::create("DA_BG.png");
    background_->setPosition(568, 320);
    addChild(background_, 0);

    auto* bath = Sprite::create("DA_Bath.png");
    bath->setScale(Item_Scale);
    bath->setPosition(291, 362);
    addChild(bath, 0);

    washbasin_ = Sprite::create("DA_Washbasin.png");
    washbasin_->setScale(Item_Scale);
    washbasin_->setPosition(954, 323);
    addChild(washbasin_, 0);

    curtain_ = Sprite::create("DA_Curtain_1.png");
    curtain_->setScale(Item_Scale);
    curtain_->setPosition(254, 443);
    addChild(curtain_, 0);

    auto* bottle = Sprite::create("DA_Bottle.png");
    bottle->setScale(Item_Scale);
    bottle->setAnchorPoint(Vec2(0.5f, 0));
    bottle->setPosition(1040, 230);
    addChild(bottle, 0);

    boy_ = SkeletonAnimation::createWithJsonFile("Boy_Front.json", "Boy_Front.atlas", 1);
    boy_->setScale(0.3f);
    boy_->setPosition(435, 53);
    // Hidden until Back_From_Bath, which also sets the speed back to 1. The drops are his
    // children, so they stay hidden with him.
    boy_->setVisible(false);
    boy_->setTimeScale(2.5f);
    boy_->setAnimation(0, "Walking", true);
    Hide_Outfit_Slots(boy_);
    addChild(boy_, 0);
    Add_Drops();

    // Parked far off to the right; the first grab of the towel calls for it.
    progress_ = Create_Progress_Panel(Vec2(Max_Gap_WIDTH + 2100, 320));
    drying_.Attach(progress_.bar);

    plate_ = Sprite::create("TM_Plate.png");
    plate_->setScale(Item_Scale);
    plate_->setFlippedX(true);
    plate_->setVisible(false);
    // Waits beyond the left edge. Back_From_Bath moves it by +500, to x = 158 - Max_Gap_WIDTH, and
    // Drying_Done moves it back by the same amount, so the two distances must agree.
    plate_->setPosition(-342 - Max_Gap_WIDTH, 112);
    addChild(plate_, 0);
    towel_ = Sprite::create("DA_Towel_Thumb.png");
    towel_->setPosition(kTowelHome);
    plate_->addChild(towel_);
}

void Day_Activity::Add_Drops()
{
    for (int i = 0; i < kDropCount; ++i) {
        drops_[i] = Sprite::create("BTHV_Drop.png");
        drops_[i]->setScale(0.85f);
        drops_[i]->setPosition(kDropPoints[i]);
        drops_[i]->runAction(Dripping());
        boy_->addChild(drops_[i], 1);
    }
}

void Day_Activity::Enter_Effect()
{
    DA_Hand->TapEffect(washbasin_->getPosition() + Vec2(25, -25), 0, 0.5f, -1, -45);
}

// Washbasin first, then the curtain, then the towel until the boy is dry; nothing
// while a popup, the story bubble or one of the hub's own sequences runs.
bool Day_Activity::onTouchBegan(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    if (PopupOpen || Introduction || Any_Running({this})) return true;
    const Vec2 platePoint = plate_->convertTouchToNodeSpace(touch);

    if (washbasin_->getBoundingBox().containsPoint(touchPoint_) && !Any_Running({washbasin_}) &&
        washbasin_->getTag() == -1) {
        Washbasin_Click();
    } else if (curtain_->getBoundingBox().containsPoint(touchPoint_) && !Any_Running({curtain_}) &&
               curtain_->getTag() == -1 && washbasin_->getTag() == 1) {
        Bath_Click();
    } else if (towel_->getBoundingBox().containsPoint(platePoint) && !Any_Running({towel_}) &&
               curtain_->getTag() == 1 && towel_->isVisible() && plate_->getTag() != 1) {
        Hide_All_Hints(DA_Hand);
        Play("Button_Press.mp3");
        towel_->setPosition(platePoint);
        towel_->setTexture("DA_Towel_Use.png");
        dragging_ = true;
        // The towel's tag only records the first grab. Later grabs must not call
        // Progress_Entry_Exit again, because Drying_Done makes the same call at the end.
        if (towel_->getTag() == -1) {
            Progress_Entry_Exit();
            towel_->setTag(1);
        }
    }
    return true;
}

void Day_Activity::onTouchMoved(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    if (!dragging_) return;
    towel_->setPosition(plate_->convertTouchToNodeSpace(touch));
    Towel_Action();
}

// Lifting the finger sends the towel home; the drops already dried stay dry.
void Day_Activity::onTouchEnded(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    if (!dragging_) return;
    background_->stopAllActions();
    SimpleAudioEngine::getInstance()->stopEffect(rubSound_);
    // A running glide also keeps onTouchBegan from taking the towel, so it cannot be grabbed
    // before its thumb picture is back.
    towel_->runAction(Sequence::create({MoveTo::create(0.2f, kTowelHome), CallFunc::create([this] {
                                            towel_->setTexture("DA_Towel_Thumb.png");
                                            Show_Towel_Hint();
                                        })}));
    dragging_ = false;
}

// The tooth brushing is pushed; when it pops, the hint moves to the curtain.
void Day_Activity::Washbasin_Click()
{
    Hide_All_Hints(DA_Hand);
    Play("Button_Press.mp3");
    // Set before the push, so the washbasin cannot be started twice and the curtain answers once
    // the hub is back.
    washbasin_->setTag(1);
    // The 1 s wait after the push outlasts the 0.8 s fade in Push, so the particles and the hint
    // cannot start while the hub is still fading out.
    runAction(Sequence::create({
        DelayTime::create(0.3f),
        CallFunc::create([] { Push(Washbasin_View::createScene()); }),
        DelayTime::create(1),
        CallFunc::create([this] {
            Particle(this, washbasin_->getPosition(), 0, false, 1);
            DA_Hand->TapEffect(curtain_->getPosition(), 2, 0.5f, -1, -45);
        }),
    }));
}

// The curtain opens and the bath is pushed; when it pops, the towel step begins.
void Day_Activity::Bath_Click()
{
    Hide_All_Hints(DA_Hand);
    Play("Button_Press.mp3");
    curtain_->setTag(1);
    Play("open_curtain.mp3");
    Frame_Animation_WO_SOUND(curtain_, 0, 2, 10, "DA_Curtain_", 1, 0.12f);
    // The closing 5 s delay does no work of its own: it keeps an action running on the hub, so
    // onTouchBegan ignores touches while the boy cheers and the plate slides in.
    runAction(Sequence::create({
        DelayTime::create(1),
        CallFunc::create([] { Push(Bath_View::createScene()); }),
        DelayTime::create(1),
        CallFunc::create([this] { Back_From_Bath(); }),
        DelayTime::create(5),
    }));
}

void Day_Activity::Back_From_Bath()
{
    SUB_VIEW_BANNER = false;
    BridgeClass::Hide_Banner_Box_Ad();
    Play("open_curtain.mp3");
    Reverse_Frame_Animation(curtain_, 0, 2, 10, "DA_Curtain_", 1, 0.12f);
    Particle(this, Vec2(320, 417), 0, false, 1);
    boy_->setVisible(true);
    Play("WV_Boy_Happy.mp3");
    boy_->setTimeScale(1);
    boy_->setAnimation(0, "Happy", false);
    boy_->addAnimation(0, "Idle", true);
    Play("PanelIn.mp3");
    plate_->setVisible(true);
    plate_->runAction(MoveBy::create(1, Vec2(500, 0)));
    Show_Towel_Hint();
}

// The towel's glide starts on the towel, which hugs the screen's left edge with its plate, and
// ends over the boy; once no drop is left to dry there, it ends on the first wet drop, so that
// copying the hand dries them all.
void Day_Activity::Show_Towel_Hint()
{
    constexpr int kTurn = -45;
    constexpr float kScale = 0.5f;
    const Vec2 tip = DA_Hand->Fingertip_Offset(kTurn, kScale);
    Vec2 end(470, 290);
    // The first wet drop in array order, or the end when all are dry; that is why it is compared
    // with the end before it is used.
    const auto wet = std::find_if(std::begin(drops_), std::end(drops_), [](const Sprite* d) { return d->getTag() == -1; });
    const bool reaches = std::any_of(std::begin(drops_), std::end(drops_), [&](const Sprite* d) {
        return d->getTag() == -1 && Drop_Area(d).containsPoint(end + tip);
    });
    // The hand's position is not its fingertip, so the tip offset is taken off to land the
    // fingertip on the drop's centre.
    if (!reaches && wet != std::end(drops_)) end = Drop_Area(*wet).center() - tip;
    DA_Hand->OneWayMove(Vec2(250 - Max_Gap_WIDTH, 105), end, kTurn, 2, kScale, -1);
}

// Where a drop can be dried: its unscaled picture, centred where the drop is now.
Rect Day_Activity::Drop_Area(const Sprite* drop) const
{
    // Goes from the boy's space through the world to the hub's, the space touchPoint_ is compared
    // in. For example, the drop at (1, 1014) starts near (435.3, 357.2): 435 + 0.3 and 53 + 304.2.
    // The full picture size is used because the drop shows at only 0.85 * 0.3 = 0.255 of it and
    // shrinks further as it falls.
    const Vec2 centre = convertToNodeSpace(boy_->convertToWorldSpace(drop->getPosition()));
    const Size size = drop->getContentSize();
    return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
}

// One drag step of the towel: at most one drop per 0.1 s, each drop once; 13 drops of 7.7 fill the bar.
void Day_Activity::Towel_Action()
{
    // No drop is looked for while the bar is still moving from the last one, which sets the pace
    // of the drying.
    if (drying_.barMoving()) return;
    Sprite* found = nullptr;
    for (Sprite* drop : drops_) {
        if (Drop_Area(drop).containsPoint(touchPoint_) && drop->getTag() == -1) {
            found = drop;
            break;
        }
    }
    if (!found) return;
    // The handle is passed in and stored again, so that onTouchEnded and Drying_Done can stop the
    // sound that is playing.
    rubSound_ = Rub_Sound(background_, "New_towel RUB.mp3", 0.79f, rubSound_);
    // Hiding a drop does not remove its area; the tag is what keeps it from being found and
    // counted again.
    found->setTag(1);
    found->stopAllActions();
    found->setVisible(false);
    if (drying_.Earn(kDropPercent, 0.1f)) Drying_Done();
}

void Day_Activity::Drying_Done()
{
    // The tag blocks a new grab, and clearing dragging_ makes onTouchEnded return early. Otherwise
    // lifting the finger would start a second glide home and bring the hint back.
    plate_->setTag(1);
    dragging_ = false;
    background_->stopAllActions();
    SimpleAudioEngine::getInstance()->stopEffect(rubSound_);
    // Three timelines start together: the towel is home at 0.5 s and the boy cheers at 1 s, the
    // plate leaves from 2 s to 3 s, and View_Done comes at 5 s, after both have ended.
    towel_->runAction(Sequence::create({
        MoveTo::create(0.5f, kTowelHome),
        CallFunc::create([this] {
            towel_->setTexture("DA_Towel_Thumb.png");
            Progress_Entry_Exit();
        }),
        DelayTime::create(0.5f),
        CallFunc::create([this] {
            Particle(this, Vec2(431, 302), 0, false, 2);
            Play("WV_Boy_Happy.mp3");
            boy_->setAnimation(0, "Happy", false);
            boy_->addAnimation(0, "Idle", true);
        }),
    }));
    plate_->runAction(Sequence::create({DelayTime::create(2), CallFunc::create([] { Play("PanelOut.mp3"); }),
                                        MoveBy::create(1, Vec2(-500, 0)), Hide::create()}));
    scheduleOnce([this](float) { View_Done(); }, 5, "View_Done");
}

void Day_Activity::Progress_Entry_Exit()
{
    // The class name is needed, as this method hides the base one of the same name.
    Scene_Frame::Progress_Entry_Exit(progress_, true);
}

// Level 1 is complete once both the teeth and the drying are done.
void Day_Activity::View_Done()
{
    if (washbasin_->getTag() != 1 || plate_->getTag() != 1) return;
    Finish_Level(DA_STN);
}
