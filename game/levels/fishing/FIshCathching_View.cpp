/*
 * Runs a timed fishing game: a touch in the water casts the rope, whatever lies under the finger
 * is hooked at once, and the pull back pays it out as points, seconds or a coin popup. hooked_,
 * hookedIndex_ and rodBusy_ carry the catch from the touch through the rope's actions to the
 * payout, and block another cast meanwhile. A payout lands through delayed callbacks, so
 * pendingPayouts_ counts those on their way and the end of time is not judged before them. When
 * the countdown ends, the score leads either to the success ending or to a popup that offers more
 * time for a video. The scene is built in init, but casting waits until Enter_Effect sets
 * started_.
 */
#include "game/levels/fishing/FIshCathching_View.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/media/label.h"
#include "engine/media/node_grid.h"
#include "engine/media/particle_system.h"
#include "engine/media/skeleton_animation.h"
#include "engine/media/sprite.h"
#include "engine/store/key_value_store.h"
#include "game/app/Effects.h"
#include "game/app/Globals.h"
#include "game/bridge/BridgeClass.h"
#include "game/bridge/Quorvex.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Setting_Panel.h"
#include "game/kit/Drifting_Clouds.h"
#include "game/kit/Story_Reprise.h"

// Null until init fills the three through Create_Hud_Trio; the endings and the popup's buttons use
// them without a test.
Setting_Panel* FCV_STN = nullptr;
Hand_Indication* FCV_Hand = nullptr;
Thought_popup* FCV_THINK = nullptr;

using namespace tf;

namespace {

// The panels and the rising labels carry these amounts as plain text ("60", "+100", "+10", "+800",
// "+ 30"), so a changed value needs its text changed too.
constexpr int kGameSeconds = 60;
constexpr int kFishPoints = 100;
constexpr int kClockSeconds = 10;
constexpr int kCoinPoints = 800;
constexpr int kReviveSeconds = 30;
// Fish 16 to 20 swim unseen and can never be caught.
constexpr int kLastLiveFish = 15;
// The water band a cast reaches, in the world layer.
constexpr float kCastLow = 50;
constexpr float kCastHigh = 380;
// How long the time-up popup waits for the host's answer after the video button (longer than the
// desktop host's pretend video): a video that never shows, or one the player leaves without a
// reward, leaves the popup's buttons working again. A reward that comes later still counts.
constexpr float kVideoWait = 5;
// Shared by the code that starts the wait and the three places that cancel it; a differing key
// would leave the timer running.
const char* const kVideoWaitKey = "Video_Wait";
// The extra time as the video's confirmation shows it.
constexpr float kOfferScale = 0.9f;
const char* const kSadKey = "Play_Sad_Animation";
const Color4B kBrown{150, 75, 0, 255};

// The clouds: each draws its own heights and pace.
const Cloud_Sky kSky{"Balloon_Cloud.png", {{0, 0.8f, false, 6}, {-70, 0.45f, true, 12}, {-140, 0.65f, false, 18}},
                     170, 400, 600, 1500, false, 30, 5, false};

float U() { return random01(); }

// One leg of a swimmer's path: to L(a, b) = (-(a + b u), y) or R(a, b) = (a + b u, y), y = yBase + ySpread u,
// in seconds + spread u.
struct Leg {
    // False mirrors the x to the left: with a = 350, b = 200 and u = 0.5 the point is at -450,
    // with true at 450.
    bool right;
    float a, b;
    float yBase, ySpread;
    float seconds, spread;

