/*
 * Runs the tea making from two lists that share one index: how a step's tool is picked up, moved
 * and finished, and what slides in when that step starts. init builds the sprites first, then
 * Build_Steps and Add_Brewing_Steps fill both lists and hand them to cycle_. The touch handlers
 * pass touches on to cycle_, but stones, sticks, logs and the ginger jar are picked by the scene
 * itself. Sprite tags hold the progress: -1 is untouched, 1 is used, and the ginger spoon goes on
 * to 2. A success locks the touches and the next hint opens them, until View_Done replaces the
 * scene with the serving.
 */
#include "game/levels/teaparty/TeaMaking_View.h"

#include <algorithm>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/media/particle_system.h"
#include "engine/media/progress_timer.h"
#include "engine/media/sprite.h"
#include "game/app/Effects.h"
#include "game/app/Globals.h"
#include "game/bridge/BridgeClass.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Setting_Panel.h"
#include "game/kit/Drag_To_Target.h"
#include "game/kit/Story_Reprise.h"
#include "game/levels/teaparty/Tea_Party_Sky.h"
#include "game/levels/teaparty/Tea_Serve_View.h"

using namespace tf;

// These are null until Create_Hud_Trio fills them in init. The hint lambdas read them when they
// run, which is why several need no capture.
Setting_Panel* TMKV_STN = nullptr;
Hand_Indication* TMKV_Hand = nullptr;
Thought_popup* TMKV_THINK = nullptr;

namespace {

constexpr float kItemScale = 0.6f;
constexpr Vec2 kPitPoint{580, 181};
// The waits of 0.8 seconds used with these slides just outlast them, so a hint that reads a
// sprite's position finds it at rest.
constexpr float kSlideSeconds = 0.75f;
// These are movements, not places: kFromRight moves 1000 to the left. The same vector therefore
// brings a thing in from the right or takes one out past the left edge.
constexpr Vec2 kFromRight{-1000, 0};
constexpr Vec2 kFromLeft{1000, 0};
// Each dig move darkens the pit by 3 (85 moves); each strike wears the striker by 5 (51 moves).
constexpr int kDigOpacityStep = 3;
constexpr int kStrikeOpacityStep = 5;
// The bar has to be full when the work is done: 255 / 3 is 85 dig moves, and 85 times 100 / 85 is
// 100 percent. A change to an opacity step needs a matching divisor here.
constexpr float kDigPercent = 100.0f / 85;
constexpr float kStrikePercent = 100.0f / 51;
// The drop squares of a stone, stick, log or the kettle over its place.
constexpr float kDropSide = 40;

// One thing's two positions: where it belongs in the fireplace and where it lies at the start. Its
// index plus one is its picture number.
struct Pile_Place {
    Vec2 placed;
    Vec2 loose;
};
// The length of this table and the next sets how many things the step asks for, since Place_Action
// compares its count with the size of the pile.
constexpr Pile_Place kSticks[] = {{{541, 182}, {1056, 213}}, {{589, 188}, {973, 139}}, {{633, 188}, {1060, 96}},
                                  {{597, 179}, {1006, 67}},  {{597, 173}, {884, 98}}};
constexpr Pile_Place kStones[] = {{{740, 151}, {303, 123}}, {{507, 130}, {72, 135}},  {{714, 218}, {234, 163}},
                                  {{632, 124}, {192, 105}}, {{434, 167}, {153, 166}}, {{625, 243}, {246, 143}},
                                  {{460, 228}, {184, 181}}, {{533, 248}, {136, 135}}};

// A square of the drop side centred on the box.
Rect Drop_Square(const Rect& box)
{
    // Comparing small centre squares asks for a close drop: box centres 35 apart on both axes
    // still meet, while 45 apart on either axis does not, however large the pictures are.
    return Rect(box.getMidX() - kDropSide / 2, box.getMidY() - kDropSide / 2, kDropSide, kDropSide);
}

Sprite* Add_Sprite(Node* parent, const std::string& picture, Vec2 position, float scale, bool visible, int z = 0)
{
    Sprite* sprite = Sprite::create(picture);
    sprite->setPosition(position);
    sprite->setScale(scale);
    sprite->setVisible(visible);
    // The steps test for -1 as "not used yet", so a sprite made without this tag could not be
    // picked or filled.
    sprite->setTag(-1);
    parent->addChild(sprite, z);
    return sprite;
}

// The pattern must hold exactly one %d. A result longer than 63 characters is cut, not written
// past the buffer.
std::string Numbered(const char* pattern, int i)
{
    char name[64];
    std::snprintf(name, sizeof name, pattern, i);
    return name;
}

// Where an item resting at x on the right (or left) edge starts, 1000 beyond it.
Vec2 Right_Start(Vec2 rest)
{
    // A rest of x 975 starts at Max_Gap_WIDTH + 1975, and the slide of 1000 to the left ends at
    // Max_Gap_WIDTH + 975. The gap stays in the result, so the thing keeps close to the edge on a
    // wider screen.
    return Vec2(Max_Gap_WIDTH + rest.x + 1000, rest.y);
}
Vec2 Left_Start(Vec2 rest)
{
    return Vec2(rest.x - Max_Gap_WIDTH - 1000, rest.y);
}

} // namespace

Scene* TeaMaking_View::createScene()
{
    return Create_Scene<TeaMaking_View>();
}

// Build_Steps copies sprite pointers, anchors and reward points into the steps, so the ground,
// tools, brewing things, progress panel, hand sprite, dust and loads must all be made before it.
bool TeaMaking_View::init()
{
    if (!Scene_Frame::init()) return false;
    Selected_Level = 9;
    Direction = 5;
    SUB_VIEW_BANNER = true;
    Create_Hud_Trio(&TMKV_THINK, &TMKV_Hand, &TMKV_STN);
    Build_Ground();
    Build_Tools();
    Build_Brewing();
    progress_ = Create_Progress_Panel(Right_Start(Vec2(1121, 274.77f)));
    progress_.back->setScale(0.45f);
    inUse_ = Create_In_Use_Sprite(3);
    inUse_->setScale(kItemScale);
    digDust_ = ParticleSystem::create("TMK_DigSoil_Particle.plist");
    digDust_->setPosition(60, 160);
    digDust_->stopSystem();
    // As a child of the held sprite the dust follows the shovel. It stays stopped until a dig move
    // reaches the pit.
    inUse_->addChild(digDust_, 1);
    // The loads are children of the held sprite as well, so they tilt and travel with the spoon.
    // They stay hidden until a spoon is picked up.
    const auto load = [this](const char* picture) { return Add_Sprite(inUse_, picture, {45, 45}, 1, false, 1); };
    teaLoad_ = load("TMK_TeaLoad.png");
    sugarLoad_ = load("TMK_SugarLoad.png");
    gingerLoad_ = load("TMK_GingerLoad.png");
    Build_Steps();
    Register_Touch();
    Apply_Screen_Fit(TMKV_STN);
    return true;
}

