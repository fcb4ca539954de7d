/*
 * Plays a street scene as a chain of steps counted by step_, which starts at -1 and grows by one
 * on each call of Tool_Entry_Exit. Taps, finished walks and the drive's callbacks do their part
 * and then schedule that call; the new step decides which hint shows, which tap counts and whether
 * update scrolls the road. init builds road, boy and car before handing road and car to drive_,
 * which calls back at the puncture and at the road's end. The sequence that pushes the repair
 * scene also restores the tyre and restarts the drive.
 */
#include "game/levels/roadtrip/Car_View.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/media/particle_system.h"
#include "engine/media/progress_timer.h"
#include "engine/media/skeleton_animation.h"
#include "engine/media/sprite.h"
#include "engine/base/random.h"
#include "game/app/Effects.h"
#include "game/app/Globals.h"
#include "game/bridge/BridgeClass.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Setting_Panel.h"
#include "game/levels/roadtrip/Road_Car.h"
#include "game/levels/shopping/Figure_Box.h"
#include "game/kit/Drifting_Clouds.h"
#include "game/kit/Story_Reprise.h"
#include "game/levels/roadtrip/CarPuncher_View.h"

using namespace tf;
using namespace roadtrip;

Setting_Panel* CV_STN = nullptr;
Hand_Indication* CV_Hand = nullptr;
Thought_popup* CV_THINK = nullptr;

namespace {

constexpr float kFigureScale = 0.08f;   // Item_Scale - 0.52, the side figures
constexpr float kNearScale = 0.1f;      // Item_Scale - 0.5, a front figure by the car
constexpr Vec2 kFrontStart{321, 286};
constexpr Vec2 kSideStart{318, 193};
constexpr Vec2 kGate{321, 196};
constexpr Vec2 kDoorSpot{249, 231};
constexpr Vec2 kCarSide{243, 203};
// Road x at which the drive calls Puncture. The sign placed at 3103 in road_ then stands at 3103 -
// 2680 = 423 on the scene and the stop sign at 3266 - 2680 = 586, so moving the signs means moving
// this value too.
constexpr float kPunctureX = -2680;
// Five road pictures of 1130 each. With road_ at -5650 the picture at 1550 + 4 * 1130 = 6070
// stands at 420, where the first one began, and two more follow to its right.
constexpr float kRoadEndX = -5650;

// The car's children, in the car's own space; the wheels at index 0 (rear) and 1 (front).
constexpr Vec2 kWheelAt[2] = {{249.71f, 46.93f}, {1248, 46}};

const Cloud_Sky kSky{
    "Balloon_Cloud.png",
    {{1500, 0.8f, false, 6}, {1500, 0.45f, true, 12}, {1500, 0.65f, false, 18}},
    170, 400, 600, -1000, false, 25, 5,
};

unsigned Loop(const char* file)
{
    return SimpleAudioEngine::getInstance()->playEffect(file, true);
}

void Stop(unsigned id)
{
    SimpleAudioEngine::getInstance()->stopEffect(id);
}

} // namespace

Scene* Car_View::createScene()
{
    return Create_Scene<Car_View>();
}

bool Car_View::init()
{
    if (!Scene_Frame::init()) return false;
    Direction = 5;
    SUB_VIEW_BANNER = true;
    Create_Hud_Trio(&CV_THINK, &CV_Hand, &CV_STN);
    Build_Street();
    Build_Car();
    friend_ = Add_Figure("2nd_Boy_Front", "Walking", "2nd_Boy_Side", "Walking");
    progress_ = Create_Progress_Panel({Max_Gap_WIDTH + 1620, 568});
    inUse_ = Create_In_Use_Sprite();
    punctureParticle_ = ParticleSystem::create("Puncher_Particle.plist");
    punctureParticle_->setPosition(384, 122);
    // Keeps the emitter quiet until the tyre bursts; Puncture starts it with resetSystem.
    punctureParticle_->stopSystem();
    addChild(punctureParticle_, 2);
    drive_.Set_Up(road_, car_, {wheels_[0], wheels_[1]}, {{kPunctureX, [this] { Puncture(); }}}, kRoadEndX,
                  [this] { scheduleOnce([this](float) { Tool_Entry_Exit(); }, 0.51f, "Tool_Entry_Exit"); });
    drive_.Turn_Wheels();
    Register_Touch();
    Apply_Screen_Fit(CV_STN);
    scheduleUpdate();
    return true;
}