    // Draws afresh on each call, x and y from separate random numbers, so two calls give two
    // different points.
    Vec2 Point() const
    {
        const float x = a + b * U();
        return {right ? x : -x, yBase + ySpread * U()};
    }
};

struct Path {
    Leg out;
    Leg back;
    float scale;
};

// Odd and even swimmers of each kind swim these loops: out, flip, back, unflip.
const Path kFishPath[2] = {
    {{true, 1300, 150, 50, 280, 30, 10}, {false, 350, 200, 50, 280, 25, 10}, 0.5f},
    {{false, 350, 200, 50, 280, 35, 10}, {true, 1300, 150, 50, 280, 25, 10}, 0.5f},
};
const Path kCoinPath[2] = {
    {{true, 1450, 200, 130, 90, 30, 10}, {false, 350, 150, 130, 190, 25, 10}, 0.4f},
    {{false, 150, 200, 130, 90, 40, 5}, {true, 1450, 200, 130, 90, 20, 5}, 0.4f},
};
const Path kClockPath[2] = {
    {{true, 1300, 150, 50, 170, 25, 10}, {false, 150, 200, 50, 270, 25, 5}, 0.4f},
    {{false, 150, 200, 50, 170, 25, 10}, {true, 1300, 150, 50, 170, 20, 5}, 0.4f},
};
// Fish 1 to 4 make one trip there and back first (odd ones as fish 1, even ones as fish 2).
const Path kFirstTrip[2] = {
    {{true, 1300, 150, 50, 280, 30, 10}, {false, 350, 200, 50, 280, 25, 10}, 0.5f},
    {{false, 350, 200, 50, 280, 25, 10}, {true, 1300, 150, 50, 280, 25, 10}, 0.5f},
};

// Odd n takes the first path, even n the second: fish 3 gives 3 % 2 = 1 and so paths[0], fish 4
// gives paths[1].
const Path& Of(const Path (&paths)[2], int n) { return paths[n % 2 == 0 ? 1 : 0]; }

// Out, flip, back, unflip, with every point and duration drawn now.
FiniteTimeAction* Trip(Node* swimmer, const Path& path)
{
    // The scale is kept by value because the turns set it outright: -s mirrors the swimmer for the
    // way back, s restores it. A swimmer stopped midway can therefore be left with a negative x
    // scale.
    const float s = path.scale;
    const Vec2 out = path.out.Point();
    const float outSeconds = path.out.seconds + path.out.spread * U();
    const Vec2 back = path.back.Point();
    const float backSeconds = path.back.seconds + path.back.spread * U();
    return Sequence::create({
        MoveTo::create(outSeconds, out),
        CallFunc::create([swimmer, s] { swimmer->setScale(-s, s); }),
        MoveTo::create(backSeconds, back),
        CallFunc::create([swimmer, s] { swimmer->setScale(s, s); }),
    });
}

// A swimmer at the end of its path's return leg, its height drawn from yBase + ySpread u.
Sprite* New_Swimmer(Node* sea, const std::string& picture, const Path& path, float yBase, float ySpread)
{
    // Starting where the return leg ends puts the swimmer at the beginning of its outward leg.
    // Fish 5, for one, starts at an x between -350 and -550 and heads for 1300 or more. The height
    // comes in separately because coin boxes and clocks start in a narrower band than their return
    // leg uses.
    auto* swimmer = Sprite::create(picture);
    swimmer->setScale(path.scale);
    const Leg& home = path.back;
    const float x = home.a + home.b * U();
    const float y = yBase + ySpread * U();
    swimmer->setPosition(home.right ? x : -x, y);
    sea->addChild(swimmer);
    return swimmer;
}

// After its first wait the swimmer repeats its loop for ever.
void Swim(Node* swimmer, float wait, const Path& path)
{
    // Trip draws its points and durations once, here, so the rounds of one loop are alike; new
    // ones are drawn when Swim is called again.
    swimmer->runAction(Sequence::create({DelayTime::create(wait), RepeatForever::create(Trip(swimmer, path))}));
}

// Six pictures serve the whole shoal in turn: fish 6 gets picture 6, fish 7 gets 1 again, and fish
// 20 gets (19 % 6) + 1 = 2.
std::string Fish_Picture(int n)
{
    char name[32];
    std::snprintf(name, sizeof name, "FCV_Fish_%d.png", (n - 1) % 6 + 1);
    return name;
}

Label* Brown_Label(const std::string& text, const char* font, float size)
{
    auto* label = Label::createWithTTF(text, font, size);
    label->setTextColor(kBrown);
    label->enableBold();
    return label;
}

// A dim layer and a popup at the centre, closed.
Sprite* Dim_Layer(Node* parent)
{
    auto* dim = Sprite::create("Black_Screen.png");
    dim->setPosition(568, 320);
    dim->setScaleX(1.5f);
    dim->setOpacity(0);
    parent->addChild(dim, 1);
    return dim;
}

Sprite* Closed_Popup(Node* parent)
{
    auto* popup = Sprite::create("FCV_Coin_Popup.png");
    popup->setPosition(568, 320);
    popup->setScale(0);
    parent->addChild(popup, 1);
    return popup;
}

Sprite* Child_At(Node* parent, const char* picture, Vec2 at)
{
    auto* child = Sprite::create(picture);
    child->setPosition(at);
    parent->addChild(child);
    return child;
}

// The popup grows in with its dim layer, then done() runs.
void Open_Effect(Sprite* popup, Sprite* dim, std::function<void()> done)
{
    // Stopping both nodes first also drops the done() of an effect still under way, since that
    // callback sits in the dim layer's sequence. Here done() comes after 0.2 + 0.3 = 0.5 seconds,
    // just as the popup reaches its size.
    popup->stopAllActions();
    dim->stopAllActions();
    Play("zoom_in_sfx.mp3");
    popup->runAction(EaseBackOut::create(ScaleTo::create(0.5f, 0.6f)));
    dim->runAction(Sequence::create({EaseBackOut::create(FadeTo::create(0.2f, 200)), DelayTime::create(0.3f),
                                     CallFunc::create(std::move(done))}));
}

// The popup shrinks away with its dim layer, then done() runs.
void Close_Effect(Sprite* popup, Sprite* dim, std::function<void()> done)
{
    popup->stopAllActions();
    dim->stopAllActions();
    Play("zoom_out_sfx.mp3");
    // The popup needs 0.5 seconds and done() comes at 0.65, so the state flags that done() clears
    // still hold while the popup is shrinking.
    popup->runAction(EaseBackIn::create(ScaleTo::create(0.5f, 0)));
    dim->runAction(Sequence::create(
        {FadeTo::create(0.5f, 0), DelayTime::create(0.15f), CallFunc::create(std::move(done))}));
}

FiniteTimeAction* Press_Pulse()
{
    return Sequence::create({ScaleTo::create(0.1f, 0.9f), ScaleTo::create(0.1f, 1.0f)});
}

} // namespace

Scene* FIshCathching_View::createScene()
{
    return Create_Scene<FIshCathching_View>();
}

FIshCathching_View::~FIshCathching_View()
{
    // The HUD panel listens to the flag: a scene gone never leaves it deaf.
    FISH_POPUP_OPEN = 0;
}

