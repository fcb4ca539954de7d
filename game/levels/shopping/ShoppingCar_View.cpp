/*
 * Runs a drive in two halves with a stop at the mall between them. step_ starts at -1 and each
 * call of Tool_Entry_Exit moves it on: door, boy, drive, door again, mall, and the drive to the
 * end. Taps and walks reach that call through Schedule_Step, and so do the callbacks given to
 * drive_. The boy is two skeletons, front and side, of which one is normally hidden while the
 * other acts, so their end points have to agree. The mall is pushed as a scene of its own, and
 * Mall_Sequence goes on with the story afterwards.
 */
#include "game/levels/shopping/ShoppingCar_View.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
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
#include "game/kit/Drifting_Clouds.h"
#include "game/kit/Story_Reprise.h"
#include "game/levels/shopping/MallIndside_View.h"

using namespace tf;

Setting_Panel* SCV_STN = nullptr;
Hand_Indication* SCV_Hand = nullptr;
Thought_popup* SCV_THINK = nullptr;

namespace {

constexpr float kStreetSpacing = 1130;
constexpr int kStreetPictures = 8;
constexpr int kMallPicture = 3;
// Street x at which the drive calls Arrive_At_Mall. The mall picture is centred at 420 + 3 * 1130
// = 3810, so it then stands at 3810 - 3300 = 510 on the scene; a change to kMallPicture or
// kStreetSpacing needs a new value here.
constexpr float kMallStop = -3300;
// Five spacings of 1130. Of the eight pictures, number 5 then stands at 420 and two more lie to
// its right.
constexpr float kStreetEnd = -5650;
constexpr Vec2 kDoorHint{249, 231};
constexpr Vec2 kSideBoyAtMall{581, 112};
constexpr Vec2 kFrontBoyAtCar{585, 112};
constexpr float kWheelScale = 0.55f;

const Cloud_Sky kSky{
    "Balloon_Cloud.png",
    {{1500, 0.8f, false, 6}, {1500, 0.45f, true, 12}, {1500, 0.65f, false, 18}},
    170, 400, 600, -1000, false, 25, 5, false,
};

// A picture in the car's own space.
struct Car_Part {
    const char* picture;
    Vec2 position;
    int zOrder;
    float scale;
    int opacity;
};

SimpleAudioEngine* Audio()
{
    return SimpleAudioEngine::getInstance();
}

} // namespace

Scene* ShoppingCar_View::createScene()
{
    return Create_Scene<ShoppingCar_View>();
}

bool ShoppingCar_View::init()
{
    if (!Scene_Frame::init()) return false;
    Create_Hud_Trio(&SCV_THINK, &SCV_Hand, &SCV_STN);
    Build_Sky();
    Build_Street();
    Build_Car();
    Build_Boys();
    progress_ = Create_Progress_Panel(Vec2(Max_Gap_WIDTH + 1620, 568));
    progress_.back->setRotation(90);
    inUse_ = Create_In_Use_Sprite();
    Direction = 1;
    SUB_VIEW_BANNER = true;
    Register_Touch();
    Apply_Screen_Fit(SCV_STN);
    scheduleUpdate();
    return true;
}

void ShoppingCar_View::Build_Sky()
{
    for (float x : {420.0f, 1550.0f, 2680.0f}) {
        Sprite* sky = Sprite::create("CV_BG1.png");
        sky->setPosition(x, 320);
        addChild(sky, 0);
    }
    Drifting_Clouds(this, kSky);
}

void ShoppingCar_View::Build_Street()
{
    street_ = Node::create();
    addChild(street_, 0);
    for (int i = 0; i < kStreetPictures; ++i) {
        const char* picture = i == 0 ? "CV_BG2.png" : i == kMallPicture ? "CV_BG4.png" : "CV_BG3.png";
        Sprite* part = Sprite::create(picture);
        part->setPosition(420 + kStreetSpacing * static_cast<float>(i), 320);
        street_->addChild(part, 0);
    }
}