void TeaMaking_View::Build_Ground()
{
    Add_Sprite(this, "TMV_BG1.png", {568, 320}, 1, true);
    Drifting_Clouds(this, Tea_Party_Sky());
    ground_ = Add_Sprite(this, "TMV_BG.png", {568, 320}, 1, true);
    pit_ = Add_Sprite(this, "TMV_DigSoil.png", kPitPoint, kItemScale, true);
    // The dug soil is in place from the start but fully transparent. DigSoil_Action raises its
    // opacity until it covers the ground.
    pit_->setOpacity(0);
    // Makes two sprites for each thing: a hidden one at its goal, which serves as blinking marker
    // and as final picture, and a visible one to pick up.
    const auto pile = [this](std::vector<Place_Item>& items, const char* pattern, const auto& places) {
        int i = 1;
        for (const Pile_Place& place : places) {
            const std::string picture = Numbered(pattern, i++);
            Place_Item item;
            item.placed = Add_Sprite(this, picture, place.placed, kItemScale, false);
            item.loose = Add_Sprite(this, picture, place.loose, kItemScale, true);
            items.push_back(item);
        }
    };
    pile(sticks_, "TMV_Wood_%d.png", kSticks);
    pile(stones_, "TMV_Stone_%d.png", kStones);

    // The first two logs may share a resting place because the logs slide in one at a time.
    const Vec2 thumbs[] = {{965, 165}, {965, 165}, {900, 70}};
    for (int i = 0; i < 3; ++i) {
        Place_Item log;
        log.loose = Add_Sprite(this, Numbered("TMV_M_WoodThumb_%d.png", i + 1), Right_Start(thumbs[i]), 0.4f, false);
        logs_.push_back(log);
    }
    // The logs' pieces share z 0, so the order of these calls is their drawing order: the
    // companions of the second and first log come last and lie over the third log.
    logs_[0].placed = Add_Sprite(this, "TMV_Use_Wood_1.png", {369, 342}, kItemScale, false);
    logs_[0].placed->setFlippedX(true);
    logs_[1].placed = Add_Sprite(this, "TMV_Use_Wood_1.png", {787, 342}, kItemScale, false);
    logs_[2].placed = Add_Sprite(this, "TMV_Use_Wood_3.png", {594, 448}, kItemScale, false);
    logs_[2].companion = Add_Sprite(this, "TMV_Use_Wood_Shdow_2.png", {594, 456}, kItemScale, false);
    logs_[1].companion = Add_Sprite(this, "TMV_Use_Wood_2.png", {787, 342}, kItemScale, false);
    logs_[0].companion = Add_Sprite(this, "TMV_Use_Wood_2.png", {378, 342}, kItemScale, false);

    // This is the kettle at its goal, hidden until the drop. The one the child drags is
    // kettleThumb_.
    kettle_ = Add_Sprite(this, "TMK_KettleSet.png", {578, 398}, kItemScale, false);
    kettleLid_ = Add_Sprite(this, "TMK_KettleSetTop.png", {603, 426}, kItemScale, false);
}

void TeaMaking_View::Build_Tools()
{
    digTool_ = Add_Sprite(this, "TMV_DigSoil_Tool.png", Left_Start({200, 375}), 0.5f, false);
    // The same anchor and scale stand in the dig step's tool, so that the held shovel matches the
    // one lying there. Change them together.
    digTool_->setAnchorPoint(Vec2(0.5f, 0.7f));
    kettleThumb_ = Add_Sprite(this, "TMK_KettleThumb.png", Right_Start({975, 215}), kItemScale, false);
    kettleThumb_->setAnchorPoint(Vec2(0.65f, 1));
    matchbox_ = Add_Sprite(this, "TMK_Match_1.png", Left_Start({150, 250}), 0.5f, false);
    // The stick does not slide in. It waits hidden and small at the matchbox's resting place, so
    // that it can seem to jump out of the box.
    matchstick_ = Add_Sprite(this, "TMK_Stick_0.png", {105 - Max_Gap_WIDTH, 245}, 0.3f, false);
    matchstick_->setRotation(-125);
    // The striker shows with the matchbox, not before: it stays out of sight until the box is in.
    striker_ = Add_Sprite(this, "TMK_DummyMatch.png", {230 - Max_Gap_WIDTH, 261}, kItemScale, false, -1);
    striker_->setRotation(-35);
    // The spot is fully transparent, but its box is what the burning match must touch in
    // Wood_Fire_Action.
    fireSpot_ = Add_Sprite(this, "TMK_WoodFireAnim_1.png", {588, 165}, kItemScale, true, 1);
    fireSpot_->setAnchorPoint(Vec2(0.5f, 0));
    fireSpot_->setOpacity(0);
    fire_ = ParticleSystem::create("FireParticle.plist");
    fire_->setPosition(588, 180);
    // The flame starts at scale 0 and grows when the match reaches the wood.
    fire_->setScale(0);
    fire_->stopSystem();
    addChild(fire_, 1);
}

void TeaMaking_View::Enter_Effect()
{
    BridgeClass::Show_Top_Banner_Ad();
    scheduleOnce([this](float) { Tool_Entry_Exit(); }, 0.5f, "Tool_Entry_Exit");
}

// Turns the hidden goal sprite into a pulsing dark marker. The tint runs for ever, so
// Stop_Blinking or the drop has to stop it and restore white.
void TeaMaking_View::Blink(Sprite* sprite)
{
    sprite->setVisible(true);
    sprite->runAction(RepeatForever::create(Sequence::create(
        {TintTo::create(0.2f, 20, 20, 20), TintTo::create(0.2f, 150, 150, 150)})));
}

