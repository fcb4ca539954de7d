/*
 * Runs the tea serving scene: the child pours the kettle into two cups, then carries each full cup
 * to its own drinker. init builds the picture, and Build_Steps hands cycle_ the two steps as
 * callbacks, so drag moves reach Kettle_Action or Cup_Action through it. A drop that hits its
 * target releases the tool, locks the touches and plays a timed show; a scheduled callback then
 * ends the tool and either asks for another hint or moves the cycle on. A cup's tag carries its
 * state between these methods: -1 empty, 1 full, 2 at the mouth, 3 drunk.
 */
#include "game/levels/teaparty/Tea_Serve_View.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/media/skeleton_animation.h"
#include "engine/media/sprite.h"
#include "game/app/Effects.h"
#include "game/app/Globals.h"
#include "game/bridge/BridgeClass.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Setting_Panel.h"
#include "game/furniture/Thought_popup.h"
#include "game/levels/teaparty/Tea_Party_Sky.h"

using namespace tf;

// Create_Hud_Trio fills these three through their addresses at the start of init, so nothing may
// use them before that call.
Setting_Panel* TSV_STN = nullptr;
Hand_Indication* TSV_Hand = nullptr;
Thought_popup* TSV_THINK = nullptr;

namespace {

constexpr Vec2 kCupAnchor{0.9f, 0.6f};
constexpr Vec2 kKettleAnchor{0.68f, 0.5f};
// In the cup picture's own coordinates. It serves both the tea on the table cups and heldTea_,
// which sits on the in-use sprite while that shows a cup.
constexpr Vec2 kTeaInCup{49, 82};

Sprite* Add_Sprite(Node* parent, const std::string& picture, Vec2 position, float scale, int z = 0)
{
    Sprite* sprite = Sprite::create(picture);
    sprite->setPosition(position);
    sprite->setScale(scale);
    // -1 is the untouched state: an empty cup, a free drinker's spot, a kettle that may be picked.
    // The checks below compare with it, so a sprite made another way must set it too.
    sprite->setTag(-1);
    parent->addChild(sprite, z);
    return sprite;
}

SkeletonAnimation* Add_Figure(Node* parent, const std::string& name, Vec2 position, const char* animation)
{
    SkeletonAnimation* figure = SkeletonAnimation::createWithJsonFile(name + ".json", name + ".atlas", 1);
    figure->setScale(Item_Scale - 0.35f);
    figure->setPosition(position);
    figure->setAnimation(0, animation, true);
    parent->addChild(figure, 0);
    return figure;
}

// A hidden sprite never counts as touched, even when the point lies inside its box.
bool Contains(const Sprite* sprite, Vec2 point)
{
    return sprite->isVisible() && sprite->getBoundingBox().containsPoint(point);
}

} // namespace

Scene* Tea_Serve_View::createScene()
{
    return Create_Scene<Tea_Serve_View>();
}