// The car keeps tyre 1 and head light 5 with no sticker, whatever the garage made of it.
void ShoppingCar_View::Build_Car()
{
    car_ = Sprite::create(formatString("GRG_MainCar_%d.png", CAR_INDEX));
    car_->setAnchorPoint(Vec2(0.5f, 0));
    car_->setPosition(-752, 134);
    car_->setScale(Item_Scale - 0.3f);
    addChild(car_, 0);

    const Car_Part parts[] = {
        {"GRG_CarShadow.png", {783.9f, 23.04f}, -1, 1, 255},
        {"CV_Tyre_1_1.png", {249.71f, 46.93f}, 1, kWheelScale, 0},
        {"CV_Tyre_1_1.png", {1248, 46}, 1, kWheelScale, 0},
        {"GRG_Light_5.png", {1440, 175}, 1, 1, 255},
        {"GRG_Full_Glass.png", {1060.38f, 366.94f}, 1, 1, 255},
    };
    for (const Car_Part& part : parts) {
        Sprite* sprite = Sprite::create(part.picture);
        sprite->setPosition(part.position);
        sprite->setScale(part.scale);
        sprite->setOpacity(static_cast<uint8_t>(part.opacity));
        car_->addChild(sprite, part.zOrder);
    }
    std::vector<Node*> wheels;
    for (Vec2 at : {Vec2(249.71f, 46.93f), Vec2(1248, 46)}) {
        Sprite* wheel = Sprite::create("CV_Tyre_1.png");
        wheel->setPosition(at);
        wheel->setScale(kWheelScale);
        car_->addChild(wheel, 1);
        wheels.push_back(wheel);
    }
    door_ = Sprite::create(formatString("CV_Door_Open_%d.png", CAR_INDEX));
    door_->setPosition(837, 197);
    door_->setVisible(false);
    car_->addChild(door_, 1);
    const std::pair<const char*, Vec2> painted[] = {
        {"GRG_Car_%d_Bonet_1.png", {1364, 332}},
        {"GRG_Tank_%d_1.png", {151.57f, 252.59f}},
    };
    for (const auto& [pattern, at] : painted) {
        Sprite* sprite = Sprite::create(formatString(pattern, CAR_INDEX));
        sprite->setPosition(at);
        car_->addChild(sprite, 1);
    }

    // Needs street_, car_ and the wheels, so Build_Street has to run before Build_Car. The last
    // callback, at the end of the street, takes step 4 to the engine stop and View_Done.
    drive_.Set_Up(street_, car_, wheels, {{kMallStop, [this] { Arrive_At_Mall(); }}}, kStreetEnd,
                  [this] { Schedule_Step(0.51f); });
    drive_.Turn_Wheels();
}

void ShoppingCar_View::Build_Boys()
{
    frontBoy_ = SkeletonAnimation::createWithJsonFile("Boy_Front.json", "Boy_Front.atlas");
    frontBoy_->setPosition(321, 286);
    frontBoy_->setScale(Item_Scale - 0.55f);
    frontBoy_->setVisible(false);
    frontBoy_->setAnimation(0, "New_Walking", true);
    addChild(frontBoy_, 0);
    Enter_All_Slot_Maintain();

    sideBoy_ = SkeletonAnimation::createWithJsonFile("Boy_Side.json", "Boy_Side.atlas");
    sideBoy_->setPosition(318, 193);
    sideBoy_->setScale(Item_Scale - 0.52f);
    sideBoy_->setVisible(false);
    Show_Default_Outfit(sideBoy_);
    sideBoy_->setAnimation(0, "Walking_Happy", true);
    addChild(sideBoy_, 0);
}

void ShoppingCar_View::Enter_All_Slot_Maintain()
{
    Show_Default_Outfit(frontBoy_);
}

// Drops the running clip and every change it made to the pose. The setup pose resets the slots as
// well, so the outfit is put on again before a clip starts. A null clip leaves him standing in the
// setup pose, for a caller that picks the clip itself.
void ShoppingCar_View::Reset_Front_Boy(const char* clip, bool loop)
{
    frontBoy_->clearTracks();
    frontBoy_->setToSetupPose();
    Enter_All_Slot_Maintain();
    if (clip) frontBoy_->setAnimation(0, clip, loop);
}

