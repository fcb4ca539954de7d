/*
 * Builds the engine bay scene and hands its steps to a Tool_Cycle, which calls back into the view
 * for hints, hit tests and moves. Touches are stored in touchPoint_ and go on to the cycle, except
 * that a tap during the two wire steps is handled here by Join_Wire. Input is switched off when a
 * pour or a join starts, and the next step's hint switches it back on. A tag of -1 marks a can or
 * loose wire still to be used, and 1 marks it as spent.
 */
#include "game/levels/garage/Bonet_View.h"

#include <string>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/media/sprite.h"
#include "game/app/Effects.h"
#include "game/app/Globals.h"
#include "game/bridge/BridgeClass.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Setting_Panel.h"
#include "game/levels/garage/Garage_Pictures.h"

using namespace tf;
using garage_pictures::Numbered;

Setting_Panel* BONTV_STN = nullptr;
Hand_Indication* BONTV_Hand = nullptr;

namespace {

// Sideways travel of the cans: each is built this far left of its resting place, so sliding by the
// same amount lands it exactly. The oil can starts at 160 - Max_Gap_WIDTH - 1000 and comes to rest
// at 160 - Max_Gap_WIDTH.
constexpr float kOff = 1000;
// A pour lasts this long before the can goes back.
constexpr float kPourSeconds = 3.3f;

} // namespace

Scene* Bonet_View::createScene()
{
    return Create_Scene<Bonet_View>();
}

bool Bonet_View::init()
{
    if (!Scene_Frame::init()) return false;
    Direction = 1;
    SUB_VIEW_BANNER = true;
    Create_Hud_Trio(nullptr, &BONTV_Hand, &BONTV_STN);
    // The bay comes before the steps, because Build_Steps copies the sprite pointers and the
    // progress panel created here.
    Build_Bay();
    Build_Steps();
    Register_Touch();
    Apply_Screen_Fit(BONTV_STN);
    scheduleOnce([this](float) { Enter_Effect(); }, 0.5f, "Enter_Effect");
    scheduleOnce([this](float) { Tool_Entry_Exit(); }, 1, "Tool_Entry_Exit");
    return true;
}

void Bonet_View::Build_Bay()
{
    const auto add = [this](const std::string& picture, Vec2 position, float scale, int zOrder = 0) {
        auto* sprite = Sprite::create(picture);
        sprite->setPosition(position);
        sprite->setScale(scale);
        addChild(sprite, zOrder);
        return sprite;
    };
    background_ = add("BONT_Bg.png", {568, 320}, 1);
    Sprite* body = add(Numbered("BONT_Car_%d.png", CAR_INDEX), {560.32f, 298.16f}, 1);
    auto* light = Sprite::create(Numbered("BONT_Light_%d.png", LIGHT_INDEX));
    light->setPosition(475.84f, 184.32f);
    light->setScale(0.59f);
    // The light is a child of the car body, so its position is in the body's space, unlike the
    // other parts.
    body->addChild(light, 0);
    add("BONT_CarEngin.png", {558.61f, 342.54f}, 1);
    add("BONT_Battery.png", {736.11f, 251.23f}, Item_Scale);

    oilCan_ = add("BONT_caroil.png", {160 - Max_Gap_WIDTH - kOff, 240}, 0.5f);
    oilCan_->setAnchorPoint({0.75f, 0.8f});
    oilStream_ = add("BONT_oil.png", {292.37f, 398}, Item_Scale, 2);
    waterCan_ = add("BONT_WaterCan.png", {140 - Max_Gap_WIDTH - kOff, 240}, Item_Scale);
    waterCan_->setAnchorPoint({0.6f, 0.95f});
    waterStream_ = add("BONT_Water.png", {671.25f, 436.4f}, Item_Scale, 2);
    for (Sprite* hidden : {oilCan_, oilStream_, waterCan_, waterStream_}) hidden->setVisible(false);
    for (Sprite* can : {oilCan_, waterCan_}) can->setTag(-1);

    // Both loops run backwards so that wire 0 is added last and drawn over wire 1; the loose ends
    // come after the joined ones and lie above them.
    for (int i : {1, 0}) {
        joined_[i] = add(bonet_bay::kWires[i].joined, bonet_bay::kWires[i].joinedAt, Item_Scale);
        joined_[i]->setVisible(false);
    }
    for (int i : {1, 0}) {
        loose_[i] = add(bonet_bay::kWires[i].loose, bonet_bay::kWires[i].looseAt, Item_Scale);
        loose_[i]->setTag(-1);
    }

    progress_ = Create_Progress_Panel({Max_Gap_WIDTH + 2121, 274.77f});
    progress_.back->setScale(0.45f);
    inUse_ = Create_In_Use_Sprite(1);
}