bool Tea_Serve_View::init()
{
    if (!Scene_Frame::init()) return false;
    Selected_Level = 9;
    // Stays false while the scene is being set up; the callback half a second later sets it and
    // shows the banner.
    SUB_VIEW_BANNER = false;
    Direction = 1;
    Create_Hud_Trio(&TSV_THINK, &TSV_Hand, &TSV_STN);
    Add_Sprite(this, "TS_Bg1.png", {568, 320}, 1);
    Drifting_Clouds(this, Tea_Party_Sky());
    ground_ = Add_Sprite(this, "TS_Bg.png", {568, 320}, 1);
    // Chairs, figures and table share one z, so the order of adding is the drawing order: the
    // figures sit in front of the chairs and behind the table.
    Add_Sprite(this, "TS_Chair.png", {440, 250}, Item_Scale);
    Add_Sprite(this, "TS_Chair.png", {755, 250}, Item_Scale);
    SkeletonAnimation* boy = Add_Figure(this, "Boy_Front", {374, 156}, "Idle");
    SkeletonAnimation* friendFigure = Add_Figure(this, "2nd_Boy_Front", {712, 156}, "Normal");
    Show_Default_Outfit(boy);
    Add_Sprite(this, "TS_Table.png", {599, 182}, Item_Scale);
    const Vec2 cupsAt[] = {{516, 321}, {635, 321}};
    for (int i = 0; i < 2; ++i) {
        Cup& cup = cups_[i];
        cup.cup = Add_Sprite(this, "TS_TeaCup.png", cupsAt[i], Item_Scale);
        cup.cup->setAnchorPoint(kCupAnchor);
        cup.tea = Add_Sprite(cup.cup, "TS_TeaAnim_0.png", kTeaInCup, 1);
        cup.tool = Tool{cup.cup, "TS_TeaCup.png", kCupAnchor, Item_Scale};
    }
    // The spots only lend their boxes as drop targets near the drinkers' mouths. They are hidden
    // below and get no touch of their own.
    cups_[0].spot = Add_Sprite(this, "TS_TeaCup.png", {373, 446}, Item_Scale);
    cups_[1].spot = Add_Sprite(this, "TS_TeaCup.png", {714, 450}, Item_Scale);
    cups_[0].drinker = boy;
    cups_[1].drinker = friendFigure;
    cups_[0].mouth = {412, 426};
    cups_[1].mouth = {756, 435};
    cups_[0].streamAt = {480, 369};
    cups_[1].streamAt = {600, 369};
    for (Cup& cup : cups_) cup.spot->setVisible(false);
    // Waits hidden, beyond the right edge, until the first step's entry slides it in.
    kettle_ = Add_Sprite(this, "TS_Kettle_1.png", {Max_Gap_WIDTH + 1975, 320}, Item_Scale);
    kettle_->setAnchorPoint(kKettleAnchor);
    kettle_->setVisible(false);
    progress_ = Create_Progress_Panel({Max_Gap_WIDTH + 2121, 274.77f});
    progress_.back->setScale(0.45f);
    inUse_ = Create_In_Use_Sprite(3);
    stream_ = Add_Sprite(this, "TS_TeaDropAnim_1.png", {600, 369}, Item_Scale, 3);
    stream_->setVisible(false);
    // A child of inUse_, so it follows the finger with the cup; inUse_ must therefore exist first.
    heldTea_ = Add_Sprite(inUse_, "TS_TeaAnim_4.png", kTeaInCup, 1);
    heldTea_->setVisible(false);
    // Has to come after the ground, the in-use sprite and the progress panel are made, because
    // their current values go into the cycle's parts here.
    Build_Steps();
    Register_Touch();
    Apply_Screen_Fit(TSV_STN);
    scheduleOnce(
        [](float) {
            SUB_VIEW_BANNER = true;
            BridgeClass::Show_Top_Banner_Ad();
        },
        0.5f, "Enter_Effect");
    scheduleOnce([this](float) { cycle_.Tool_Entry_Exit(); }, 1.0f, "Tool_Entry_Exit");
    return true;
}

// Tries the right cup before the left, so hints lead there first. Returns null when no cup has the
// tag, and every caller then shows no hint.
Tea_Serve_View::Cup* Tea_Serve_View::Hint_Cup(int tag)
{
    for (Cup* cup : {&cups_[1], &cups_[0]})
        if (cup->cup->getTag() == tag) return cup;
    return nullptr;
}