bool FIshCathching_View::init()
{
    if (!Layer::init()) return false;
    Direction = 6;
    SUB_VIEW_BANNER = true;
    FISHING_DONE = -1;
    FISH_POPUP_OPEN = 0;
    // Must come before Apply_Screen_Fit below, which is handed the panel created here.
    Create_Hud_Trio(&FCV_THINK, &FCV_Hand, &FCV_STN);

    // An empty sprite used as a timer: while a delay runs on it, the praise after a caught fish is
    // held back.
    throttle_ = Sprite::create();
    addChild(throttle_);
    Build_World();
    Build_Panels();
    Build_Coin_Popup();
    Build_TimeUp_Popup();

    // Needs timeLabel_, which Build_Panels has made by now. The first function is true while a
    // popup is open or a last catch is still being settled; the second judges the score at the end
    // of time.
    countdown_.Set_Up(this, timeLabel_, kGameSeconds, [this] { return coinPopupOpen_ || timeUpOpen_ || Decision_Waits(); },
                      [this] { Time_Up(); });

    Register_Touch();
    Apply_Screen_Fit(FCV_STN);
    scheduleUpdate();
    // The thought popup opens by itself and, closing, calls Story_Entrance.
    return true;
}

// The order of adding is the order of drawing, from the sky to the boat, as the children share one
// z order.
void FIshCathching_View::Build_World()
{
    world_ = Layer::create();
    addChild(world_, 0);

    Child_At(world_, "FCV_BG1.png", {568, 320});
    Drifting_Clouds(world_, kSky);
    Child_At(world_, "FCV_BG2.png", {568, 320});

    // The wave effect bends the grid's own children, so the swimmers are added to world_ and keep
    // their shape. The grid's offset of -200 is made good in the children's places: (768, 520) in
    // the grid is (568, 320) in the world.
    auto* grid = NodeGrid::create();
    grid->setPosition(-200, -200);
    grid->setContentSize({2000, 900});
    world_->addChild(grid);
    auto* waves = Child_At(grid, "FCV_BG3.png", {798, 361});
    waves->setOpacity(200);
    Child_At(grid, "FCV_BG4.png", {768, 520});
    grid->runAction(RepeatForever::create(Waves::create(25, {7, 7}, 4, 8, false, true)));

    Fish_Create();
    CoinBox_Create();
    Clock_Create();

    auto* bubbles = ParticleSystem::create("Screen_Bubble.plist");
    bubbles->setPosition(568, -50);
    world_->addChild(bubbles);

    Build_Boat();
}

void FIshCathching_View::Build_Boat()
{
    // Makes a new action for each call, because an action instance runs on one node. The water and
    // the boat start together with equal moves and so rock in step.
    const auto rock = [] {
        return RepeatForever::create(Sequence::create({MoveBy::create(2, {-10, 0}), MoveBy::create(2, {10, 0})}));
    };
    auto* water = Child_At(world_, "FCV_Boat_Water.png", {552, 425});
    water->setScale(0.6f);
    water->runAction(rock());

    boat_ = Child_At(world_, "FCV_Boat_Back.png", {552, 425});
    boat_->setScale(0.6f);
    boat_->runAction(rock());
    const Size& size = boat_->getContentSize();

    boy_ = SkeletonAnimation::createWithJsonFile("Fishing_Boy.json", "Fishing_Boy.atlas");
    boy_->setPosition(253, 80);
    boy_->setAnimation(0, "Normal", true);
    boat_->addChild(boy_);
    Child_At(boat_, "FCV_Boat_Up.png", {size.width / 2, size.height / 2});

    // The empty holder is the pivot of the rope and also the timer of a cast: its sequence calls
    // Rope_Action and Reset_Rope, and onTouchBegan refuses touches while it runs.
    ropeHolder_ = Sprite::create();
    ropeHolder_->setPosition(241, 83);
    ropeHolder_->setAnchorPoint({0, 0});
    boat_->addChild(ropeHolder_, 1);

    // At a rotation of 180 the rope hangs down from its anchor near the picture's lower edge, so
    // rotating or stretching it moves the far end and leaves the rod's end in place.
    rope_ = Child_At(ropeHolder_, "FCV_Fishing_Rope.png", {265, 175});
    rope_->setAnchorPoint({0.85f, 0.05f});
    rope_->setRotation(180);
    rope_->runAction(RepeatForever::create(Sequence::create({RotateTo::create(1, 175), RotateTo::create(1, 185)})));

    // A child of the rope, so it follows the line's end; update undoes the stretch it would
    // inherit.
    hook_ = Sprite::create("FCV_Fishing_Hook.png");
    hook_->setPosition(17, 228);
    hook_->setRotation(180);
    hook_->setAnchorPoint({0.4f, 1});
    rope_->addChild(hook_, -1);
    const Size& hook = hook_->getContentSize();

    // Has no picture yet: Fish_Intersect gives it that of the hooked fish. The three displays hang
    // hidden on the hook, and their visibility later tells the payout that something was really
    // brought up.
    fishDisplay_ = Sprite::create();
    fishDisplay_->setScale(0.9f);
    fishDisplay_->setRotation(90);
    fishDisplay_->setPosition(hook.width / 2, hook.height - 80);
    fishDisplay_->setVisible(false);
    hook_->addChild(fishDisplay_, -100);
    for (Sprite** display : {&clockDisplay_, &coinBoxDisplay_}) {
        *display = Sprite::create(display == &clockDisplay_ ? "FCV_Clock.png" : "FCV_CoinBox.png");
        (*display)->setScale(0.6f);
        (*display)->setPosition(hook.width / 2, hook.height - 10);
        (*display)->setVisible(false);
        hook_->addChild(*display, -1);
    }
}

void FIshCathching_View::Build_Panels()
{
    struct Panel {
        const char* picture;
        Vec2 at;
        Label** label;
        const char* text;
    };
    // The target's label is not kept, as its text stays fixed. Time_Up compares with kTarget, so
    // the "1000" here has to agree with that constant.
    const Panel panels[] = {{"FCV_Coin_Panel.png", {1049, 528}, &coinLabel_, "0"},
                            {"FCV_Time_Panel.png", {1049, 484}, &timeLabel_, "60"},
                            {"FCV_Target_Panel.png", {1049, 440}, nullptr, "1000"}};
    for (const Panel& p : panels) {
        auto* panel = Child_At(this, p.picture, p.at);
        panel->setScale(0.6f);
        auto* label = Brown_Label(p.text, "arial.ttf", 45);
        label->setPosition(124, 33);
        panel->addChild(label);
        if (p.label) *p.label = label;
    }
}