// Steps 0 and 1 pour from the cans (the second comes as the first leaves), 2 and 3 are the wires.
void Bonet_View::Build_Steps()
{
    // The can's position is read when the hint runs, not here, since the can is still off screen
    // while the steps are being built.
    const auto can_hint = [](Sprite* can, Vec2 to) {
        return [can, to] {
            Touch_Enable();
            BONTV_Hand->OneWayMove(can->getPosition() + Vec2(0, 30), to, -130, 0, 0.5f, -1);
        };
    };
    const auto wire_hint = [this](int wire) {
        return [this, wire] {
            Touch_Enable();
            BONTV_Hand->Arrow1Indi(loose_[wire]->getPosition() + bonet_bay::kWires[wire].arrow, 0.2f, 0.6f, 180, -1,
                                   true);
        };
    };

    std::vector<Tool_Step> steps(4);
    Tool_Step& oil = steps[0];
    // Picture, anchor and scale repeat those given to the can in Build_Bay; change them in both
    // places.
    oil.tool = {oilCan_, "BONT_caroil.png", {0.75f, 0.8f}, 0.5f};
    oil.picks = [this](Vec2) { return Hit(oilCan_); };
    oil.move = [this](Vec2) { return Oil_Action(); };
    oil.handOver = 0.51f;
    oil.hint = can_hint(oilCan_, bonet_bay::kOil.hintTo);

    Tool_Step& water = steps[1];
    water.tool = {waterCan_, "BONT_WaterCan.png", {0.6f, 0.95f}};
    water.picks = [this](Vec2) { return Hit(waterCan_); };
    water.move = [this](Vec2) { return Water_Action(); };
    water.handOver = 0.51f;
    water.hint = can_hint(waterCan_, bonet_bay::kWater.hintTo);

    steps[2].hint = wire_hint(0);
    steps[3].hint = wire_hint(1);

    const Panel_Swap sideways{{-kOff, 0}, {kOff, 0}, 0, nullptr, [] { Play("Tool_Exit.mp3"); }};
    std::vector<Step_Entry> entries = {
        {[this] { Slide_In(oilCan_, {kOff, 0}, 0.75f); }, 0.8f},
        {[this, sideways] { Commom_Tool_Done(cycle_, inUse_, oilCan_, waterCan_, sideways); }},
        {[this] {
             Play("Tool_Exit.mp3");
             Slide_Out(waterCan_, {-kOff, 0}, 0.75f);
         },
         0.8f},
        {nullptr, 0.5f},
        {nullptr, -1, 0.5f},
    };

    Tool_Cycle_Parts parts = Frame_Parts(this, &BONTV_Hand, &BONTV_STN, inUse_, background_, progress_);
    parts.viewDone = [this] { View_Done(); };
    cycle_.Set_Up(std::move(parts), std::move(steps), std::move(entries));
}

void Bonet_View::Enter_Effect()
{
    BridgeClass::Show_Top_Banner_Ad();
}

bool Bonet_View::Hit(const Sprite* node) const
{
    // The touch comes from touchPoint_, and the picks lambdas ignore their own argument, so each
    // handler must store the point before calling the cycle.
    return node->getBoundingBox().containsPoint(touchPoint_) && node->isVisible();
}

bool Bonet_View::onTouchBegan(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    if (cycle_.ignoresTouch()) return true;
    if (step() == 2 || step() == 3) Join_Wire(step() - 2);
    else cycle_.Touch_Began(touchPoint_);
    return true;
}