// Steps: 0 pour both cups, 1 serve both cups; 2 done.
void Tea_Serve_View::Build_Steps()
{
    const auto move_hint = [](Vec2 from, Vec2 to) { TSV_Hand->OneWayMove(from, to, -130, 0, 0.5f, -1); };
    std::vector<Tool_Step> steps(2);
    Tool_Step& pour = steps[0];
    pour.tool = {kettle_, "TS_Kettle_1.png", kKettleAnchor, Item_Scale};
    pour.picks = [this](Vec2 point) { return Contains(kettle_, point) && kettle_->getTag() == -1; };
    pour.move = [this](Vec2) { return Kettle_Action(); };
    pour.hint = [this, move_hint] {
        if (const Cup* cup = Hint_Cup(-1))
            move_hint(kettle_->getPosition() + Vec2(25, 25), cup->cup->getPosition() + Vec2(25, 50));
    };
    pour.tapHint = [this] {
        if (const Cup* cup = Hint_Cup(-1)) TSV_Hand->Round1Indi1(cup == &cups_[1] ? Vec2(600, 335) : Vec2(480, 335), 0, 1, -1);
    };
    // No tool or picks here: each cup has its own tool, so onTouchBegan chooses the cup and starts
    // the drag itself.
    Tool_Step& serve = steps[1];
    serve.move = [this](Vec2) { return Cup_Action(); };
    serve.hint = [this, move_hint] {
        if (const Cup* cup = Hint_Cup(1))
            move_hint(cup->cup->getPosition() + Vec2(25, 25), cup == &cups_[1] ? Vec2(750, 465) : Vec2(400, 465));
    };
    // Every drop that succeeds locks the touches; the next hint opens them again.
    for (Tool_Step& step : steps) {
        step.hintAfterPutBack = 0.51f;
        // The old hint is moved into the lambda before the new one is assigned, so the wrapper
        // calls the original and not itself.
        step.hint = [hint = std::move(step.hint)] {
            Touch_Enable();
            hint();
        };
    }

    std::vector<Step_Entry> entries = {
        {[this] {
             // Kettle_Action reads these as the place the held kettle glides to, so they are set
             // before the first pour can start.
             cups_[0].pourSpot = {625, 417};
             cups_[1].pourSpot = {745, 417};
             Slide_In(kettle_, {-1000, 0}, 0.75f);
         },
         0.8f},
        {[this] { Slide_Out(kettle_, {1000, 0}, 0.75f); }, 0.8f},
        {[] { Touch_Enable(); }, -1, 1.0f},
    };
    Tool_Cycle_Parts parts = Frame_Parts(this, &TSV_Hand, &TSV_STN, inUse_, ground_, progress_);
    parts.viewDone = [this] { View_Done(); };
    cycle_.Set_Up(std::move(parts), std::move(steps), std::move(entries));
}

// The kettle's spout over an empty cup pours the tea into it.
Tool_Move Tea_Serve_View::Kettle_Action()
{
    const Rect box = inUse_->getBoundingBox();
    // A small box near the held kettle's left edge, 20 wide and 30 high, from 10 below the middle
    // to 20 above it. Testing the whole kettle would pour as soon as its body touched a cup.
    const Rect spout(box.getMinX() + 40, box.getMidY() - 10, 20, 30);
    Cup* target = nullptr;
    for (Cup& cup : cups_)
        if (!target && cup.cup->getTag() == -1 && spout.intersectsRect(cup.cup->getBoundingBox())) target = &cup;
    if (!target) return Tool_Move::Nothing;
    cycle_.Release();
    Touch_Disable();
    TSV_Hand->HideRound1();
    // Marked full before the show starts, so this cup can't be chosen for a second pour and the
    // end check can count it.
    target->cup->setTag(1);
    inUse_->runAction(Sequence::create({
        MoveTo::create(0.5f, target->pourSpot),
        CallFunc::create([this] { inUse_->setTexture("TS_Kettle_2.png"); }),
        DelayTime::create(0.1f),
        CallFunc::create([this, target] {
            stream_->setPosition(target->streamAt);
            stream_->setVisible(true);
            Frame_Animation_WO_SOUND(stream_, 0, 1, 6, "TS_TeaDropAnim_", 1, 0.1f);
            Play("BucketWater.mp3");
        }),
        DelayTime::create(0.65f),
        CallFunc::create([this, target] {
            // The falling frames 1 to 6 take about 0.6 seconds, inside the 0.65 wait. They give
            // way to frames 7 and 8, which loop until stopped, while the cup fills over about 2 of
            // the 3 seconds.
            stream_->stopAllActions();
            Frame_Animation_WO_SOUND(stream_, 0, 7, 8, "TS_TeaDropAnim_", -1, 0.1f);
            Frame_Animation_WO_SOUND(target->tea, 0, 1, 4, "TS_TeaAnim_", 1, 0.5f);
        }),
        DelayTime::create(3.0f),
        CallFunc::create([this] {
            stream_->stopAllActions();
            stream_->setVisible(false);
            inUse_->setTexture("TS_Kettle_1.png");
        }),
    }));
    // The sequence above lasts 0.5 + 0.1 + 0.65 + 3.0 = 4.25 seconds; ending the tool at 4.45
    // leaves the kettle upright and the stream hidden first. Change the two together.
    scheduleOnce(
        [this](float) {
            cycle_.Tool_End();
            if (cups_[0].cup->getTag() == 1 && cups_[1].cup->getTag() == 1) {
                Appriciation();
                Particle(this, {540, 330}, 0.1f, false, 2);
                scheduleOnce([this](float) { cycle_.Tool_Entry_Exit(); }, 0.51f, "Tool_Entry_Exit");
            } else {
                cycle_.Hint_Later(0.51f);
            }
        },
        4.45f, "Pour_Done");
    return Tool_Move::Nothing;
}