void FIshCathching_View::Build_Coin_Popup()
{
    coinDim_ = Dim_Layer(this);
    coinPopup_ = Closed_Popup(this);
    coinAura2_ = Child_At(coinPopup_, "FC_Aura2.png", {694, 355});
    coinAura2_->setScale(0.8f / Item_Scale);
    coinAura2_->setVisible(false);
    coinPicture_ = Child_At(coinPopup_, "FCV_Coin_Box_2.png", {689, 423});
    coinAura_ = Child_At(coinPopup_, "FCV_Aura.png", {634, 408});
    coinAura_->setVisible(false);

    auto* particle = ParticleSystem::create("FCV_Coin_Particls1.plist");
    particle->setPosition(546, 325);
    // Silent until Open_Coin_Popup resets it; otherwise the coins would spray as soon as the scene
    // opens.
    particle->stopSystem();
    addChild(particle, 3);
    coinParticle_ = particle;
}

void FIshCathching_View::Build_TimeUp_Popup()
{
    timeUpDim_ = Dim_Layer(this);
    timeUpPopup_ = Closed_Popup(this);
    Child_At(timeUpPopup_, "FCV_Revive_Txt.png", {687, 605});
    Child_At(timeUpPopup_, "FCV_Revive_Clock.png", {557, 382});
    auto* plus = Brown_Label("+ 30", "Marker Felt.ttf", 120);
    plus->setPosition(787, 372);
    timeUpPopup_->addChild(plus);
    videoButton_ = Child_At(timeUpPopup_, "FCV_Video_button.png", {677, 145});
    // The tag is the button's state: -1 means it can be pressed, 1 that a video is being asked for
    // or was rewarded. While it is 1 the close button is refused as well.
    videoButton_->setTag(-1);
    closeButton_ = Child_At(timeUpPopup_, "BT_CLOSE.png", {1301, 725});
}

// Fish 1 to 4 are moved to starting places nearer the middle, so there is something to catch
// early: fish 1 within 50 left of the edge, fish 3 within 200, fish 2 and 4 between 800 and 1000.
// Their first trips begin after 0.05 n seconds, the others wait in Fish_Action.
void FIshCathching_View::Fish_Create()
{
    for (int n = 1; n <= kSwimmers; ++n) {
        const bool odd = n % 2 == 1;
        Sprite* fish = New_Swimmer(world_, Fish_Picture(n), Of(kFishPath, n), 50, 280);
        // The name holds the picture's file, from which Fish_Intersect and Basket_Fish_Generate
        // later dress the hook and the boat.
        fish->setName(Fish_Picture(n));
        if (n <= 4) fish->setPosition(odd ? -(n == 1 ? 50 : 200) * U() : 800 + 200 * U(), fish->getPositionY());
        fish->setFlippedX(odd);
        const Size& size = fish->getContentSize();
        auto* bubbles = ParticleSystem::create("Fish_Bubble.plist");
        bubbles->setPosition(odd ? size.width : 0, size.height / 2);
        fish->addChild(bubbles);
        if (n > kLastLiveFish) {
            // Opacity 0 is what keeps these fish off the hook, since Fish_Intersect accepts only
            // 255.
            fish->setOpacity(0);
            bubbles->stopSystem();
        }
        fish_[static_cast<std::size_t>(n - 1)] = fish;
        if (n <= 4) {
            fish->runAction(Sequence::create({DelayTime::create(0.05f * n), Trip(fish, Of(kFirstTrip, n))}));
        } else {
            Fish_Action(n);
        }
    }
}

void FIshCathching_View::Fish_Action(int n)
{
    // Staggers the starts: fish 5 waits 5 seconds, fish 6 waits 12. A caught fish comes back
    // through here too, so its number also sets how long it stays away.
    Swim(fish_[static_cast<std::size_t>(n - 1)], n % 2 == 1 ? n : 2.0f * n, Of(kFishPath, n));
}

void FIshCathching_View::CoinBox_Create()
{
    for (int n = 1; n <= kSwimmers; ++n) {
        Sprite* box = New_Swimmer(world_, "FCV_CoinBox.png", Of(kCoinPath, n), 130, 90);
        auto* octopus = Child_At(box, "FCV_Octopus.png", {94, 187});
        octopus->runAction(RepeatForever::create(Sequence::create({RotateTo::create(1, -10), RotateTo::create(1, 10)})));
        coinBoxes_[static_cast<std::size_t>(n - 1)] = box;
        // Kept apart from its box so that a catch can hide it and let a copy swim off.
        octopuses_[static_cast<std::size_t>(n - 1)] = octopus;
        CoinBox_Action(n);
    }
}

void FIshCathching_View::CoinBox_Action(int n)
{
    // Box 1 sets out after 30 seconds, box 2 after 60, and so on, which keeps the large prize
    // rare.
    Swim(coinBoxes_[static_cast<std::size_t>(n - 1)], 30.0f * n, Of(kCoinPath, n));
}

void FIshCathching_View::Clock_Create()
{
    for (int n = 1; n <= kSwimmers; ++n) {
        Sprite* clock = New_Swimmer(world_, "FCV_Clock.png", Of(kClockPath, n), 50, 170);
        clock->setFlippedX(n % 2 == 1);
        clocks_[static_cast<std::size_t>(n - 1)] = clock;
        Clock_Action(n);
    }
}