void Car_View::Build_Street()
{
    for (float x : {420.0f, 1550.0f, 2680.0f}) Add_Sprite(this, "CV_BG1.png", {x, 320});
    Drifting_Clouds(this, kSky);

    road_ = Node::create();
    addChild(road_, 0);
    Add_Sprite(road_, "CV_BG2.png", {420, 320});
    for (int i = 0; i < 7; ++i) Add_Sprite(road_, "CV_BG3.png", {1550.0f + 1130.0f * i, 320});
    punctureSign_ = Add_Sprite(road_, "CV_CarPuncher.png", {3103, 149}, Item_Scale);
    stopSign_ = Add_Sprite(road_, "CV_CarStop.png", {3266, 171}, Item_Scale);

    boy_ = Add_Figure("Boy_Front", "New_Walking", "Boy_Side", "Walking_Happy");
    Enter_All_Slot_Maintain();
}

// Loads the two skeletons of one person, front and side. Both start hidden with a walking clip
// already looping, so Walk_In has just to show and move them. With Item_Scale at 0.6 the front one
// starts at 0.05.
Car_View::Figure Car_View::Add_Figure(const char* front, const char* frontClip, const char* side,
                                      const char* sideClip)
{
    const std::string frontName(front);
    const std::string sideName(side);
    Figure figure{SkeletonAnimation::createWithJsonFile(frontName + ".json", frontName + ".atlas", 1),
                  SkeletonAnimation::createWithJsonFile(sideName + ".json", sideName + ".atlas", 1)};
    figure.front->setPosition(kFrontStart);
    figure.front->setScale(Item_Scale - 0.55f);
    figure.front->setAnimation(0, frontClip, true);
    figure.side->setPosition(kSideStart);
    figure.side->setScale(kFigureScale);
    figure.side->setAnimation(0, sideClip, true);
    for (SkeletonAnimation* part : {figure.front, figure.side}) {
        part->setVisible(false);
        addChild(part, 0);
    }
    return figure;
}

void Car_View::Build_Car()
{
    car_ = Create_Road_Car({-752, 134}, Item_Scale - 0.3f);
    addChild(car_, 0);
    for (int i = 0; i < 2; ++i) {
        wheels_[i] = Add_Sprite(car_, Numbered("CV_Tyre_%d.png", TAYER_INDEX), kWheelAt[i], 0.55f, 1);
        flats_[i] = Add_Sprite(car_, Numbered("CV_Tyre_%d_1.png", TAYER_INDEX), kWheelAt[i], 0.55f, 1);
        flats_[i]->setOpacity(0);
    }
    door_ = Add_Sprite(car_, Numbered("CV_Door_Open_%d.png", CAR_INDEX), {837, 197}, 1, 1);
    door_->setVisible(false);
    door_->setTag(-1);
    // Comes last because trim, wheels and door share z 1, where later children are drawn over
    // earlier ones.
    Add_Car_Trim(car_);
}

void Car_View::Enter_All_Slot_Maintain()
{
    Hide_Outfit_Slots(boy_.front);
    Show_Default_Outfit(boy_.front);
}

// A front figure walks down to the gate and shrinks, hides, and 3 s later
// stands by the car; the side figure, 2 s behind it, walks to the car.
void Car_View::Walk_In(const Figure& figure, float wait, Vec2 frontAt, std::function<void()> arrived)
{
    // With wait 0 the front figure walks for 2 s and is hidden from 2 to 5 s, and the side figure
    // is shown for just those 3 s, so the two look like one person. Only the matching durations
    // keep them in step: change one delay alone and the person vanishes or appears twice.
    figure.front->runAction(Sequence::create({
        DelayTime::create(wait),
        Show::create(),
        Spawn::create({MoveTo::create(2, kGate), ScaleTo::create(2, kNearScale)}),
        Hide::create(),
        DelayTime::create(3),
        Place::create(frontAt),
        Show::create(),
        CallFunc::create([this] { Stop(walkSound_); }),
    }));
    figure.side->runAction(Sequence::create({
        DelayTime::create(wait + 2),
        Show::create(),
        MoveTo::create(3, frontAt + Vec2(-1, 4)),
        Hide::create(),
        CallFunc::create(std::move(arrived)),
    }));
}