void TeaMaking_View::Stop_Blinking(Sprite* sprite)
{
    // Stones and sticks have no companion, hence the null check. A tag of 1 means the thing is in
    // place, and hiding it here would take it out of the fireplace again.
    if (!sprite || sprite->getTag() == 1) return;
    sprite->stopAllActions();
    sprite->setVisible(false);
    sprite->setColor(Color3B::white());
}

// Steps: 0 dig, 1 eight stones, 2 five sticks, 3 three logs, 4 kettle, 5 strike the match,
// 6 light the fire.
void TeaMaking_View::Build_Steps()
{
    const auto move_hint = [](Vec2 from, Vec2 to) { TMKV_Hand->OneWayMove(from, to, -130, 0, 0.5f, -1); };
    // Points at the first thing in the list that is still loose, 100 above it, and shows nothing
    // once the pile is used up.
    const auto pile_hint = [](const std::vector<Place_Item>& items) {
        for (const Place_Item& item : items)
            if (item.loose->getTag() == -1) {
                TMKV_Hand->Arrow1Indi(item.loose->getPosition() + Vec2(0, 100), 0.2f, 0.6f, 180, -1, false);
                return;
            }
    };
    const auto pile_marker = [this](std::vector<Place_Item>& items) {
        // itemIndex_ counts from 1, and 0 means that nothing from the pile is in the hand.
        if (itemIndex_ < 1) return;
        Place_Item& item = items[itemIndex_ - 1];
        Blink(item.placed);
        if (item.companion) Blink(item.companion);
    };
    // Tests touchPoint_ and not the point the cycle passes, so the touch handlers must store the
    // finger's place before they call the cycle.
    const auto shown = [this](const Sprite* sprite) {
        return sprite->isVisible() && sprite->getBoundingBox().containsPoint(touchPoint_);
    };

    // The dig and the strike rub with a scrape, fill the bar, and open its panel at the first pick-up.
    using Rub_Move = Tool_Move (TeaMaking_View::*)();
    const auto rub_step = [this, shown](Tool_Step& step, Sprite* tool, float percent, Rub_Move action) {
        step.picks = [shown, tool](Vec2) { return shown(tool); };
        step.onPickUp = [this, tool] {
            // A tool may be put down and picked up again before the work is done. The tag lets the
            // panel call run at the first pick-up alone. On the matchstick this same tag of 1
            // later allows the lighting step to pick it.
            if (tool->getTag() != -1) return;
            tool->setTag(1);
            Progress_Entry_Exit(progress_);
        };
        step.move = [this, action](Vec2) { return (this->*action)(); };
        step.rubSound = "Mask.mp3";
        step.rubEvery = 0.2f;
        step.percent = percent;
        step.barSeconds = 0.01f;
    };

    // All seven are made at once, because references to them are taken below. Add_Brewing_Steps
    // appends to this vector and may move its contents, so those references must not be used after
    // that call.
    std::vector<Tool_Step> steps(7);
    Tool_Step& dig = steps[0];
    dig.tool = {digTool_, "TMV_DigSoil_Tool.png", {0.5f, 0.7f}, 0.5f, 0.5f, nullptr, digDust_};
    rub_step(dig, digTool_, kDigPercent, &TeaMaking_View::DigSoil_Action);
    dig.done = [] { Touch_Disable(); };
    dig.handOver = 1;
    dig.hint = [this, move_hint] { move_hint(digTool_->getPosition() + Vec2(0, 50), Vec2(640, 200)); };
    dig.tapHint = [] { TMKV_Hand->TowWayMove(Vec2(490, 210), Vec2(700, 210), -150, 0, 0.5f, -1); };

    // Steps 1 to 3 take their things from a pile: the scene picks them up, the cycle carries them.
    const auto pile_step = [&](Tool_Step& step, std::vector<Place_Item>& items, bool logs) {
        // items refers to one of the scene's own vectors, so the reference held by these lambdas
        // stays valid while the scene lives.
        step.move = [this, &items, logs](Vec2) { return Place_Action(items, logs); };
        // Place_Action has already hidden the held sprite and shown the thing at its goal, so
        // nothing must travel back.
        step.putBackWhenDone = false;
        step.handOver = 1;
        step.hint = [&items, pile_hint] { pile_hint(items); };
        step.tapHint = [&items, pile_marker] { pile_marker(items); };
    };
    pile_step(steps[1], stones_, false);
    pile_step(steps[2], sticks_, false);
    pile_step(steps[3], logs_, true);

    Tool_Step& kettle = steps[4];
    kettle.tool = {kettleThumb_, "TMK_KettleThumb.png", {0.65f, 1}};
    kettle.picks = [shown, this](Vec2) { return shown(kettleThumb_) && kettleThumb_->getTag() == -1; };
    kettle.move = [this](Vec2) {
        // The tag is part of the test so that a kettle already in place cannot be placed twice.
        const bool over = kettle_->getTag() == -1 &&
                          Drop_Square(inUse_->getBoundingBox()).intersectsRect(Drop_Square(kettle_->getBoundingBox()));
        return over ? Tool_Move::Finished : Tool_Move::Nothing;
    };
    kettle.putBackWhenDone = false;
    kettle.done = [this] {
        Touch_Disable();
        BridgeClass::Vibrate(30);
        // The marker may still be blinking, so its tint is stopped before the colour is restored.
        // The tag of 1 then keeps onPutBack from hiding the kettle.
        kettle_->stopAllActions();
        kettle_->setVisible(true);
        kettle_->setColor(Color3B::white());
        kettle_->setTag(1);
        kettleThumb_->setTag(1);
        kettleThumb_->setOpacity(0);
        inUse_->setVisible(false);
    };
    kettle.rewarded = true;
    kettle.rewardPoint = kettle_->getPosition();
    kettle.handOver = 1;
    kettle.hint = [this, move_hint] { move_hint(kettleThumb_->getPosition() + Vec2(25, 25), Vec2(600, 450)); };
    kettle.tapHint = [this] { Blink(kettle_); };

    Tool_Step& strike = steps[5];
    strike.tool = {matchstick_, "TMK_Stick_0.png", {0.4f, 0.3f}, 0.5f};
    rub_step(strike, matchstick_, kStrikePercent, &TeaMaking_View::Stick_Action);
    strike.done = [this] {
        // Both sprites change to the burning stick: the one in the hand, and the one at home,
        // which stays for the lighting step and flickers through frames 1 to 3.
        inUse_->setTexture("TMK_Stick_1.png");
        matchstick_->setTexture("TMK_Stick_1.png");
        Frame_Animation_WO_SOUND(matchstick_, 0, 1, 3, "TMK_Stick_", -1, 0.1f);
        Touch_Disable();
        Play("fire_just_before_lights.mp3");
        matchbox_->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([this] {
                                                   Slide_Out(matchbox_, kFromRight, kSlideSeconds);
                                                   Slide_Out(striker_, kFromRight, kSlideSeconds);
                                               })}));
    };
    strike.handOver = 1;
    // The strike hint ends on the striker, wherever the screen's width has put it.
    strike.hint = [this, move_hint] {
        move_hint(matchstick_->getPosition() + Vec2(60, 75), striker_->getPosition() + Vec2(-30, -46));
    };

    Tool_Step& light = steps[6];
    light.tool = {matchstick_, "TMK_Stick_1.png", {0.4f, 0.3f}, 0.5f};
    // A tag of 1 means the stick has been through the striking step.
    light.picks = [shown, this](Vec2) { return shown(matchstick_) && matchstick_->getTag() == 1; };
    // Frames run on a single sprite, so the held stick needs its own flicker besides the one on
    // the stick at home.
    light.onPickUp = [this] { Frame_Animation_WO_SOUND(inUse_, 0, 1, 3, "TMK_Stick_", -1, 0.1f); };
    light.move = [this](Vec2) { return Wood_Fire_Action(); };
    // The match is used up: it shrinks into the fire and its icon is hidden, so there is no way
    // back to run.
    light.putBackWhenDone = false;
    light.done = [this] {
        Touch_Disable();
        fireSpot_->setTag(1);
        fireSpot_->setScale(0);
        fire_->resetSystem();
        fire_->runAction(ScaleTo::create(0.25f, 0.7f, 0.55f));
        inUse_->stopAllActions();
        inUse_->runAction(Spawn::create({MoveTo::create(0.25f, Vec2(585, 165)), ScaleTo::create(0.25f, 0)}));
        matchstick_->setVisible(false);
        fireSound_ = true;
        // The burning sound is played afresh at intervals of 4 seconds while fireSound_ is true.
        // The latest id is kept so that View_Done can stop it.
        runAction(RepeatForever::create(Sequence::create({CallFunc::create([this] {
                                                              if (fireSound_)
                                                                  fireSoundId_ = SimpleAudioEngine::getInstance()
                                                                      ->playEffect("Fire_burning.mp3");
                                                          }),
                                                          DelayTime::create(4)})));
    };
    light.handOver = 1;
    light.hint = [this, move_hint] { move_hint(matchstick_->getPosition() + Vec2(0, 75), Vec2(615, 205)); };
    // The three pile steps share these two counters, so the entry of each clears them. Otherwise
    // the five sticks would start from the eight stones already counted.
    const auto reset_pile = [this] {
        itemIndex_ = 0;
        itemsPlaced_ = 0;
    };
    // An entry belongs to the step with the same index, so inserting a step means inserting in
    // both lists. The progress panel calls come in pairs: the first pick-up of shovel or match,
    // then the entry of the step after it.
    std::vector<Step_Entry> entries = {
        {[this] { Slide_In(digTool_, kFromLeft, kSlideSeconds); }, 0.8f},
        {[this, reset_pile] {
             reset_pile();
             Progress_Entry_Exit(progress_);
             Slide_Out(digTool_, kFromRight, kSlideSeconds);
         },
         0.8f},
        {reset_pile, 0.5f},
        {[this, reset_pile] {
             reset_pile();
             Slide_In(logs_[0].loose, kFromRight, kSlideSeconds);
         },
         0.8f},
        {[this] { Slide_In(kettleThumb_, kFromRight, kSlideSeconds); }, 0.8f},
        {[this] { Match_Entrance(); }},
        {[this] { Progress_Entry_Exit(progress_); }, 0.5f},
    };
    Add_Brewing_Steps(steps, entries);
    // Every drop that succeeds locks the touches; the next hint opens them again.
    for (Tool_Step& step : steps) {
        step.hintAfterPutBack = 0.51f;
        // The old hint moves into the lambda before the lambda is assigned, so it is wrapped and
        // does not call itself. The loop runs after Add_Brewing_Steps to cover those steps too. A
        // step added without a hint would leave an empty function to call here.
        step.hint = [hint = std::move(step.hint)] {
            Touch_Enable();
            hint();
        };
    }

    Tool_Cycle_Parts parts = Frame_Parts(this, &TMKV_Hand, &TMKV_STN, inUse_, ground_, progress_);
    parts.particles = {digDust_};
    // A thing that was let go may leave its goal blinking, so the markers of all three piles and
    // the kettle are cleared. Stop_Blinking passes over those already in place.
    parts.onPutBack = [this] {
        for (std::vector<Place_Item>* pile : {&stones_, &sticks_, &logs_})
            for (Place_Item& item : *pile) {
                Stop_Blinking(item.placed);
                Stop_Blinking(item.companion);
            }
        Stop_Blinking(kettle_);
    };
    parts.viewDone = [this] { View_Done(); };
    cycle_.Set_Up(std::move(parts), std::move(steps), std::move(entries));
}

