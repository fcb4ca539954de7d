/*
 * Runs a toothbrushing routine of six steps, some done by tapping and some by dragging a tool.
 * Build_Steps describes the steps to cycle_ as small functions, and cycle_ keeps the current step
 * and handles the drags, while onTouchBegan deals with the taps. Each finished task calls
 * Tool_Entry_Exit once to reach the next step, after a first call from init. The tags on the brush
 * and the glass record what has been done to them, and running actions hold back touches until a
 * picture has settled. The last task schedules View_Done, which pops the scene.
 */
#include "game/levels/morning/Washbasin_View.h"

#include <algorithm>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/media/particle_system.h"
#include "engine/media/progress_timer.h"
#include "engine/media/skeleton_animation.h"
#include "engine/media/sprite.h"
#include "game/app/Effects.h"
#include "game/app/Globals.h"
#include "game/bridge/BridgeClass.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Setting_Panel.h"
#include "game/levels/morning/Morning_Wobble.h"

using namespace tf;

Setting_Panel* Wash_STN = nullptr;
Hand_Indication* Wash_Hand = nullptr;

namespace {

// The glass starts here and comes back here after the drink, so the final reward appears at this
// spot.
constexpr Vec2 kGlassHome{137, 75};
// Where the glass stands under the tap, and where it is tipped at the mouth.
constexpr Vec2 kGlassAtTap{727, 60};
// Where Glass_At_Mouth puts the glass, wherever the drag ended. It is separate from the drop zone,
// which is tested against the sprite in the hand.
constexpr Vec2 kGlassAtMouth{572, 310};
// Drop zones of the glass: under the tap, and at the mouth.
constexpr Rect kTapZone{663, 50, 127, 100};
// Left, bottom, width and height: it spans x 542 to 669 and y 358 to 458. Touching it with any
// part of the held glass is enough.
constexpr Rect kMouthZone{542, 358, 127, 100};
// The tap's handle.
constexpr Rect kTapHandle{797, 94, 63, 98};
// Goes with kTeethOpacityStep: two rows of 51 steps make 102, and 102 times 0.975 is 99.45.
// Teeth_Clean therefore sets the bar to 100 itself. Change one of the two constants and the other
// must follow.
constexpr float kBrushPercent = 0.975f;
// Must divide 255. With 5, a row lands exactly on 0 after 51 steps, and both the end of brushing
// and the row's reward test for exactly 0.
constexpr int kTeethOpacityStep = 5;

// The boy's idle clips, by a draw from 1 to 9.
constexpr const char* kIdleClips[9] = {"Normal", "Happy", "Eye_Rotation", "Normal", "Normal",
                                       "Happy",  "Normal", "Happy",       "Eye_Rotation"};

} // namespace

Scene* Washbasin_View::createScene()
{
    return Create_Scene<Washbasin_View>();
}

// The product is held at kMinScaleY or above, so a small banner factor cannot flatten the view
// further. There is no upper limit: a factor above 1 would stretch the view past maxScaleY.
float Washbasin_View::Banner_Scale_Y(float maxScaleY, float bannerFactor)
{
    return std::max(maxScaleY * bannerFactor, kMinScaleY);
}

bool Washbasin_View::init()
{
    if (!Scene_Frame::init()) return false;
    Direction = 7;
    SUB_VIEW_BANNER = true;
    Create_Hud_Trio(nullptr, &Wash_Hand, &Wash_STN);
    Build_Room();
    Build_Close_Up();
    Build_Mouth();
    // The panel starts far off to the right. The first pick-up of the brush brings it in.
    progress_ = Create_Progress_Panel(Vec2(Max_Gap_WIDTH + 2100, 320));
    inHand_ = Create_In_Use_Sprite(2);
    foam_ = ParticleSystem::create("WB_Brush_Particle.plist");
    foam_->setPosition(40, 30);
    foam_->setScale(1.3f);
    foam_->stopSystem();
    // As a child of the sprite in the hand, the foam follows the brush without any code of its
    // own. It stays stopped until Brush_Action finds yellow teeth under the brush.
    inHand_->addChild(foam_, -1);
    // Comes after the builders, the progress panel, the hand sprite and the foam, because it hands
    // those pointers to cycle_ as they are at this moment.
    Build_Steps();
    Register_Touch();
    Apply_Screen_Fit(Wash_STN);
    scheduleUpdate();
    scheduleOnce([this](float) { Tool_Entry_Exit(); }, 1, "Tool_Entry_Exit");
    return true;
}