void FIshCathching_View::Clock_Action(int n)
{
    // Clock 1 sets out after 20 seconds, clock 2 after 40.
    Swim(clocks_[static_cast<std::size_t>(n - 1)], 20.0f * n, Of(kClockPath, n));
}

void FIshCathching_View::Enter_Effect()
{
    BridgeClass::Show_Top_Banner_Ad();
    started_ = true;
    countdown_.Start();
}

bool FIshCathching_View::onTouchBegan(Touch* touch, Event* event)
{
    const Vec2 layerPoint = Touch_Point(touch);
    // Converted to the world layer because the cast band and the swimmers' boxes are measured
    // there.
    touchWorld_ = world_->convertToNodeSpace(convertToWorldSpace(layerPoint));
    if (PopupOpen || Introduction || Any_Running({ropeHolder_, timeUpPopup_}) || hooked_ != Catch::None || rodBusy_)
        return true;
    // Has to come before the next test: time stands at 0 while this popup is open, and that test
    // would swallow the touches meant for its buttons.
    if (timeUpOpen_) {
        Time_Up_Touch(layerPoint);
        return true;
    }
    if (coinPopupOpen_ || !started_ || ended_ || closeButton_->getOpacity() == 254 || countdown_.left() == 0)
        return true;
    // Both calls run within this one touch, so the catch is settled before the rod's first
    // callback at 0.3 seconds reads hooked_. A swimmer that drifts off or in after the touch
    // changes nothing.
    if (touchWorld_.y >= kCastLow && touchWorld_.y <= kCastHigh) {
        Fishing_Rod_Action();
        Fish_Intersect();
    }
    return true;
}

// The two rotations by 0 are pauses of 0.15 seconds each. The rope shoots out at 0.3 and is called
// back at 0.6, which leaves room for its stretch of 0.25.
void FIshCathching_View::Fishing_Rod_Action()
{
    rodBusy_ = true;
    Play("Ripple_SFX.mp3");
    Particle_Use(this, "Fish_Tap_Particle.plist", 0, convertToNodeSpace(world_->convertToWorldSpace(touchWorld_)), 2, 3);
    ropeHolder_->runAction(Sequence::create({
        EaseOut::create(RotateBy::create(0.15f, 0), 2),
        EaseIn::create(RotateBy::create(0.15f, 0), 2),
        CallFunc::create([this] { Rope_Action(); }),
        DelayTime::create(0.3f),
        CallFunc::create([this] { Reset_Rope(); }),
    }));
}

// Hooks at most one swimmer. It goes by number first and then by kind, so where they overlap clock
// 1 wins over fish 2, but fish 1 wins over clock 1.
void FIshCathching_View::Fish_Intersect()
{
    if (hooked_ != Catch::None) return;
    // Opacity doubles as a mark: 254 looks like 255 but fails this test. Caught clocks and boxes
    // get 254 and are not set back, so each can be taken once, while fish keep 255 and return.
    const auto catchable = [this](const Sprite* s) {
        return s->getBoundingBox().containsPoint(touchWorld_) && s->getOpacity() == 255 && s->isVisible();
    };
    for (int i = 0; i < kSwimmers; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (catchable(fish_[at])) {
            hooked_ = Catch::Fish;
            fishDisplay_->setTexture(fish_[at]->getName());
        } else if (catchable(clocks_[at])) {
            hooked_ = Catch::Clock;
            clocks_[at]->setOpacity(254);
        } else if (catchable(coinBoxes_[at])) {
            hooked_ = Catch::CoinBox;
            coinBoxes_[at]->setOpacity(254);
            Sprite* carried = octopuses_[at];
            carried->stopAllActions();
            carried->setVisible(false);
            auto* octopus = Sprite::create("FCV_Octopus.png");
            // Converted through the screen, so the free octopus appears exactly where the hidden
            // one was, now as a child of this layer. Its scale of 0.4 is that of the box which
            // carried it.
            const Vec2 from = convertToNodeSpace(coinBoxes_[at]->convertToWorldSpace(carried->getPosition()));
            octopus->setPosition(from);
            octopus->setScale(0.4f);
            addChild(octopus, 0);
            // It drops 50 in half a second, then swims level, as the target's height is from.y -
            // 50 too. The wobble of 4 x 4 = 16 seconds outlasts the swim of 15, and then the
            // sprite removes itself.
            octopus->runAction(Sequence::create({
                Spawn::create({RotateBy::create(0.5f, 360), MoveBy::create(0.5f, {0, -50})}),
                Spawn::create({MoveTo::create(15, {1300, from.y - 50}),
                               Repeat::create(Sequence::create({RotateBy::create(2, -10), RotateBy::create(2, 10)}), 4)}),
                RemoveSelf::create(),
            }));
        } else {
            continue;
        }
        // Counts from 1. It keeps its value after hooked_ is cleared, and Fish_Again_Action relies
        // on that.
        hookedIndex_ = i + 1;
        return;
    }
}

// Null when nothing is hooked; the index worked out first is not used in that case.
Sprite* FIshCathching_View::Hooked_Swimmer() const
{
    const auto at = static_cast<std::size_t>(hookedIndex_ - 1);
    switch (hooked_) {
    case Catch::Fish: return fish_[at];
    case Catch::Clock: return clocks_[at];
    case Catch::CoinBox: return coinBoxes_[at];
    case Catch::None: break;
    }
    return nullptr;
}