void Bonet_View::onTouchMoved(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    cycle_.Touch_Moved(touchPoint_);
}

void Bonet_View::onTouchEnded(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    cycle_.Touch_Ended();
}

Tool_Move Bonet_View::Oil_Action()
{
    return Pour_Into(oilCan_, oilStream_, bonet_bay::kOil);
}

Tool_Move Bonet_View::Water_Action()
{
    return Pour_Into(waterCan_, waterStream_, bonet_bay::kWater);
}

// Input stays off from the tip of the can until the next hint; the can goes back when it is done.
Tool_Move Bonet_View::Pour_Into(Sprite* can, Sprite* stream, const bonet_bay::Pour& pour)
{
    const Rect box = inUse_->getBoundingBox();
    // The spout is a 30 by 80 box at the left edge of the held can, starting 30 above its middle.
    // For the oil filler, x 259 to 317 and y 406 to 456, the can's left edge must be between about
    // 229 and 317 and its middle between about 296 and 426 high.
    const Rect spout(box.getMinX(), box.getMidY() + 30, 30, 80);
    // Dragging calls this repeatedly, so the tag keeps a pour from starting twice.
    if (!spout.intersectsRect(pour.filler) || can->getTag() != -1) return Tool_Move::Nothing;
    Touch_Disable();
    can->setTag(1);
    inUse_->setPosition(pour.tipAt);
    const Vec2 reward = pour.reward;
    // The tilt, pour and return take 0.2 + 2.8 + 0.2 = 3.2 s, just inside kPourSeconds. The can
    // must end at 0 degrees because the next can uses the same sprite.
    inUse_->runAction(Sequence::create({
        RotateTo::create(0.2f, -60),
        CallFunc::create([stream] { stream->setVisible(true); }),
        DelayTime::create(2.8f),
        CallFunc::create([this, reward] {
            Appriciation();
            Particle(this, reward, 0.1f, false, 2);
        }),
        RotateTo::create(0.2f, 0),
    }));
    // 3 s is the 0.2 s tilt plus the 2.8 s pour, so the stream vanishes as the can starts to turn
    // back.
    stream->runAction(Sequence::create({DelayTime::create(3), Hide::create()}));
    runAction(Repeat::create(
        Sequence::create({CallFunc::create([] { Play("add_water.mp3"); }), DelayTime::create(1)}), 3));
    scheduleOnce([this](float) { cycle_.Finish_Step(); }, kPourSeconds, "Pour_Done");
    // Nothing is returned even when a pour has begun; the timer above finishes the step.
    return Tool_Move::Nothing;
}

bool Bonet_View::Join_Wire(int wire)
{
    Sprite* loose = loose_[wire];
    // A wire already joined also gives false, so a second tap cannot schedule another step change.
    if (loose->getTag() != -1 || !loose->getBoundingBox().containsPoint(touchPoint_)) return false;
    Touch_Disable();
    cycle_.Hide_Hints();
    Play("Button_Press.mp3");
    loose->setTag(1);
    loose->setVisible(false);
    joined_[wire]->setVisible(true);
    const Vec2 reward = bonet_bay::kWires[wire].reward;
    runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([this, reward] {
                                    Appriciation();
                                    Particle(this, reward, 0.1f, false, 2);
                                })}));
    // No can has to be put back, so the cycle is moved on directly, half a second after the reward
    // bursts.
    scheduleOnce([this](float) { Tool_Entry_Exit(); }, 1, "Tool_Entry_Exit");
    return true;
}

// Back to the garage, input still off: the garage's next hint switches it on.
void Bonet_View::View_Done()
{
    SUB_VIEW_BANNER = false;
    BridgeClass::Hide_Banner_Box_Ad();
    if (BONTV_STN) BONTV_STN->Icon_Hide();
    Particle(this, {568, 320}, 0, true, 1);
    // The pop waits a second so the closing burst can be seen.
    runAction(Sequence::create({DelayTime::create(1), CallFunc::create([] { Director::getInstance()->popScene(); })}));
}