// The matchbox slides in with its striker, opens, and the matchstick jumps out of it; then the
// boy asks for the fire.
void TeaMaking_View::Match_Entrance()
{
    Slide_In(matchbox_, kFromLeft, kSlideSeconds);
    Slide_In(striker_, kFromLeft, kSlideSeconds);
    // The seven frames take about 0.7 seconds after a wait of 0.5, so the box is open at about 1.2
    // seconds. The stick appears at 1.5.
    Frame_Animation_WO_SOUND(matchbox_, 0.5f, 1, 7, "TMK_Match_", 1, 0.1f);
    matchstick_->runAction(Sequence::create({
        DelayTime::create(1.5f),
        CallFunc::create([this] {
            matchstick_->setVisible(true);
            // The jump ends with the anchor and scale that the strike step's tool uses, so the
            // held stick matches the one lying there.
            matchstick_->setAnchorPoint(Vec2(0.4f, 0.3f));
        }),
        Spawn::create({ScaleTo::create(0.5f, 0.5f), JumpTo::create(0.5f, Vec2(265, 200), 100, 1),
                       RotateTo::create(0.5f, 0)}),
        CallFunc::create([] {
            // The banner is off while the story bubble speaks and comes back with the hint. The
            // flag and the bridge call change together both times.
            SUB_VIEW_BANNER = false;
            BridgeClass::Hide_Banner_Box_Ad();
        }),
        Story_Reprise(TMKV_THINK),
        DelayTime::create(1),
        CallFunc::create([this] {
            SUB_VIEW_BANNER = true;
            BridgeClass::Show_Top_Banner_Ad();
            cycle_.Hint_Later(0.6f);
        }),
    }));
}