// Aims and stretches the rope at the touch, then swaps the hidden display on the hook for the
// swimmer in the sea, so the two are not seen together.
void FIshCathching_View::Rope_Action()
{
    Play("FIsh_Rope.mp3");
    rope_->stopAllActions();
    const Vec2 rope = convertToNodeSpace(ropeHolder_->convertToWorldSpace(rope_->getPosition()));
    const Vec2 touch = convertToNodeSpace(world_->convertToWorldSpace(touchWorld_));
    // Taken in [0, 360), next to the 180 the line hangs at, so the pull back turns it the short way
    // through the water and never up through the sky.
    const float rotation = std::atan2(touch.x - rope.x, touch.y - rope.y) * 57.29578f;
    // With x before y, atan2 measures clockwise from straight up, as rotation does. A touch
    // straight below gives 180. One 100 to the left and 100 below gives -135, stored as 225, which
    // is 45 from the hanging line.
    rope_->setRotation(rotation < 0 ? rotation + 360 : rotation);
    // The rope sits inside the boat, which is scaled to 0.6, so a distance in the layer is divided
    // by that as well. A picture 200 high and a touch 240 away give 240 / 200 / 0.6 = 2.
    const float stretch = touch.distance(rope) / rope_->getContentSize().height / 0.6f;
    rope_->runAction(ScaleTo::create(0.25f, 1, stretch));

    Sprite* display = hooked_ == Catch::Fish    ? fishDisplay_
                      : hooked_ == Catch::Clock ? clockDisplay_
                      : hooked_ == Catch::CoinBox ? coinBoxDisplay_
                                                : nullptr;
    if (display) display->setVisible(true);
    if (Sprite* swimmer = Hooked_Swimmer()) swimmer->setVisible(false);
}

// Pulls the line in, slowly with a catch (2.5 seconds) and quickly without (0.5), and settles the
// catch when it arrives. An empty cast just frees the rod.
void FIshCathching_View::Reset_Rope()
{
    ropeHolder_->setRotation(0);
    const float seconds = hooked_ == Catch::None ? 0.5f : 2.5f;
    rope_->runAction(Sequence::create({
        Spawn::create({ScaleTo::create(seconds, 1), RotateTo::create(seconds, 180)}),
        CallFunc::create([this] {
            switch (hooked_) {
            case Catch::Fish:
                // Goes first because it shows the caught fish in the boat while the swimmer is
                // still hidden; the next call sends that same fish back to the sea.
                Basket_Fish_Generate();
                Fish_Again_Action();
                break;
            case Catch::Clock: Basket_Clock_Generate(); break;
            case Catch::CoinBox:
                if (coinBoxDisplay_->isVisible()) {
                    rodBusy_ = false;
                    hooked_ = Catch::None;
                    Open_Coin_Popup();
                }
                break;
            case Catch::None: rodBusy_ = false; break;
            }
            // Must follow the switch: the payouts give up when their display is hidden, so hiding
            // them earlier would lose the catch.
            for (Sprite* display : {fishDisplay_, clockDisplay_, coinBoxDisplay_}) display->setVisible(false);
        }),
    }));
}

void FIshCathching_View::Into_Boat(const std::string& picture, Vec2 settle, FiniteTimeAction* after)
{
    const Size& size = boat_->getContentSize();
    auto* caught = Sprite::create(picture);
    caught->setPosition(size.width / 2 + 100, size.height / 2 + 50);
    caught->setScale(0.8f);
    boat_->addChild(caught);
    caught->runAction(Sequence::create({
        Spawn::create({RotateTo::create(0.2f, 0), ScaleTo::create(0.2f, 0.6f), JumpTo::create(0.2f, settle, 10, 1)}),
        after,
        RemoveSelf::create(),
    }));
}

// Lets the text rise and calls then() after half a second; the amount is credited there, not at
// the call. The count of pending payouts covers the gap, and because it is lowered in the same
// callback as then(), no frame falls between the two.
void FIshCathching_View::Rise_Label(const char* text, Vec2 at, std::function<void()> then)
{
    auto* label = Brown_Label(text, "arial.ttf", 45);
    label->setPosition(at);
    addChild(label, 2);
    ++pendingPayouts_;
    label->runAction(Sequence::create({
        Spawn::create({MoveBy::create(0.5f, {0, 200}), FadeOut::create(0.5f)}),
        CallFunc::create([this, then = std::move(then)] {
            --pendingPayouts_;
            then();
        }),
        RemoveSelf::create(),
    }));
}

void FIshCathching_View::Basket_Fish_Generate()
{
    if (!fishDisplay_->isVisible()) return;
    Play("Put_Sfx.mp3");
    // The rod is freed before the points arrive, so the player can cast again while the boat still
    // bobs.
    rodBusy_ = false;
    hooked_ = Catch::None;
    const Size& size = boat_->getContentSize();
    Into_Boat(fish_[static_cast<std::size_t>(hookedIndex_ - 1)]->getName(), {size.width / 2 + 50, size.height / 2 + 50}, FadeOut::create(0.5f));
    // Covers the 0.2 + 0.15 + 0.15 = 0.5 seconds until Rise_Label takes over the count. The points
    // land about a second after the fish reaches the boat.
    ++pendingPayouts_;
    boat_->runAction(Sequence::create({
        DelayTime::create(0.2f),
        MoveBy::create(0.15f, {0, -10}),
        MoveBy::create(0.15f, {0, 10}),
        CallFunc::create([this] {
            --pendingPayouts_;
            Rise_Label("+100", {620, 472}, [this] {
                score_ += kFishPoints;
                coinLabel_->setString(std::to_string(score_));
            });
            BridgeClass::Vibrate(35);
            Play_Happy_Animation();
            // The delay of 15 seconds below makes praise come at most once in that time, however
            // many fish are caught.
            if (throttle_->getNumberOfRunningActions() == 0) {
                Appriciation();
                throttle_->runAction(DelayTime::create(15));
            }
            Particle(this, {645, 468}, 0.1f, false, 2);
        }),
    }));
}