// The boy walks out of the house towards the viewer, then along the pavement, and the car drives in.
void ShoppingCar_View::Enter_Effect()
{
    BridgeClass::Show_Top_Banner_Ad();
    walkSound_ = Audio()->playEffect("Ch_Walk.mp3", true);
    // The front boy walks for 3 s, then the side boy is shown from 3 to 6 s while the front one is
    // hidden, and at 6 s the front one reappears at (585, 189), beside the side boy's last point.
    // The two sequences are tied by these durations alone, so they must be changed together.
    frontBoy_->runAction(Sequence::create({
        Show::create(),
        Spawn::create({MoveTo::create(3, Vec2(321, 196)), ScaleTo::create(3, Item_Scale - 0.5f)}),
        Hide::create(),
        DelayTime::create(3),
        Place::create(Vec2(585, 189)),
        CallFunc::create([this] {
            frontBoy_->setVisible(true);
            // Clears the walking clip that has been looping since Build_Boys; Random_Animation,
            // called just after, chooses the new one.
            Reset_Front_Boy(nullptr, false);
            Audio()->stopEffect(walkSound_);
            Random_Animation();
        }),
    }));
    sideBoy_->runAction(Sequence::create({
        DelayTime::create(3),
        Show::create(),
        MoveTo::create(3, Vec2(584, 193)),
        Hide::create(),
        DelayTime::create(1),
        CallFunc::create([this] {
            drive_.Stop_Wheels();
            drive_.Engine_On();
            // Brings the car from x -752 to 248, where the door hint and the boarding points
            // expect it. The first step follows half a second after it stops.
            car_->runAction(Sequence::create({MoveBy::create(3, Vec2(1000, 0)), CallFunc::create([this] {
                                                  drive_.Engine_Off();
                                                  Schedule_Step(0.5f);
                                              })}));
        }),
    }));
}

// Each finished event calls this once. Tool_Entry_Exit does not know who called it and simply
// moves on by one, so a second call for the same event would skip a step.
void ShoppingCar_View::Schedule_Step(float delay)
{
    scheduleOnce([this](float) { Tool_Entry_Exit(); }, delay, "Tool_Entry_Exit");
}

void ShoppingCar_View::Tool_Entry_Exit()
{
    // was picks the action, while step_ already holds the new value that Tool_Indication, update
    // and onTouchBegan go by. For example, the call made at 2, after the car stops at the mall,
    // leaves step_ at 3 and hints at the door again.
    const int was = step_++;
    switch (was) {
    case -1:
    case 0:
    case 2: scheduleOnce([this](float) { Tool_Indication(); }, 0, "Tool_Indication"); break;
    case 1: drive_.Engine_On(); break;
    case 3: runAction(Mall_Sequence()); break;
    case 4:
        drive_.Engine_Off();
        scheduleOnce([this](float) { View_Done(); }, 1, "View_Done");
        break;
    default: break;
    }
}

// The mall is pushed; below it this sequence waits, and when the shop pops back the story
// bubble says it is time for camping and the drive goes on.
FiniteTimeAction* ShoppingCar_View::Mall_Sequence()
{
    return Sequence::create({
        CallFunc::create([] {
            Director::getInstance()->pushScene(
                TransitionProgressRadialCW::create(1, MallIndside_View::createScene()));
        }),
        DelayTime::create(0.7f),
        CallFunc::create([this] { frontBoy_->setVisible(false); }),
        DelayTime::create(1),
        CallFunc::create([] {
            SUB_VIEW_BANNER = false;
            BridgeClass::Hide_Banner_Box_Ad();
        }),
        Story_Reprise(SCV_THINK),
        DelayTime::create(0.2f),
        CallFunc::create([this] {
            // Brings back the banner that was taken down for the story bubble, then reverses the
            // Engine_Off and Halt of Arrive_At_Mall.
            SUB_VIEW_BANNER = true;
            BridgeClass::Show_Top_Banner_Ad();
            drive_.Engine_On();
            drive_.Resume();
        }),
    });
}

void ShoppingCar_View::Arrive_At_Mall()
{
    // step_ is still 2 for the next 0.52 s, so update goes on calling Scroll; the halt is what
    // keeps the street in place.
    drive_.Halt();
    drive_.Engine_Off();
    Schedule_Step(0.52f);
}

void ShoppingCar_View::update(float)
{
    // Step 2 is the drive to the mall and step 4 the drive on from it. Step 4 begins before the
    // mall is pushed, but the street stays halted until Mall_Sequence resumes it.
    if (Introduction || (step_ != 2 && step_ != 4)) return;
    drive_.Scroll();
}

// Keeps itself going: each clip plays once and its length sets the time of the next draw.
// Boy_Tapped ends the loop by unscheduling the same name.
void ShoppingCar_View::Random_Animation()
{
    frontBoy_->clearTracks();
    const char* clip = random32() % 2 == 1 ? "Eyes_Moving" : "Happy";
    frontBoy_->setAnimation(0, clip, false);
    scheduleOnce([this](float) { Random_Animation(); }, frontBoy_->getAnimationDuration(clip),
                 "Random_Animation");
}