// A full cup at its own drinker's spot: the drinker drinks it with three slurps.
Tool_Move Tea_Serve_View::Cup_Action()
{
    Cup& cup = cups_[chosen_];
    // Tests the boxes directly, since Contains would reject the hidden spot. Only the chosen cup's
    // own spot is looked at, so a cup held to the other drinker does nothing.
    if (cup.spot->getTag() != -1 || !inUse_->getBoundingBox().intersectsRect(cup.spot->getBoundingBox()))
        return Tool_Move::Nothing;
    cycle_.Release();
    Touch_Disable();
    BridgeClass::Vibrate(30);
    cup.spot->setTag(1);
    cup.cup->setTag(2);
    inUse_->setPosition(cup.mouth);
    Reverse_Frame_Animation(heldTea_, 0, 0, 4, "TS_TeaAnim_", 1, 0.3f);
    // Each round waits before it plays, so the slurps come at 0.5, 1.0 and 1.5 seconds, all before
    // Drink_Done at 2.0.
    runAction(Repeat::create(Sequence::create({DelayTime::create(0.5f), CallFunc::create([] { Play("DrinkSound.mp3"); })}), 3));
    ++cupsDrunk_;
    // The reference is to the element of cups_, not to a local copy, so it still holds after this
    // method returns.
    scheduleOnce([this, &cup](float) { Drink_Done(cup); }, 2.0f, "Drink_Done");
    return Tool_Move::Nothing;
}

void Tea_Serve_View::Drink_Done(Cup& cup)
{
    cup.drinker->setAnimation(0, "Happy", true);
    cup.cup->setTag(3);
    // The cup's own tea was left full by the pour; hiding it makes the cup stand empty on the
    // table again.
    cup.tea->setVisible(false);
    cycle_.Tool_End();
    heldTea_->setVisible(false);
    // Cup_Action has already counted this cup, so 2 means that both are drunk.
    if (cupsDrunk_ == 2) {
        Appriciation();
        Particle(this, {525, 327}, 0.1f, false, 2);
        runAction(Sequence::create({DelayTime::create(1), CallFunc::create([] { Play("View_Done_Particle.mp3"); })}));
        scheduleOnce([this](float) { cycle_.Tool_Entry_Exit(); }, 2.0f, "Tool_Entry_Exit");
    } else {
        Play("tool_particle.mp3");
        cycle_.Hint_Later(0.55f);
    }
}

void Tea_Serve_View::View_Done()
{
    SUB_VIEW_BANNER = false;
    Finish_Level(TSV_STN);
}

bool Tea_Serve_View::onTouchBegan(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    // Returns true even when the touch is ignored, so the touch is still claimed by this scene.
    if (cycle_.ignoresTouch()) return true;
    if (cycle_.step() == 1) {
        for (int i = 0; i < 2; ++i) {
            Sprite* cup = cups_[i].cup;
            // Only full cups can be taken; one being drunk (2) or already empty (3) is passed
            // over.
            if (!Contains(cup, touchPoint_) || cup->getTag() != 1) continue;
            chosen_ = i;
            cycle_.Click_Common_Action(cups_[i].tool, touchPoint_);
            // Drinking the first cup runs this sprite down to frame 0, so each pick-up sets it
            // back to full.
            heldTea_->setTexture("TS_TeaAnim_4.png");
            heldTea_->setVisible(true);
            return true;
        }
        return true;
    }
    cycle_.Touch_Began(touchPoint_);
    return true;
}

void Tea_Serve_View::onTouchMoved(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    cycle_.Touch_Moved(touchPoint_);
}

// A cup that missed its drinker goes back to the table still full; its tea in the hand hides
// once it has flown back.
void Tea_Serve_View::onTouchEnded(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    if (cycle_.busy() && cycle_.step() == 1)
        scheduleOnce([this](float) { heldTea_->setVisible(false); }, 0.5f, "Held_Tea");
    cycle_.Touch_Ended();
}