// Reuses the caught sprite. The loop is stopped and the scale reset, as the fish may have been
// caught on its mirrored way back; it is shown again beyond the edge, and Fish_Action draws it a
// new path.
void FIshCathching_View::Fish_Again_Action()
{
    Sprite* fish = fish_[static_cast<std::size_t>(hookedIndex_ - 1)];
    const bool odd = hookedIndex_ % 2 == 1;
    fish->stopAllActions();
    fish->setScale(0.5f);
    const float x = odd ? -(150 + 200 * U()) : 1300 + 150 * U();
    fish->setPosition(x, 50 + 280 * U());
    fish->setFlippedX(odd);
    fish->setVisible(true);
    Fish_Action(hookedIndex_);
}

void FIshCathching_View::Basket_Clock_Generate()
{
    if (!clockDisplay_->isVisible()) return;
    rodBusy_ = false;
    hooked_ = Catch::None;
    // Time stops while the prize is on its way; the ten seconds are added about 0.7 seconds later,
    // 0.2 for the settling and 0.5 for the label.
    countdown_.Stop();
    const Size& size = boat_->getContentSize();
    ++pendingPayouts_;
    Into_Boat("FCV_Clock.png", {size.width / 2, size.height / 2}, CallFunc::create([this] {
                  --pendingPayouts_;
                  Rise_Label("+10", {620, 472}, [this] { countdown_.Add(kClockSeconds); });
              }));
}

void FIshCathching_View::Play_Happy_Animation()
{
    Play(("Character_Laugh_" + std::to_string(random32() % 3 + 1) + ".mp3").c_str());
    static const char* const kJoy[] = {"Funny", "Happy", "Watching"};
    const char* joy = kJoy[random32() % 3];
    boy_->clearTracks();
    boy_->setAnimation(0, joy, false);
    // A second catch during the joy would otherwise be cut short by the timer of the first.
    unschedule(kSadKey);
    scheduleOnce([this](float) { Play_Sad_Animation(); }, boy_->getAnimationDuration(joy), kSadKey);
}

void FIshCathching_View::Play_Sad_Animation()
{
    boy_->clearTracks();
    boy_->setAnimation(0, "Normal", true);
}

void FIshCathching_View::update(float dt)
{
    // Cancels the rope's stretch: at a rope scale of 2 the hook gets 0.5 and keeps its height, and
    // so does the catch hanging on it.
    hook_->setScaleY(1 / rope_->getScaleY());
    // The reward is asked about last, when the popup is fully open and has not been closed by the
    // player. The flags set below then make it count once and keep both buttons dead until the
    // popup has gone.
    if (!awaitingReward_ || !buttonsReady_ || closeButton_->getOpacity() != 255 || !Reward_Arrived()) return;
    awaitingReward_ = false;
    unschedule(kVideoWaitKey);
    buttonsReady_ = false;
    videoButton_->setTag(1);
    Rise_Label("+ 30", {658, 318}, [this] {
        countdown_.Add(kReviveSeconds);
        scheduleOnce([this](float) { Close_TimeUp_Popup(); }, 0.5f, "Close_TimeUp_Popup");
    });
}

// True when time is out but a cast or payout is unfinished. With 900 points and a fish on the
// line, the score is judged at 1000, not at 900.
bool FIshCathching_View::Decision_Waits() const
{
    return countdown_.left() == 0 && (rodBusy_ || hooked_ != Catch::None || pendingPayouts_ > 0);
}

// Reaching the target exactly is a success.
void FIshCathching_View::Time_Up()
{
    if (score_ < kTarget) {
        Open_TimeUp_Popup();
    } else {
        Success_Ending();
    }
}

void FIshCathching_View::Success_Ending()
{
    ended_ = true;
    // A joy still playing would otherwise fall back to "Normal" and replace the happy loop set
    // below.
    unschedule(kSadKey);
    Touch_Disable();
    FISHING_DONE = 1;
    boy_->clearTracks();
    boy_->setAnimation(0, "Happy", true);
    runAction(Sequence::create({
        DelayTime::create(0.2f),
        CallFunc::create([] {
            SUB_VIEW_BANNER = false;
            BridgeClass::Hide_Banner_Box_Ad();
        }),
        Story_Reprise(FCV_THINK),
        DelayTime::create(0.2f),
        CallFunc::create([this] {
            world_->runAction(Spawn::create({ScaleTo::create(3, 1.5f), MoveBy::create(3, {0, -200})}));
            // Comes one second into the zoom of three, so the level finishes while the picture is
            // still moving.
            scheduleOnce([this](float) { View_Done(); }, 1, "View_Done");
        }),
    }));
}

void FIshCathching_View::View_Done()
{
    Touch_Enable();
    Finish_Level(FCV_STN);
}