void ShoppingCar_View::Tool_Indication()
{
    Hide_All_Hints(SCV_Hand);
    switch (step_) {
    case 0:
    // The car hangs on the scene and not on street_, so its door is at the same spot at the mall
    // as it was at the house.
    case 3: SCV_Hand->TapEffect(kDoorHint, 0, 0.5f, -1, 180); break;
    case 1: SCV_Hand->TapEffect(frontBoy_->getPosition() + Vec2(0, 200), 0, 0.5f, -1, 180); break;
    default: break;
    }
}

// A tap that hits its target hides the hints and clicks; a miss leaves the step's hint showing.
bool ShoppingCar_View::onTouchBegan(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    if (PopupOpen || Introduction || Any_Running({inUse_, progress_.bar, progress_.back})) return true;
    const Vec2 carPoint = car_->convertToNodeSpace(convertToWorldSpace(touchPoint_));
    const bool onDoor = door_->getBoundingBox().containsPoint(carPoint);
    const auto accept = [] {
        Hide_All_Hints(SCV_Hand);
        Audio()->playEffect("Button_Press.mp3");
    };
    // The door's tag tells its two openings apart: -1 before the first, 1 when the second may be
    // tapped, and 2 once Second_Door_Tapped has taken it. Since step_ changes only after a delay,
    // the tags also keep a quick second tap from counting.
    if (step_ == 0 && door_->getTag() == -1 && onDoor) {
        accept();
        Street_Drive::Open_Door(this, door_, carPoint);
        Schedule_Step(0.52f);
    } else if (step_ == 1 && frontBoy_->getTag() == -1 && Figure_Box(frontBoy_).containsPoint(touchPoint_)) {
        accept();
        Boy_Tapped();
    } else if (step_ == 3 && door_->getTag() == 1 && onDoor) {
        accept();
        Second_Door_Tapped();
    }
    return true;
}

void ShoppingCar_View::onTouchMoved(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
}

void ShoppingCar_View::onTouchEnded(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
}

// The boy walks away from the viewer towards the street, round to the car's door, and gets in.
void ShoppingCar_View::Boy_Tapped()
{
    walkSound_ = Audio()->playEffect("Ch_Walk.mp3", true);
    frontBoy_->setTag(1);
    // The idle timer has to go before the walk begins, or its next draw would replace the walking
    // clip with an idle one.
    unschedule("Random_Animation");
    frontBoy_->stopAllActions();
    Reset_Front_Boy("New_Walking", true);
    frontBoy_->runAction(Sequence::create(
        {Spawn::create({ScaleTo::create(2, 0.1f), MoveTo::create(2, kFrontBoyAtCar)}), Hide::create()}));
    Street_Drive::Board(sideBoy_, kSideBoyAtMall, "Idle", walkSound_, door_, [this] { Schedule_Step(3); });
}

// At the mall the door opens and the boy walks out to stand in front of it.
void ShoppingCar_View::Second_Door_Tapped()
{
    door_->setTag(2);
    door_->setVisible(true);
    sideBoy_->setVisible(true);
    // The door picture shows for 0.2 s and is hidden as the boy sets off. He gets his pose and
    // outfit back before the walking clip, and the step is scheduled after the 3 s walk, so the
    // mall cannot open while he is still on his way.
    sideBoy_->runAction(Sequence::create({
        DelayTime::create(0.2f),
        CallFunc::create([this] {
            door_->setVisible(false);
            walkSound_ = Audio()->playEffect("Ch_Walk.mp3", true);
            sideBoy_->clearTracks();
            sideBoy_->setToSetupPose();
            Show_Default_Outfit(sideBoy_);
            sideBoy_->setAnimation(0, "Walking_Happy", true);
        }),
        MoveTo::create(3, kSideBoyAtMall),
        Hide::create(),
        CallFunc::create([this] {
            Audio()->stopEffect(walkSound_);
            // The front boy has been hidden at (585, 112) since Boy_Tapped, so showing him is
            // enough to put him where the side boy has just stopped, at (581, 112).
            frontBoy_->setVisible(true);
            Reset_Front_Boy("Idle", true);
            Schedule_Step(0.52f);
        }),
    }));
}

void ShoppingCar_View::View_Done()
{
    Finish_Level(SCV_STN);
}