void Washbasin_View::update(float)
{
    // Set again on every frame so that the view follows the banner factor as it changes. A
    // vertical scale set on this view elsewhere lasts until the next update.
    setScaleY(Banner_Scale_Y(Max_ScaleY, BridgeClass::scaleMyView()));
}

// Everything here is a child of room_, so one action on room_ zooms it all. The children share one
// order, so the order of adding is the order of drawing: the sink covers the lower part of the
// boy, and the glass covers the tap water.
void Washbasin_View::Build_Room()
{
    room_ = Layer::create();
    addChild(room_, 0);

    background_ = Sprite::create("WB_Bg.png");
    background_->setPosition(568, 320);
    room_->addChild(background_);

    boy_ = SkeletonAnimation::createWithJsonFile("Boy.json", "Boy.atlas", 1);
    boy_->setScale(Item_Scale);
    boy_->setPosition(557, -130);
    // The skeleton's own splash and bubble are made transparent. A slot that is not found is
    // skipped.
    for (const char* slot : {"Water_Splash", "Bubble"})
        if (SkeletonSlot* found = boy_->findSlot(slot)) found->color.a = 0;
    room_->addChild(boy_);
    Random_Animation();

    auto* sink = Sprite::create("WB_Sink.png");
    sink->setPosition(568, 320);
    room_->addChild(sink);

    tapWater_ = ParticleSystem::create("WB_Tap_Particle.plist");
    tapWater_->setPosition(743, 131);
    tapWater_->stopSystem();
    room_->addChild(tapWater_);

    glass_ = Sprite::create("WB_Empty_Glass.png");
    glass_->setPosition(kGlassHome);
    glass_->setScale(Item_Scale);
    room_->addChild(glass_);

    tap_ = Sprite::create("WB_Tap_Off.png");
    tap_->setPosition(792, 120);
    tap_->setScale(Item_Scale);
    room_->addChild(tap_);

    // Added after the glass so that it can cover the glass's foot. It shows just while the glass
    // stands under the tap: Glass_At_Tap turns it on and Glass_At_Mouth turns it off.
    sinkFront_ = Sprite::create("WB_Sink_Up.png");
    sinkFront_->setPosition(561, -6);
    sinkFront_->setVisible(false);
    room_->addChild(sinkFront_);

    stand_ = Sprite::create("WB_Stand_Back.png");
    stand_->setPosition(1030, 85);
    stand_->setScale(Item_Scale);
    room_->addChild(stand_);
    standBrush_ = Sprite::create("WB_Brush_Thumb.png");
    standBrush_->setPosition(78, 211);
    stand_->addChild(standBrush_);
    auto* paste = Sprite::create("WB_Colgate_Thumb.png");
    paste->setPosition(124, 154);
    stand_->addChild(paste);
    // Added after the brush and the paste, so both appear to stand inside the holder.
    auto* standFront = Sprite::create("WB_Stand_Up.png");
    standFront->setPosition(stand_->getContentSize().width / 2, stand_->getContentSize().height / 2);
    stand_->addChild(standFront);
}