void FIshCathching_View::Open_Coin_Popup()
{
    if (coinPopup_->getNumberOfRunningActions() > 0) return;
    // Set at once, not when the popup has grown, so no cast slips in and the countdown's condition
    // holds from the first frame.
    coinPopupOpen_ = true;
    Open_Effect(coinPopup_, coinDim_, [this] {
        Play("FCV_Achivment.mp3");
        coinPicture_->runAction(Sequence::create({
            Spawn::create({RotateBy::create(0.2f, -10), JumpBy::create(0.2f, {0, 0}, 50, 1)}),
            RotateTo::create(0.2f, 0),
            Spawn::create({RotateBy::create(0.2f, 10), JumpBy::create(0.2f, {0, 0}, 50, 1)}),
            CallFunc::create([this] {
                coinPicture_->setTexture("FCV_Coin_Box_2.png");
                coinAura2_->setVisible(true);
                coinAura_->setVisible(true);
                coinAura2_->runAction(RepeatForever::create(RotateBy::create(2, 360)));
                coinAura_->runAction(RepeatForever::create(RotateBy::create(3, 360)));
            }),
            DelayTime::create(0.2f),
            CallFunc::create([this] {
                runAction(Repeat::create(
                    Sequence::create({CallFunc::create([] { Play("FCV_Coin_Spred.mp3"); }), DelayTime::create(0.5f)}),
                    4));
                // The cast holds because Build_Coin_Popup stores a ParticleSystem in this pointer.
                static_cast<ParticleSystem*>(coinParticle_)->resetSystem();
                Rise_Label("+800", {531, 366}, [this] {
                    score_ += kCoinPoints;
                    coinLabel_->setString(std::to_string(score_));
                    // The popup stays three seconds after the points are credited, so the flag
                    // that holds back the end of time is cleared with the 800 already in the
                    // score.
                    scheduleOnce([this](float) { Close_Coin_Popup(); }, 3, "Close_Coin_Popup");
                });
            }),
        }));
    });
}

void FIshCathching_View::Close_Coin_Popup()
{
    if (coinPopup_->getNumberOfRunningActions() > 0) return;
    for (Sprite* aura : {coinAura2_, coinAura_}) {
        // The auras turn for ever, so they are stopped here; a later opening would otherwise add a
        // second turn to the first.
        aura->stopAllActions();
        aura->setVisible(false);
    }
    Close_Effect(coinPopup_, coinDim_, [this] {
        coinPicture_->setTexture("FCV_Coin_Box_1.png");
        coinPopupOpen_ = false;
    });
}

void FIshCathching_View::Open_TimeUp_Popup()
{
    if (timeUpPopup_->getNumberOfRunningActions() > 0) return;
    // Touches go to the popup from now on, but its buttons answer only after half a second, when
    // buttonsReady_ is set.
    timeUpOpen_ = true;
    FISH_POPUP_OPEN = 1;
    Play("GameOver_SFX.mp3");
    Open_Effect(timeUpPopup_, timeUpDim_, [this] { buttonsReady_ = true; });
}

// Tests the buttons in the popup's own space, since they are its children. The touch is dropped
// until the popup is open and while a video is being asked for.
void FIshCathching_View::Time_Up_Touch(Vec2 layerPoint)
{
    const Vec2 point = timeUpPopup_->convertToNodeSpace(convertToWorldSpace(layerPoint));
    if (!buttonsReady_ || videoButton_->getTag() != -1) return;
    if (closeButton_->getBoundingBox().containsPoint(point) && closeButton_->getOpacity() == 255) {
        Hide_All_Hints(FCV_Hand);
        Play("Button_Press.mp3");
        // Leaving gives up the reward: with the listener gone and the flag cleared, a late video
        // cannot add time to a game that is over.
        Quorvex::removeRewardListener();
        awaitingReward_ = false;
        // Marks that the player gave up. Close_TimeUp_Popup reads it to choose between game over
        // and playing on, and update refuses a reward once it is set.
        closeButton_->setOpacity(254);
        closeButton_->runAction(Sequence::create({Press_Pulse(), CallFunc::create([this] { Close_TimeUp_Popup(); })}));
    } else if (videoButton_->getBoundingBox().containsPoint(point)) {
        Hide_All_Hints(FCV_Hand);
        Play("Button_Press.mp3");
        videoButton_->setTag(1);
        videoButton_->runAction(Press_Pulse());
        Ask_Confirmed(
            this, {"FCV_Revive_Clock.png", kOfferScale, "+ 30"},
            [this] {
                awaitingReward_ = true;
                scheduleOnce([this](float) { onRewardAdFailedToLoad(); }, kVideoWait, kVideoWaitKey);
            },
            [this] { videoButton_->setTag(-1); });
    }
}

// Serves both a failed video and the end of the wait. It frees the buttons but leaves
// awaitingReward_ set, which is how a late reward can still count. Once a reward has been taken,
// buttonsReady_ is false and the button stays used.
void FIshCathching_View::onRewardAdFailedToLoad()
{
    unschedule(kVideoWaitKey);
    if (timeUpOpen_ && buttonsReady_) videoButton_->setTag(-1);
}

// Ends the popup both ways, after giving up and after a reward. The flags are cleared when it has
// shrunk away, so touches do not reach the water before that.
void FIshCathching_View::Close_TimeUp_Popup()
{
    if (timeUpPopup_->getNumberOfRunningActions() > 0) return;
    unschedule(kVideoWaitKey);
    Close_Effect(timeUpPopup_, timeUpDim_, [this] {
        timeUpOpen_ = false;
        FISHING_DONE = 0;
        FISH_POPUP_OPEN = 0;
        if (closeButton_->getOpacity() == 254) {
            ended_ = true;
            FCV_STN->Icon_Hide();
            runAction(Sequence::create({
                DelayTime::create(0.2f),
                Story_Reprise(FCV_THINK),
                DelayTime::create(0.2f),
                CallFunc::create([] { FCV_STN->Level_GameOver_Call(); }),
            }));
        } else {
            // Makes the popup ready for another time-up, then lets the countdown run on with the
            // 30 seconds that the reward has added.
            videoButton_->setTag(-1);
            buttonsReady_ = false;
            countdown_.Start();
        }
    });
}