// Picks the first loose, visible thing under the finger and reports whether there was one. Of the
// logs, those that have not slid in yet are still hidden and so are skipped.
bool TeaMaking_View::Pick_From(std::vector<Place_Item>& items, const char* picture)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        Sprite* loose = items[i].loose;
        if (loose->getTag() != -1 || !loose->isVisible() || !loose->getBoundingBox().containsPoint(touchPoint_))
            continue;
        itemIndex_ = static_cast<int>(i) + 1;
        // pileTool_ is a member, so it lives on after this call while the cycle carries the thing.
        pileTool_ = Tool{loose, Numbered(picture, itemIndex_), {0.5f, 0.5f}, kItemScale};
        cycle_.Click_Common_Action(pileTool_, touchPoint_);
        return true;
    }
    return false;
}

// Places one thing and does all the work of that success itself. It returns Finished for the last
// thing alone, because that answer ends the step; the earlier ones return Nothing.
Tool_Move TeaMaking_View::Place_Action(std::vector<Place_Item>& items, bool logs)
{
    if (itemIndex_ < 1) return Tool_Move::Nothing;
    Place_Item& item = items[itemIndex_ - 1];
    if (!Drop_Square(inUse_->getBoundingBox()).intersectsRect(Drop_Square(item.placed->getBoundingBox())))
        return Tool_Move::Nothing;
    // The cycle lets go before the sprites change, so the rest of this touch no longer drags the
    // thing that has just been placed.
    cycle_.Release();
    Touch_Disable();
    BridgeClass::Vibrate(30);
    for (Sprite* placed : {item.placed, item.companion}) {
        if (!placed) continue;
        // Ends the marker's tint before the colour goes back to white. The tag of 1 then protects
        // the sprite from Stop_Blinking.
        placed->stopAllActions();
        placed->setVisible(true);
        placed->setColor(Color3B::white());
        placed->setTag(1);
        if (!logs)
            placed->runAction(Sequence::create({ScaleTo::create(0.15f, 0.5f), ScaleTo::create(0.15f, kItemScale)}));
    }
    // The loose sprite stays where it was but turns transparent, and its tag keeps Pick_From and
    // the hint away from it.
    item.loose->setTag(1);
    item.loose->setOpacity(0);
    inUse_->setVisible(false);
    // With the index at 0, a further move returns at the top and cannot count the same thing
    // twice.
    itemIndex_ = 0;
    ++itemsPlaced_;
    const bool all = itemsPlaced_ == static_cast<int>(items.size());
    if (logs) {
        cycle_.Reward(item.placed->getPosition());
        if (!all) {
            // Logs come in list order, so the number placed is also the index of the next one:
            // after the first log it is 1, and logs_[1] slides in.
            Slide_In(items[itemsPlaced_].loose, kFromRight, kSlideSeconds);
            cycle_.Hint_Later(0.8f);
        }
    } else if (all) {
        cycle_.Reward(kPitPoint);
    } else {
        Play("tool_particle.mp3");
        // The step goes on with the next thing. This hint also switches the touches on again after
        // the lock above.
        cycle_.Hint_Later(0.5f);
    }
    return all ? Tool_Move::Finished : Tool_Move::Nothing;
}

// The shovel's blade, its lower left corner, over the pit darkens the soil there.
Tool_Move TeaMaking_View::DigSoil_Action()
{
    const Rect box = inUse_->getBoundingBox();
    const Rect blade(box.getMinX(), box.getMinY(), 25, 50);
    // Moves beside the pit, or after it is full, earn nothing, so the bar cannot run ahead of the
    // digging.
    if (!blade.intersectsRect(pit_->getBoundingBox()) || pit_->getTag() != -1 || pit_->getOpacity() == 255)
        return Tool_Move::Nothing;
    // Restarting on every move would keep throwing the dust back to its beginning.
    if (!digDust_->isActive()) digDust_->resetSystem();
    // The opacity goes 0, 3, 6 and reaches 255 at the 85th move. The limit matters if the step no
    // longer divides 255, since the test below waits for exactly 255.
    pit_->setOpacity(std::min(255, pit_->getOpacity() + kDigOpacityStep));
    if (pit_->getOpacity() == 255) {
        pit_->setTag(1);
        TMKV_Hand->HideArrow1();
        cycle_.Reward(kPitPoint);
    }
    return Tool_Move::Earned;
}

// The match head: the held sprite's left edge, just above its middle.
static Rect Match_Head(const Rect& box)
{
    return Rect(box.getMinX(), box.getMidY() + 10, 50, 40);
}

Tool_Move TeaMaking_View::Stick_Action()
{
    if (!Match_Head(inUse_->getBoundingBox()).intersectsRect(striker_->getBoundingBox()) || striker_->getTag() != -1 ||
        striker_->getOpacity() == 0)
        return Tool_Move::Nothing;
    // Starting at 255, 51 strikes of 5 bring the opacity to 0. The lower limit keeps the test for
    // exactly 0 reachable with another step size.
    striker_->setOpacity(std::max(0, striker_->getOpacity() - kStrikeOpacityStep));
    if (striker_->getOpacity() == 0) striker_->setTag(1);
    return Tool_Move::Earned;
}

// One touch of the match head on the fire spot is enough. The tag, set when the step is done,
// stops a second lighting.
Tool_Move TeaMaking_View::Wood_Fire_Action()
{
    const bool lit = fireSpot_->getTag() == -1 &&
                     Match_Head(inUse_->getBoundingBox()).intersectsRect(fireSpot_->getBoundingBox());
    return lit ? Tool_Move::Finished : Tool_Move::Nothing;
}