// The pictures start unseen, through opacity 0 or scale 0, and wait for Brush_Zoom or the
// gargling. The toothpaste waits above the screen at y 918, and Brush_Zoom lowers it by 500 to
// 418.
void Washbasin_View::Build_Close_Up()
{
    dimScreen_ = Sprite::create("Black_Screen.png");
    dimScreen_->setScale(2);
    dimScreen_->setPosition(568, 320);
    dimScreen_->setOpacity(0);
    room_->addChild(dimScreen_);

    brushZoom_ = Sprite::create("WB_Brush_Zoom.png");
    brushZoom_->setPosition(568, 270);
    brushZoom_->setScale(Item_Scale - 0.3f);
    brushZoom_->setOpacity(0);
    room_->addChild(brushZoom_);

    toothpaste_ = Sprite::create("WB_Colgate_Use.png");
    toothpaste_->setPosition(521, 918);
    toothpaste_->setScale(Item_Scale);
    toothpaste_->setOpacity(0);
    room_->addChild(toothpaste_);
    // Has no picture yet; the tap on the toothpaste runs the foam frames on it. Being a child, it
    // wobbles with the tube.
    paste_ = Sprite::create();
    paste_->setPosition(toothpaste_->getContentSize().width / 2, toothpaste_->getContentSize().height / 2);
    toothpaste_->addChild(paste_);

    waterSplash_ = Sprite::create("WB_waterSplash.png");
    waterSplash_->setPosition(553, 386);
    waterSplash_->setScale(0);
    room_->addChild(waterSplash_);
}

// The brush and the mouth belong to the view and not to room_, so they keep their size while the
// room behind them grows to 2.5.
void Washbasin_View::Build_Mouth()
{
    brush_ = Sprite::create("WB_BrushUse.png");
    brush_->setPosition(1100, 70);
    brush_->setScale(0.9f);
    brush_->setAnchorPoint(Vec2(1, 0.5f));
    brush_->setVisible(false);
    addChild(brush_, 0);

    mouth_ = Sprite::create("WB_Open_Mouth.png");
    mouth_->setPosition(562, 243);
    mouth_->setScale(0);
    addChild(mouth_, 0);
    // The white rows lie under the yellow ones; brushing fades the yellow away.
    const auto add_teeth = [this](const char* picture, Vec2 position) {
        auto* teeth = Sprite::create(picture);
        teeth->setPosition(position);
        mouth_->addChild(teeth);
        return teeth;
    };
    add_teeth("WB_White_Teeth_1.png", {476, 466});
    yellowTeeth_[0] = add_teeth("WB_Yellow_Teeth_1.png", {476, 469});
    add_teeth("WB_White_Teeth_2.png", {487, 131});
    yellowTeeth_[1] = add_teeth("WB_Yellow_Teeth_2.png", {485, 131});
}