// The friend arrives after 5 s, the boy after 2 + 5 = 7 s, and the boy's arrival brings in the
// car. It moves from x -752 to 248 in 2 s, which puts its door under kDoorSpot. Half a second
// later step_ goes from -1 to 0 and the door hint shows.
void Car_View::Enter_Effect()
{
    BridgeClass::Show_Top_Banner_Ad();
    walkSound_ = Loop("Ch_Walk.mp3");
    Walk_In(friend_, 0, {685, 189}, [this] { Random_Animation(); });
    Walk_In(boy_, 2, {585, 189}, [this] {
        Random_Animation1();
        drive_.Stop_Wheels();
        drive_.Engine_On();
        car_->runAction(Sequence::create({MoveBy::create(2, {1000, 0}), CallFunc::create([this] {
                                              drive_.Engine_Off();
                                              scheduleOnce([this](float) { Tool_Entry_Exit(); }, 0.5f,
                                                           "Tool_Entry_Exit");
                                          })}));
    });
}

// Plays one clip once and books the next draw for the moment it ends, so the idling goes on until
// the timer called key is unscheduled. Boy_Tapped and Friend_Tapped unschedule these same names;
// with another key a draw would break into what follows the tap.
void Car_View::Idle(SkeletonAnimation* figure, const char* odd, const char* even, const std::string& key)
{
    figure->clearTracks();
    const char* clip = (random32() % 2) ? odd : even;
    figure->setAnimation(0, clip, false);
    const bool isFriend = figure == friend_.front;
    scheduleOnce([this, isFriend](float) { isFriend ? Random_Animation() : Random_Animation1(); },
                 figure->getAnimationDuration(clip), key);
}

void Car_View::Random_Animation()
{
    Idle(friend_.front, "Happy", "Eyes_Moving", "Random_Animation");
}

void Car_View::Random_Animation1()
{
    Idle(boy_.front, "Eyes_Moving", "Happy", "Random_Animation1");
}

void Car_View::Tool_Entry_Exit()
{
    // The old value picks the case while step_ already holds the new one, which is what
    // Tool_Indication and update read: the call made at -1 leaves 0 and hints at the door. Each
    // event must schedule one call and no more, or a step would be skipped.
    switch (step_++) {
    case -1:
    case 0:
    case 1:
        Tool_Indication();
        break;
    case 2:
        drive_.Engine_On();
        break;
    case 3:
        Repair_Sequence();
        break;
    case 4:
        drive_.Engine_Off();
        scheduleOnce([this](float) { View_Done(); }, 1.0f, "View_Done");
        break;
    default:
        break;
    }
}

// The repair scene covers this one; the rest of the sequence plays once it pops.
void Car_View::Repair_Sequence()
{
    runAction(Sequence::create({
        CallFunc::create([] { Director::getInstance()->pushScene(TransitionFade::create(0.5f, CarPuncher_View::createScene())); }),
        DelayTime::create(1),
        CallFunc::create([this] {
            // Scenes write the shared Direction in their init, so this one sets its value again
            // after the pushed scene.
            Direction = 5;
            punctureSign_->setVisible(false);
            stopSign_->setVisible(false);
            wheels_[1]->setOpacity(255);
            flats_[1]->setOpacity(0);
            punctureParticle_->stopSystem();
        }),
        DelayTime::create(0.2f),
        Story_Reprise(CV_THINK),
        DelayTime::create(0.2f),
        CallFunc::create([this] {
            // Puncture called Halt and Engine_Off, and these two calls take that back. step_ is
            // already 4, so the road waits for Resume alone.
            drive_.Engine_On();
            drive_.Resume();
        }),
    }));
}

void Car_View::Tool_Indication()
{
    Hide_All_Hints(CV_Hand);
    switch (step_) {
    case 0:
        CV_Hand->TapEffect(kDoorSpot, 0, 0.5f, -1, 180);
        break;
    case 1:
        // The position is the boy's feet. At scale 0.1 the standing height used by Figure_Box is
        // 1650 * 0.1 = 165, so 200 lies just above his head.
        CV_Hand->TapEffect(boy_.front->getPosition() + Vec2(0, 200), 0, 0.5f, -1, 180);
        break;
    case 2:
        CV_Hand->TapEffect(friend_.front->getPosition() + Vec2(0, 200), 0, 0.5f, -1, 180);
        break;
    default:
        break;
    }
}

void Car_View::update(float)
{
    if (Introduction || (step_ != 3 && step_ != 4)) return;
    drive_.Scroll();
}