// Gives null for steps that do not work from a pile, so a caller has to check.
const std::vector<TeaMaking_View::Place_Item>* TeaMaking_View::pileOfStep() const
{
    switch (cycle_.step()) {
    case 1: return &stones_;
    case 2: return &sticks_;
    case 3: return &logs_;
    default: return nullptr;
    }
}

bool TeaMaking_View::onTouchBegan(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    // The cycle has the first go. Piles and jar set no picks in their steps, so their touches are
    // handled by the switch below.
    if (cycle_.ignoresTouch() || cycle_.Touch_Began(touchPoint_)) return true;
    switch (cycle_.step()) {
    case 1: Pick_From(stones_, "TMV_Stone_%d.png"); break;
    case 2: Pick_From(sticks_, "TMV_Wood_%d.png"); break;
    case 3: Pick_From(logs_, "TMV_M_WoodThumb_%d.png"); break;
    // The lid jumps from its rest at Max_Gap_WIDTH + 950 to the right of the jar, clearing the
    // spoon for the next tap.
    case 10: Jar_Tap(gingerLid_, Vec2(Max_Gap_WIDTH + 1075, 150), 100); break;
    case 11: Jar_Tap(gingerSpoon_, Vec2(Max_Gap_WIDTH + 1015, 285), 120); break;
    default: break;
    }
    return true;
}

// Stones and sticks ride a little above the finger; the shovel digs no higher than the pit's top.
void TeaMaking_View::onTouchMoved(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    Vec2 point = touchPoint_;
    const int step = cycle_.step();
    // The shift applies to the point handed to the cycle. touchPoint_ keeps the finger's real
    // place, which the picking tests need.
    if (Carried_Lifted(step)) point.y += kCarryLift;
    if (step == 0) point.y = std::min(point.y, kDigTopY);
    cycle_.Touch_Moved(point);
}

void TeaMaking_View::onTouchEnded(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    cycle_.Touch_Ended();
}

// The brewing things wait beyond the right edge until their step.
void TeaMaking_View::Build_Brewing()
{
    const auto side = [this](const char* picture, Vec2 rest, int z = 0) {
        return Add_Sprite(this, picture, Right_Start(rest), kItemScale, false, z);
    };
    milkThumb_ = side("TMK_MilkBottleThumb.png", {975, 215});
    milkStream_ = Add_Sprite(this, "TMK_MilkAnim_1.png", {612, 430}, kItemScale, false, 3);
    teaBowl_ = side("TMK_TeaBowl.png", {975, 215});
    teaSpoon_ = side("TMK_TeaSpoonThumb.png", {1040, 250});
    // spoon_step and the sugar step read this anchor for the held sprite, so it has to be set
    // before the steps are built.
    teaSpoon_->setAnchorPoint(Vec2(0.75f, 0.55f));
    teaBag_ = side("TMK_TeaBag.png", {990, 175});
    sugarSpoon_ = side("TMK_SugarSpoonThumb.png", {1040, 300});
    sugarSpoon_->setAnchorPoint(Vec2(0.8f, 0.8f));
    gingerBack_ = side("TMK_GingerBack.png", {950, 175});
    // The jar's front is two layers above its back, so the spoon can stand between the jar's walls
    // until it is lifted out.
    gingerFront_ = side("TMK_GingerUp.png", {950, 175}, 2);
    gingerLid_ = side("TMK_GingerTop.png", {950, 240}, 2);
    gingerSpoon_ = side("TMK_GingerSpoonThumb.png", {900, 180}, 2);
    gingerSpoon_->setAnchorPoint(Vec2(0.8f, 0.8f));
    lidThumb_ = side("TMK_KettleSetTop.png", {975, 215});
}