// The six steps: 0 tap the brush on its stand, 1 tap the toothpaste, 2 brush,
// 3 the glass under the tap, 4 tap the tap, 5 the full glass to the mouth, 6 done.
// The hint of a new step follows after a pause that leaves time for the
// previous task's animations.
void Washbasin_View::Build_Steps()
{
    // The hand starts a little to the left of the glass. From its home at (137, 75) with back 25,
    // the move starts at (112, 75).
    const auto glass_hint = [this](Vec2 to, float back) {
        const Vec2 glass = glass_->getPosition();
        Wash_Hand->OneWayMove(Vec2(glass.x - back, glass.y), to, 45, 0, 0.5f, -1);
    };
    const auto glass_free = [this](Vec2 point) {
        return glass_->getBoundingBox().containsPoint(point) && !Any_Running({glass_}) && glass_->isVisible();
    };

    // The size is fixed here because brush, to_tap and to_mouth are references into the vector;
    // growing it later could leave them dangling.
    std::vector<Tool_Step> steps(6);
    steps[0].hint = [] { Wash_Hand->TapEffect(Vec2(940, 80), 0, 0.5f, -1, 45); };
    steps[1].hint = [] { Wash_Hand->TapEffect(Vec2(500, 330), 0, 0.5f, -1, -25); };

    Tool_Step& brush = steps[2];
    brush.tool = {brush_, "WB_BrushUse.png", {1, 0.5f}, 1, 0.2f};
    // The tag is -1 until Teeth_Clean sets it to 1, so a finished brush cannot be picked up again.
    brush.picks = [this](Vec2 point) {
        return brush_->getBoundingBox().containsPoint(point) && !Any_Running({brush_}) && brush_->isVisible() &&
               brush_->getTag() == -1;
    };
    // Progress_Entry_Exit is called once here and once in Teeth_Clean, to bring the panel in and
    // to send it away. The flag keeps later pick-ups from upsetting that pair.
    brush.onPickUp = [this] {
        if (!firstBrushPickup_) return;
        firstBrushPickup_ = false;
        Scene_Frame::Progress_Entry_Exit(progress_);
    };
    brush.move = [this](Vec2) { return Brush_Action(); };
    brush.rubSound = "New_brush.mp3";
    brush.rubEvery = 0.86f;
    brush.percent = kBrushPercent;
    brush.complete = [this] { return yellowTeeth_[0]->getOpacity() == 0 && yellowTeeth_[1]->getOpacity() == 0; };
    // Teeth_Clean takes the brush out of the picture itself, so the usual return to its place is
    // switched off.
    brush.putBackWhenDone = false;
    brush.done = [this] { Teeth_Clean(); };
    // Points at the first row while it has any yellow left, then at the second.
    brush.hint = [this] {
        const Vec2 target = yellowTeeth_[0]->getOpacity() > 0 ? Vec2(548, 353) : Vec2(603, 118);
        Wash_Hand->OneWayMove(brush_->getPosition() + Vec2(-10, -60), target, 45, 0, 0.5f, -1);
    };

    Tool_Step& to_tap = steps[3];
    to_tap.tool = {glass_, "WB_Fill_Glass_1.png", {0.5f, 0}, -1, 0.2f};
    to_tap.picks = glass_free;
    // Reaching the zone finishes the step during the drag, without waiting for the finger to lift.
    // Tag -1 means the glass has not stood under the tap yet; Glass_At_Tap sets it to 1, which
    // step 5 asks for.
    to_tap.move = [this](Vec2) {
        const bool there = glass_->getTag() == -1 && inHand_->getBoundingBox().intersectsRect(kTapZone);
        return there ? Tool_Move::Finished : Tool_Move::Nothing;
    };
    to_tap.putBackWhenDone = false;
    to_tap.done = [this] { Glass_At_Tap(); };

    steps[4].hint = [] { Wash_Hand->TapEffect(Vec2(848, 143), 0, 0.5f, -1, -45); };

    Tool_Step& to_mouth = steps[5];
    to_mouth.tool = {glass_, "WB_Fill_Glass_5.png", {0.5f, 0}, -1, 0.2f};
    to_mouth.picks = glass_free;
    to_mouth.move = [this](Vec2) {
        const bool there = glass_->getTag() == 1 && inHand_->getBoundingBox().intersectsRect(kMouthZone);
        return there ? Tool_Move::Finished : Tool_Move::Nothing;
    };
    to_mouth.putBackWhenDone = false;
    to_mouth.done = [this] { Glass_At_Mouth(); };
    // The glass's hint follows the glass: to the tap while it is empty, to the mouth once full.
    to_tap.hint = to_mouth.hint = [this, glass_hint] {
        if (glass_->getTag() == -1) glass_hint(Vec2(728, 77), 25);
        else glass_hint(Vec2(545, 355), 50);
    };
    for (Tool_Step& step : steps) step.hintAfterPutBack = 1;

    // Seven entries for six steps, the last for the finished state 6. The 5 s of step 2 outlasts
    // Brush_Zoom_Out, where the brush is ready after 0.5 + 4 + 0.2 = 4.7 s.
    std::vector<Step_Entry> entries = {{nullptr, 0.2f}, {nullptr, 2}, {nullptr, 5}, {nullptr, 2},
                                       {nullptr, 2},    {nullptr, 2}, {nullptr, 2}};

    Tool_Cycle_Parts parts = Frame_Parts(this, &Wash_Hand, &Wash_STN, inHand_, background_, progress_);
    // The tap is listed beside the room so that touches wait for its action as well, which
    // Tap_Action makes longer than the pouring.
    parts.keyNodes = {room_, tap_};
    parts.particles = {foam_};
    parts.viewDone = [this] { View_Done(); };
    cycle_.Set_Up(std::move(parts), std::move(steps), std::move(entries));
}