// Half-way the front tyre bursts: the car stops with a jolt and leans a little.
void Car_View::Puncture()
{
    punctured_ = true;
    drive_.Halt();
    drive_.Engine_Off();
    // The actions of length 0 happen at once: the car drops by 5 and turns by 1 degree, and 0.1 s
    // later it is back at its height but still turned. The repair step follows 2 s after that.
    car_->runAction(Sequence::create({
        Spawn::create({RotateBy::create(0, 1), MoveBy::create(0, {0, -5})}),
        DelayTime::create(0.1f),
        MoveBy::create(0, {0, 5}),
        CallFunc::create([this] { scheduleOnce([this](float) { Tool_Entry_Exit(); }, 2.0f, "Tool_Entry_Exit"); }),
    }));
    wheels_[1]->setOpacity(0);
    flats_[1]->setOpacity(255);
    punctureParticle_->resetSystem();
    Play("Car_Puncher.mp3");
}

bool Car_View::onTouchBegan(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    // The door is a child of car_, so its box is in the car's space and the tap must be converted
    // before the two are compared.
    const Vec2 carPoint = car_->convertToNodeSpace(convertToWorldSpace(touchPoint_));
    if (PopupOpen || Introduction || Any_Running({inUse_, progress_.back, progress_.bar})) return true;
    // A step moves on some time after its tap, so step_ alone would let a second tap through. The
    // tags close that gap: Boy_Tapped and Friend_Tapped set theirs to 1 at once.
    if (step_ == 0 && door_->getTag() == -1 && door_->getBoundingBox().containsPoint(carPoint)) {
        Hide_All_Hints(CV_Hand);
        Play("Button_Press.mp3");
        Street_Drive::Open_Door(this, door_, carPoint);
        scheduleOnce([this](float) { Tool_Entry_Exit(); }, 0.52f, "Tool_Entry_Exit");
    } else if (step_ == 1 && boy_.front->getTag() == -1 && Figure_Box(boy_.front).containsPoint(touchPoint_)) {
        Boy_Tapped();
    } else if (step_ == 2 && friend_.front->getTag() == -1 &&
               Figure_Box(friend_.front).containsPoint(touchPoint_)) {
        Friend_Tapped();
    }
    return true;
}

void Car_View::Step_Done(Vec2 particle)
{
    Appriciation();
    Particle(this, particle, 0.1f, false, 2);
    scheduleOnce([this](float) { Tool_Entry_Exit(); }, 0.52f, "Tool_Entry_Exit");
}

// The boy turns round, walks back to the car and climbs in.
void Car_View::Boy_Tapped()
{
    Hide_All_Hints(CV_Hand);
    Play("Button_Press.mp3");
    unschedule("Random_Animation1");
    walkSound_ = Loop("Ch_Walk.mp3");
    boy_.front->setTag(1);
    boy_.front->setVisible(false);
    // Walk_In left the side figure hidden at (584, 193), next to the front one, so it takes over
    // without being placed. The negative x scale mirrors it for the walk to the left.
    boy_.side->setVisible(true);
    boy_.side->setScaleX(-kFigureScale);
    boy_.side->runAction(Sequence::create({
        MoveTo::create(2, {284, 193}),
        CallFunc::create([this] {
            Stop(walkSound_);
            boy_.side->setScaleX(kFigureScale);
        }),
        DelayTime::create(0.2f),
        Hide::create(),
        CallFunc::create([this] {
            walkSound_ = SimpleAudioEngine::getInstance()->playEffect("WV_Boy_Happy.mp3");
            Step_Done({257, 238});
        }),
    }));
}

// The friend walks round the car to the door, both boys are in and the door
// closes; the friend says they are off camping.
void Car_View::Friend_Tapped()
{
    Hide_All_Hints(CV_Hand);
    Play("Button_Press.mp3");
    unschedule("Random_Animation");
    walkSound_ = Loop("Ch_Walk.mp3");
    friend_.front->setTag(1);
    friend_.front->clearTracks();
    friend_.front->setAnimation(0, "Walking", true);
    friend_.front->runAction(Sequence::create({MoveTo::create(2, {685, 112}), Hide::create()}));
    Street_Drive::Board(friend_.side, {685, 112}, "Normal", walkSound_, door_, [this] {
        runAction(Sequence::create({
            DelayTime::create(1),
            CallFunc::create([] { BridgeClass::Hide_Banner_Box_Ad(); }),
            Story_Reprise(CV_THINK),
            DelayTime::create(0.2f),
            CallFunc::create([this] {
                BridgeClass::Show_Top_Banner_Ad();
                scheduleOnce([this](float) { Tool_Entry_Exit(); }, 2.0f, "Tool_Entry_Exit");
            }),
        }));
    });
}

void Car_View::View_Done()
{
    Finish_Level(CV_STN);
}