// Steps: 7 milk, 8 tea leaves, 9 sugar, 10 open the ginger jar, 11 take out the ginger spoon,
// 12 ginger, 13 the kettle's lid; 14 done.
void TeaMaking_View::Add_Brewing_Steps(std::vector<Tool_Step>& steps, std::vector<Step_Entry>& entries)
{
    static constexpr Vec2 kKettle{650, 450};
    const auto move_hint = [](Sprite* from, Vec2 offset) {
        TMKV_Hand->OneWayMove(from->getPosition() + offset, kKettle, -130, 0, 0.5f, -1);
    };
    const auto marker = [](Vec2 point) { return [point] { TMKV_Hand->Round1Indi1(point, 0, 1, -1); }; };
    const auto tap_hint = [](Sprite* at, Vec2 offset) {
        TMKV_Hand->TapEffect(at->getPosition() + offset, 0.15f, 0.6f, -1, -180);
    };
    // Makes the part shared by things dropped on the kettle. The tag is the state in which the
    // icon may be picked: -1 for a fresh one, 1 for the ginger spoon, which must first be tapped
    // out of its jar.
    const auto drop_step = [this](Sprite* icon, const char* picture, Vec2 anchor, int tag, Sprite* load) {
        Tool_Step step;
        step.tool = {icon, picture, anchor, kItemScale};
        step.picks = [this, icon, tag](Vec2) {
            return icon->isVisible() && icon->getTag() == tag && icon->getBoundingBox().containsPoint(touchPoint_);
        };
        if (load)
            step.onPickUp = [load] {
                // Pouring shrinks the load to nothing, so the pick-up gives it back its full size.
                load->setScale(1);
                load->setVisible(true);
            };
        step.putBackWhenDone = false;
        step.hintAfterPutBack = 0.51f;
        return step;
    };
    const auto box_over = [this](Rect target) { return inUse_->getBoundingBox().intersectsRect(target); };

    Tool_Step milk = drop_step(milkThumb_, "TMK_MilkBottol_1.png", {0.5f, 0.5f}, -1, nullptr);
    milk.move = [this](Vec2) {
        const Rect box = inUse_->getBoundingBox();
        // What counts is a strip 50 wide and 100 high near the bottle's lower right, not the whole
        // picture, so the bottle must really be over the kettle.
        const bool over = Rect(box.getMidX() + 20, box.getMinY(), 50, 100).intersectsRect(Rect(665, 425, 60, 60));
        return over && milkStream_->getTag() == -1 ? Tool_Move::Finished : Tool_Move::Nothing;
    };
    milk.done = [this] {
        // The stream's tag marks the milk as poured, so later moves cannot start a second pour.
        milkStream_->setTag(1);
        milkThumb_->setTexture("TMK_MilkBottol_0.png");
        // The moves and waits in Milk_Pour add up to 4.3 seconds. The 4.55 here lets the show end
        // before the bottle goes home, so change the two together.
        Brew_Drop(Milk_Pour(), 4.55f, milkThumb_, nullptr);
    };
    milk.hint = [this, move_hint] { move_hint(milkThumb_, {25, 25}); };
    milk.tapHint = marker({700, 460});

    // A spoonful tips into the kettle: over it, tilted, two shakes while the load empties, upright.
    const auto spoon_step = [&](Sprite* spoon, const char* picture, int tag, int usedTag, Sprite* load, Vec2 markAt) {
        Tool_Step step = drop_step(spoon, picture, spoon->getAnchorPoint(), tag, load);
        step.move = [this, spoon, usedTag, box_over](Vec2) {
            const bool over = box_over(Rect(673, 400, 60, 60)) && spoon->getTag() != usedTag;
            return over ? Tool_Move::Finished : Tool_Move::Nothing;
        };
        step.done = [this, spoon, usedTag, load] {
            spoon->setTag(usedTag);
            // The load is empty after 2 seconds, before the spoon is sent home at 2.8.
            load->runAction(ScaleTo::create(2, 0));
            Brew_Drop(Sequence::create({MoveTo::create(0.2f, Vec2(720, 428)),
                                        Spawn::create({MoveTo::create(0.25f, Vec2(700, 480)), RotateTo::create(0.25f, -30)}),
                                        CallFunc::create([] { Play("pouring_salt.mp3"); }), DelayTime::create(1.1f),
                                        CallFunc::create([] { Play("pouring_salt.mp3"); }), DelayTime::create(1.1f),
                                        Spawn::create({MoveTo::create(0.25f, Vec2(720, 428)), RotateTo::create(0.25f, 0)})}),
                      2.8f, spoon, load);
        };
        step.tapHint = marker(markAt);
        return step;
    };
    Tool_Step tea = spoon_step(teaSpoon_, "TMK_TeaSpoonUse.png", -1, 1, teaLoad_, {695, 425});
    tea.hint = [this, move_hint] { move_hint(teaSpoon_, {50, 35}); };

    Tool_Step sugar = drop_step(sugarSpoon_, "TMK_SugarSpoonUse.png", sugarSpoon_->getAnchorPoint(), -1, sugarLoad_);
    sugar.move = [this, box_over](Vec2) {
        const bool over = box_over(Rect(680, 438, 60, 60)) && sugarSpoon_->getTag() == -1;
        return over ? Tool_Move::Finished : Tool_Move::Nothing;
    };
    sugar.done = [this] {
        sugarSpoon_->setTag(1);
        sugarLoad_->runAction(ScaleTo::create(2, 0));
        Brew_Drop(Sequence::create({MoveTo::create(0.2f, Vec2(715, 467)), CallFunc::create([] { Play("pouring_salt.mp3"); }),
                                    DelayTime::create(1.1f), CallFunc::create([] { Play("pouring_salt.mp3"); }),
                                    DelayTime::create(1.1f)}),
                  2.3f, sugarSpoon_, sugarLoad_);
    };
    sugar.hint = [this, move_hint] { move_hint(sugarSpoon_, {50, 35}); };
    sugar.tapHint = marker({715, 467});

    // The two jar steps have a hint and nothing else. Jar_Tap answers the tap and moves the steps
    // on.
    Tool_Step jarLid;
    jarLid.hint = [this, tap_hint] { tap_hint(gingerLid_, {10, 60}); };
    Tool_Step jarSpoon;
    jarSpoon.hint = [this, tap_hint] { tap_hint(gingerSpoon_, {-10, 30}); };

    Tool_Step ginger = spoon_step(gingerSpoon_, "TMK_GingerSpoonUse.png", 1, 2, gingerLoad_, {695, 425});
    ginger.hint = [this, move_hint] { move_hint(gingerSpoon_, {50, 20}); };

    Tool_Step lid = drop_step(lidThumb_, "TMK_KettleSetTop.png", {0.5f, 0.5f}, -1, nullptr);
    lid.move = [this](Vec2) {
        const auto square = [](const Rect& box) {
            return Rect(box.getMidX() - 25, box.getMidY() - 25, 50, 50);
        };
        const bool over = kettleLid_->getTag() == -1 &&
                          square(inUse_->getBoundingBox()).intersectsRect(square(kettleLid_->getBoundingBox()));
        return over ? Tool_Move::Finished : Tool_Move::Nothing;
    };
    lid.done = [this] {
        Touch_Disable();
        BridgeClass::Vibrate(30);
        // Same order as with the kettle: stop the actions, show the lid in white, then mark it as
        // placed.
        kettleLid_->stopAllActions();
        kettleLid_->setVisible(true);
        kettleLid_->setColor(Color3B::white());
        kettleLid_->setTag(1);
        inUse_->setVisible(false);
    };
    lid.rewarded = true;
    lid.rewardPoint = kettleLid_->getPosition();
    lid.handOver = 1;
    lid.hint = [this, move_hint] { move_hint(lidThumb_, {50, 35}); };
    lid.tapHint = marker({603, 419});

    // This order gives the step numbers 7 to 13 that onTouchBegan's cases and the entries below
    // count on.
    for (Tool_Step* step : {&milk, &tea, &sugar, &jarLid, &jarSpoon, &ginger, &lid}) steps.push_back(std::move(*step));

    const Panel_Swap swap{kFromLeft, kFromRight, 0.2f, nullptr, nullptr};
    // The movement is relative, so the item must still stand at its waiting place when the delay
    // ends. It becomes visible as it starts to move.
    const auto slide_in_later = [](Sprite* item, float delay) {
        item->runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([item] {
                                              item->setVisible(true);
                                              item->runAction(EaseBackOut::create(MoveBy::create(kSlideSeconds, kFromRight)));
                                          })}));
    };
    entries.push_back({[this] {
                           // The held sprite may still be running its match actions, and these
                           // must not go on once it becomes the milk bottle.
                           inUse_->stopAllActions();
                           Slide_In(milkThumb_, kFromRight, kSlideSeconds);
                       },
                       0.8f});
    entries.push_back({[this, swap, slide_in_later] {
        Commom_Tool_Done(cycle_, inUse_, milkThumb_, teaBowl_, swap);
        slide_in_later(teaSpoon_, 0.95f);
    }});
    entries.push_back({[this, swap] {
        Commom_Tool_Done(cycle_, inUse_, teaBowl_, teaBag_, swap);
        Commom_Tool_Done(cycle_, inUse_, teaSpoon_, sugarSpoon_, swap);
    }});
    entries.push_back({[this, swap, slide_in_later] {
        Commom_Tool_Done(cycle_, inUse_, teaBag_, gingerBack_, swap);
        Commom_Tool_Done(cycle_, inUse_, sugarSpoon_, gingerSpoon_, swap);
        slide_in_later(gingerFront_, 0.95f);
        slide_in_later(gingerLid_, 0.95f);
    }});
    // The jar and spoon are already on the screen, so steps 11 and 12 bring nothing in.
    entries.push_back({nullptr, 0.1f});
    entries.push_back({nullptr, 0.1f});
    entries.push_back({[this, swap] {
        Commom_Tool_Done(cycle_, inUse_, gingerBack_, lidThumb_, swap);
        // The jar's front, lid and spoon are separate sprites, so they leave by their own slides,
        // to the right, while the swap above deals with its back.
        for (Sprite* item : {gingerFront_, gingerLid_, gingerSpoon_})
            item->runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([item] {
                                                  Slide_Out(item, kFromLeft, kSlideSeconds);
                                              })}));
    }});
    // Step 14 has an entry but no tool and no hint, so the touches locked by the lid are switched
    // on here.
    entries.push_back({[] { Touch_Enable(); }, -1, 3.0f});
}