// The taps of steps 0, 1 and 4 and the pick-ups of the others. Nothing while
// a popup is open, a thing is in the hand, or the hand, the bar, its panel,
// the room or the tap is still moving.
bool Washbasin_View::onTouchBegan(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    // cycle_ gets the touch first; if it picks up a tool, the tap checks below are skipped.
    if (cycle_.ignoresTouch() || cycle_.Touch_Began(touchPoint_)) return true;
    const auto hit = [this](const Node* node) {
        return node->getBoundingBox().containsPoint(touchPoint_) && !Any_Running({node});
    };

    const int step = cycle_.step();
    // zoomed_ tells the two taps apart: it must be false for the stand and true for the
    // toothpaste, so a repeated tap on either is ignored.
    if (step == 0 && hit(stand_) && !zoomed_) {
        Tap_Sound();
        standBrush_->setVisible(false);
        zoomed_ = true;
        Brush_Zoom();
        Tool_Entry_Exit();
    } else if (step == 1 && hit(toothpaste_) && zoomed_) {
        Tap_Sound();
        // Cleared at once, although the step stays at 1 for another 2.1 s: 0.6 s of wobble and a
        // 1.5 s pause come before Tool_Entry_Exit.
        zoomed_ = false;
        Play("NEW_CreamSFX.mp3");
        Frame_Animation_WO_SOUND(paste_, 0, 1, 6, "WB_Colgate_Foam_", 1, 0.2f);
        toothpaste_->runAction(Sequence::create({Morning_Wobble(), CallFunc::create([this] {
                                                     Tool_Done_Particle(Vec2(421, 304));
                                                 }),
                                                 DelayTime::create(1.5f), CallFunc::create([this] {
                                                     Brush_Zoom_Out();
                                                     Tool_Entry_Exit();
                                                 })}));
    } else if (step == 4) {
        Tap_Action();
    }
    return true;
}

void Washbasin_View::onTouchMoved(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    cycle_.Touch_Moved(touchPoint_);
}

// The brush or the glass goes back to its place; the teeth stay as clean as they are.
void Washbasin_View::onTouchEnded(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    cycle_.Touch_Ended();
}

// Callers run this before Tool_Entry_Exit, so it drops the old step's hint and leaves the coming
// one alone.
void Washbasin_View::Tap_Sound()
{
    unschedule("Tool_Indication");
    Hide_All_Hints(Wash_Hand);
    Play("Button_Press.mp3");
}

// The dimmed room, the brush in close-up, and the toothpaste coming down to it.
void Washbasin_View::Brush_Zoom()
{
    dimScreen_->runAction(FadeIn::create(0.2f));
    brushZoom_->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([] { Play("Sparkle.mp3"); }),
                                            FadeIn::create(0.1f),
                                            EaseBackOut::create(ScaleTo::create(1, 0.6f))}));
    // The tube lands after 1 + 0.5 = 1.5 s. Until then its action is still running, and
    // onTouchBegan refuses a tap on it.
    toothpaste_->runAction(Sequence::create({DelayTime::create(1), CallFunc::create([this] {
                                                 Play("Tool_Exit.mp3");
                                                 toothpaste_->setOpacity(255);
                                             }),
                                             MoveBy::create(0.5f, Vec2(0, -500))}));
}

// Back to the room, which zooms onto the boy's open mouth; the brush is ready.
void Washbasin_View::Brush_Zoom_Out()
{
    // The paste is a child of the toothpaste but gets a fade of its own. The casts give the list
    // one common type.
    for (Node* node : {static_cast<Node*>(brushZoom_), static_cast<Node*>(toothpaste_), static_cast<Node*>(paste_)})
        node->runAction(FadeOut::create(0.5f));
    dimScreen_->runAction(Sequence::create({FadeOut::create(0.5f), CallFunc::create([this] {
        standBrush_->setVisible(false);
        mouth_->runAction(Sequence::create({DelayTime::create(3), CallFunc::create([] {
                                                Play("WB_Character_Wonder_Boy.mp3");
                                            }),
                                            Show::create(), EaseBackOut::create(ScaleTo::create(0.2f, 0.6f))}));
        // After the 0.5 s fade the stages follow one another: the room zooms from 1.5 s to 2.5 s,
        // the mouth opens at 3 s and the brush appears at 4 s.
        brush_->runAction(Sequence::create(
            {DelayTime::create(4), Show::create(), EaseBackOut::create(ScaleTo::create(0.2f, 1))}));
        // Teeth_Clean undoes this with scale 1 and a move of +190. Keep the two in step, or the
        // room will not return to its place.
        room_->runAction(Sequence::create(
            {DelayTime::create(1.5f), CallFunc::create([] { Play("PanelIn.mp3"); }),
             Spawn::create({ScaleTo::create(1, 2.5f), MoveBy::create(1, Vec2(0, -190))})}));
    })}));
}