// The held sprite runs its show; then the reward, the way back home and the next step.
void TeaMaking_View::Brew_Drop(FiniteTimeAction* show, float seconds, Sprite* home, Sprite* load)
{
    Touch_Disable();
    TMKV_Hand->HideRound1();
    inUse_->runAction(show);
    // The follow-up is a timer of the scene, because it stops the held sprite's actions and could
    // not safely be one of them. The touch lock above keeps a second drop from using the same
    // timer name.
    scheduleOnce(
        [this, home, load](float) {
            cycle_.Reward(Vec2(605, 415));
            inUse_->stopAllActions();
            // The show need not end upright: the bottle finishes at 100 degrees, and a spoon's 2.9
            // second show is stopped at 2.8.
            inUse_->setRotation(0);
            Put_Back(inUse_, home, 0.5f);
            if (load)
                scheduleOnce([load](float) { load->setVisible(false); }, 0.5f, "Brew_Load");
            // The way home takes 0.5 seconds, so the next step starts just after the held sprite
            // has arrived.
            scheduleOnce([this](float) { Tool_Entry_Exit(); }, 0.51f, "Tool_Entry_Exit");
        },
        seconds, "Brew_Drop");
}

// The bottle tips over the kettle, the milk runs and drips, and the empty bottle turns away.
FiniteTimeAction* TeaMaking_View::Milk_Pour()
{
    // The waits are fitted to the frames: tipping is 3 frames of 0.15 plus a pause of 0.5, and the
    // stream's 6 frames of 0.1 fit into 0.65. A slower animation needs a longer wait.
    return Sequence::create({
        MoveTo::create(0.2f, Vec2(771, 468)),
        CallFunc::create([this] { Frame_Animation_WO_SOUND(inUse_, 0, 2, 4, "TMK_MilkBottol_", 1, 0.15f); }),
        DelayTime::create(0.45f + 0.5f),
        CallFunc::create([this] {
            milkStream_->setVisible(true);
            Frame_Animation_WO_SOUND(milkStream_, 0, 1, 6, "TMK_MilkAnim_", 1, 0.1f);
            Play("BucketWater.mp3");
        }),
        DelayTime::create(0.65f),
        CallFunc::create([this] {
            // Six frames of 0.3 take 1.8 seconds, inside the 2 second wait below. The drip beside
            // them loops until it is stopped.
            Frame_Animation_WO_SOUND(inUse_, 0, 5, 10, "TMK_MilkBottol_", 1, 0.3f);
            Frame_Animation_WO_SOUND(milkStream_, 0, 1, 2, "TMK_MilkDropAnim_", -1, 0.1f);
        }),
        DelayTime::create(2),
        CallFunc::create([this] {
            milkStream_->stopAllActions();
            milkStream_->setVisible(false);
            Reverse_Frame_Animation(milkStream_, 0, 1, 6, "TMK_MilkAnim_", 1, 0.1f);
        }),
        RotateTo::create(0.5f, 100),
    });
}

// Returns false and changes nothing when the item is hidden, already tapped or missed by the
// finger.
bool TeaMaking_View::Jar_Tap(Sprite* item, Vec2 to, float height)
{
    if (!item->isVisible() || item->getTag() != -1 || !item->getBoundingBox().containsPoint(touchPoint_)) return false;
    cycle_.Hide_Hints();
    Play("Button_Press.mp3");
    Touch_Disable();
    Play("Tool_Exit.mp3");
    // This blocks a second tap. On the spoon it is also the state that the ginger step asks for.
    item->setTag(1);
    item->runAction(Sequence::create({JumpTo::create(0.5f, to, height, 1), CallFunc::create([this, item] {
                                          if (item == gingerSpoon_) item->setLocalZOrder(1);
                                      })}));
    // No move finishes a jar step, so the tap itself calls for the next one, just after the 0.5
    // second jump.
    scheduleOnce([this](float) { Tool_Entry_Exit(); }, 0.51f, "Tool_Entry_Exit");
    return true;
}

// The tea is on the fire: the fire's sound stops and the scene hands over to the serving.
void TeaMaking_View::View_Done()
{
    // The repeating action still runs until the scene is gone, so the flag goes down before the
    // sound is stopped. Otherwise the next round could start it again.
    fireSound_ = false;
    SUB_VIEW_BANNER = false;
    BridgeClass::Hide_Banner_Box_Ad();
    SimpleAudioEngine::getInstance()->stopEffect(fireSoundId_);
    Finish_And_Leave(TMKV_STN, 1, [] {
        Director::getInstance()->replaceScene(TransitionFade::create(1, Tea_Serve_View::createScene()));
    });
}