// One drag step of the brush: each yellow row the brush head touches loses
// a little yellow, at most once per 0.1 s progress step.
Tool_Move Washbasin_View::Brush_Action()
{
    const Rect box = inHand_->getBoundingBox();
    // The bristles are taken as a strip 20 wide and 50 high near the lower left corner of the held
    // picture, so the handle does not clean.
    const Rect head(box.getMinX() + 5, box.getMinY(), 20, 50);
    Tool_Move result = Tool_Move::Nothing;
    for (Sprite* teeth : yellowTeeth_) {
        // The row's unscaled picture, centred where the row is on screen.
        const Vec2 centre = convertToNodeSpace(mouth_->convertToWorldSpace(teeth->getPosition()));
        const Size size = teeth->getContentSize();
        const Rect area(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
        // A white row is skipped, so its opacity never goes below 0 and its reward is given once.
        if (!area.intersectsRect(head) || teeth->getOpacity() <= 0) continue;
        if (!foam_->isActive()) foam_->resetSystem();
        teeth->setOpacity(teeth->getOpacity() - kTeethOpacityStep);
        result = Tool_Move::Earned;
        if (teeth->getOpacity() == 0) cycle_.Reward(centre);
    }
    return result;
}

// All teeth white: the bar is full, the brush goes away and the room zooms back out.
void Washbasin_View::Teeth_Clean()
{
    brush_->setTag(1);
    // A fill still in progress would overwrite the 100 set next.
    progress_.bar->stopAllActions();
    progress_.bar->setPercentage(100);
    inHand_->runAction(Sequence::create({MoveBy::create(0.5f, Vec2(500, 0)), Hide::create()}));
    standBrush_->runAction(Sequence::create({DelayTime::create(1), Show::create()}));
    progress_.back->runAction(Sequence::create(
        {DelayTime::create(1), CallFunc::create([this] { Scene_Frame::Progress_Entry_Exit(progress_); })}));
    // At 1 s the mouth shrinks and hides, from 2 s to 3 s the room zooms out, and at 3.15 s the
    // reward and the next step come. The step stays at 2 until then, which is why the brush's tag
    // is changed first.
    room_->runAction(Sequence::create({
        DelayTime::create(1),
        CallFunc::create([this] {
            Play("zoom_out_sfx.mp3");
            mouth_->runAction(Sequence::create({ScaleTo::create(0.2f, 0.3f), Hide::create()}));
        }),
        DelayTime::create(1),
        CallFunc::create([] { Play("PanelOut.mp3"); }),
        Spawn::create({ScaleTo::create(1, 1), MoveBy::create(1, Vec2(0, 190))}),
        DelayTime::create(0.15f),
        CallFunc::create([this] {
            Tool_Done_Particle(Vec2(569, 386));
            Tool_Entry_Exit();
        }),
    }));
}

// The empty glass stands under the tap.
void Washbasin_View::Glass_At_Tap()
{
    Play("Put_Sfx.mp3");
    glass_->setTag(1);
    inHand_->setVisible(false);
    glass_->setVisible(true);
    glass_->setTexture("WB_Fill_Glass_1.png");
    // Placed before the reward below, which reads the glass's position.
    glass_->setPosition(kGlassAtTap);
    glass_->runAction(Morning_Wobble());
    sinkFront_->setVisible(true);
    Tool_Done_Particle(glass_->getPosition());
    Tool_Entry_Exit();
}

// The boy drinks from the full glass, gargles and spits into the sink.
void Washbasin_View::Glass_At_Mouth()
{
    Play("Put_Sfx.mp3");
    // The hidden hand sprite carries the timeline. Drinking starts at 0.2 s, the glass goes home
    // from 1 s to 1.2 s, and gargling starts at 1.2 s. The splash grows at 2.9 s and is gone at
    // 6.4 s, and View_Done comes at 8.2 s, after the last reward.
    inHand_->runAction(Sequence::create({
        Hide::create(),
        DelayTime::create(0.2f),
        CallFunc::create([this] {
            Play("DrinkSound.mp3");
            // A waiting idle clip would cut the drinking short. The idle clips return through
            // Tool_Done_Particle once the splash is gone.
            unschedule("Random_Animation");
            boy_->setAnimation(0, "Kulla_Without_Water", false);
            glass_->runAction(Sequence::create({DelayTime::create(0.8f), MoveTo::create(0.2f, kGlassHome)}));
        }),
        DelayTime::create(1),
        CallFunc::create([this] {
            Play("Garggling.mp3");
            waterSplash_->runAction(Sequence::create({
                DelayTime::create(1.7f),
                ScaleTo::create(0.5f, 1),
                DelayTime::create(1),
                Spawn::create({FadeOut::create(2), MoveBy::create(2, Vec2(0, -1000))}),
                CallFunc::create([this] { Tool_Done_Particle(glass_->getPosition()); }),
            }));
            scheduleOnce([this](float) { View_Done(); }, 7, "View_Done");
        }),
    }));
    sinkFront_->setVisible(false);
    glass_->setVisible(true);
    glass_->setPosition(kGlassAtMouth);
    Reverse_Frame_Animation(glass_, 0.2f, 1, 4, "WB_Fill_Glass_", 1, 0.2f);
    Tool_Entry_Exit();
}

// The tap runs for 2 s and fills the glass; touches wait until it is quiet again.
void Washbasin_View::Tap_Action()
{
    // A touch beside the handle changes nothing, so the step and its hint stay.
    if (!kTapHandle.containsPoint(touchPoint_)) return;
    tapWater_->resetSystem();
    Play("pouring.mp3");
    Frame_Animation_WO_SOUND(glass_, 0.5f, 2, 5, "WB_Fill_Glass_", 1, 0.15f);
    Tap_Sound();
    tap_->setTexture("WB_Tap_On.png");
    // The final 1 s delay has no picture of its own; it keeps the tap's action running for 3 s in
    // all, and with it the wait for touches.
    tap_->runAction(Sequence::create({DelayTime::create(2), CallFunc::create([this] {
                                          tapWater_->stopSystem();
                                          tap_->setTexture("WB_Tap_Off.png");
                                          Tool_Done_Particle(glass_->getPosition());
                                      }),
                                      DelayTime::create(1)}));
    Tool_Entry_Exit();
}

// The boy claps for a finished task, then goes back to his idle clips.
void Washbasin_View::Tool_Done_Particle(Vec2 point)
{
    // Stops the idle timer, which could otherwise replace the clapping halfway.
    unschedule("Random_Animation");
    Play("WV_Boy_Happy.mp3");
    Play("CH_cLAP.mp3");
    cycle_.Reward(point, room_);
    boy_->setAnimation(0, "Clapping", false);
    boy_->addAnimation(0, "Clapping", false);
    boy_->addAnimation(0, "Clapping", false);
    // The first clap replaces the current clip and two more are queued behind it, so the idle
    // clips resume after three lengths: a clip of 1.5 s would give 4.5 s.
    scheduleOnce([this](float) { Random_Animation(); }, 3 * boy_->getAnimationDuration("Clapping"),
                 "Random_Animation");
}

void Washbasin_View::Random_Animation()
{
    // The draw of 1 to 9 becomes an index of 0 to 8. Repeated names set the odds: Normal 4 in 9,
    // Happy 3 in 9 and Eye_Rotation 2 in 9.
    const char* clip = kIdleClips[randomInt(1, 9) - 1];
    boy_->setAnimation(0, clip, false);
    // Each clip books the next under the same key, so a single unschedule ends the whole chain.
    scheduleOnce([this](float) { Random_Animation(); }, boy_->getAnimationDuration(clip), "Random_Animation");
}

void Washbasin_View::View_Done()
{
    SUB_VIEW_BANNER = false;
    BridgeClass::Hide_Banner_Box_Ad();
    // Popping returns to the scene below this one on the director's stack.
    Finish_And_Leave(Wash_STN, 3, [] { Director::getInstance()->popScene(); });
}
