#include "game/levels/garage/Garage_View.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/media/particle_system.h"
#include "engine/media/sprite.h"
#include "game/app/Effects.h"
#include "game/app/Globals.h"
#include "game/furniture/Hand_Indication.h"
#include "game/levels/garage/Garage_Room.h"

using namespace tf;

Setting_Panel* GRGV_STN = nullptr;
Hand_Indication* GRGV_Hand = nullptr;
Thought_popup* GRGV_THINK = nullptr;

namespace {

constexpr Vec2 kCentre{568, 320};
// Tools and panels wait this far off-screen and slide in by as much.
constexpr float kOff = 1000;
// A held trash piece rides this far above the finger.
constexpr Vec2 kTrashLift{0, 30};

void Play(const char* file)
{
    SimpleAudioEngine::getInstance()->playEffect(file);
}

// The held tool sways a little while it works.
FiniteTimeAction* Wobble()
{
    return RepeatForever::create(Sequence::create({RotateTo::create(0.2f, -2), RotateTo::create(0.2f, 2)}));
}

// The bouncing arrow over what is still to clean.
void Arrow_At(Vec2 point, float rotation)
{
    GRGV_Hand->Arrow1Indi(point, 0.2f, 0.6f, rotation, -1, true);
}

std::string Numbered(const char* pattern, int n)
{
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

} // namespace

Scene* Garage_View::createScene()
{
    return Create_Scene<Garage_View>();
}

bool Garage_View::init()
{
    if (!Scene_Frame::init()) return false;
    Selected_Level = 4;
    Direction = 6;
    SUB_VIEW_BANNER = false;
    Create_Hud_Trio(&GRGV_THINK, &GRGV_Hand, &GRGV_STN);
    Build_Room();
    Build_Tools();
    Build_In_Use();
    Build_Steps();
    Register_Touch();
    Apply_Screen_Fit(GRGV_STN);
    return true;
}

Sprite* Garage_View::Add(const char* picture, Vec2 position, float scale, int zOrder)
{
    auto* sprite = Sprite::create(picture);
    sprite->setPosition(position);
    sprite->setScale(scale);
    addChild(sprite, zOrder);
    return sprite;
}

// The room, then webs, floor dirt and trash interleaved as they lie on top of each other.
void Garage_View::Build_Room()
{
    background_ = Add("GRG_BgBack.png", kCentre);
    shutter_ = Add("GRG_ShutterAnim_1.png", kCentre);
    Add("GRG_BgUp.png", kCentre, 1, 1);
    lift_ = Add("GRG_StandAnim_4.png", {594.45f, 80});
    Add("GRG_BgUp2.png", kCentre);

    const auto web = [this](int i) {
        webs_[i] = Add(Numbered("GRG_SpiderWeb_%d.png", i + 1).c_str(), garage_room::kWebs[i], Item_Scale);
    };
    const auto dirt = [this](int i) {
        floorDirt_[i] = Add(Numbered("GRG_FloorDirt_%d.png", i + 1).c_str(), garage_room::kFloorDirt[i], Item_Scale);
    };
    const auto trash = [this](int i) {
        trash_[i] = Add(Numbered("GRG_Trash_%d.png", i + 1).c_str(), garage_room::kTrash[i], Item_Scale);
        trashTools_[i] = {trash_[i], Numbered("GRG_Trash_%d.png", i + 1), {0.5f, 0}};
    };
    for (int i = 0; i < 3; ++i) {
        web(i);
        dirt(i);
        trash(i);
    }
    for (int i = 3; i < 6; ++i) {
        dirt(i);
        trash(i);
    }
    trash(6);
    for (Sprite* piece : webs_) piece->setTag(-1);
    for (Sprite* piece : floorDirt_) piece->setTag(-1);
}

void Garage_View::Build_Tools()
{
    dustbin_ = Add("GRG_Trash_Back.png", {175, 140 - Max_Gap_HEIGHT - kOff}, Item_Scale);
    dustbin_->setVisible(false);
    for (int i = 0; i < 7; ++i) {
        auto* copy = Sprite::create(Numbered("GRG_Trash_%d.png", i + 1));
        copy->setPosition(garage_room::kCopyTop);
        copy->setVisible(false);
        copy->setTag(-1);
        dustbin_->addChild(copy, 0);
        binCopies_[i] = copy;
    }
    auto* lip = Sprite::create("GRG_Trash_Up.png");
    const Size size = dustbin_->getContentSize();
    lip->setPosition(size.width / 2, size.height / 2);
    dustbin_->addChild(lip, 0);

    mop_ = Add("GRG_MopTool_1.png", {175, 260 - Max_Gap_HEIGHT - kOff}, 0.5f);
    mop_->setAnchorPoint({0.6f, 0.6f});
    broom_ = Add("GRG_BroomTool_1.png", {175, 160 - Max_Gap_HEIGHT - kOff}, 0.4f);
    broom_->setAnchorPoint({0.4f, 0.4f});
    for (Sprite* tool : {mop_, broom_}) tool->setTag(-1);

    progress_ = Create_Progress_Panel({Max_Gap_WIDTH + 2121, 274.77f});
    progress_.back->setScale(0.45f);
}

void Garage_View::Build_In_Use()
{
    inUse_ = Create_In_Use_Sprite(2);
    inUse_->setAnchorPoint({0.2f, 0.4f});
    mopParticle_ = ParticleSystem::create("GRG_Mop_Particle.plist");
    mopParticle_->setPosition(190, 87);
    mopParticle_->setPositionType(ParticleSystem::PositionType::Grouped);
    broomParticle_ = ParticleSystem::create("GRG_Broom_Particles.plist");
    broomParticle_->setPosition(590, 677);
    for (ParticleSystem* particles : {mopParticle_, broomParticle_}) {
        particles->stopSystem();
        inUse_->addChild(particles, 1);
    }
}

// Steps 0 to 2: the seven trash pieces into the dustbin, the six floor stains mopped, the three
// webs swept; each tool arrives as the last one leaves.
void Garage_View::Build_Steps()
{
    std::vector<Tool_Step> steps(3);
    Tool_Step& bin = steps[0];
    bin.move = [this](Vec2) { return Dustbin_Action(); };
    bin.putBackWhenDone = false;
    bin.done = [] { Touch_Disable(); };
    bin.rewarded = true;
    bin.rewardPoint = garage_room::kBinReward;
    bin.handOver = 1.5f;
    bin.hint = [this] {
        for (Sprite* piece : trash_) {
            if (!piece->isVisible()) continue;
            GRGV_Hand->OneWayMove(piece->getPosition() + Vec2(50, 50), dustbin_->getPosition() + Vec2(-20, 150), -130,
                                  0, 0.5f, -1);
            return;
        }
    };

    const auto opens_panel = [this](Sprite* tool) {
        return [this, tool] {
            tool->setTag(1);
            if (progress_.back->getName() == "CLOSE") Progress_Entry_Exit();
            inUse_->runAction(Wobble());
        };
    };
    const auto rubbing_end = [] {
        Touch_Disable();
        Appriciation();
    };

    Tool_Step& mop = steps[1];
    mop.tool = {mop_, "GRG_MopTool_1.png", {0.6f, 0.6f}, 0.5f};
    mop.picks = [this](Vec2) { return Hit(mop_); };
    mop.onPickUp = opens_panel(mop_);
    mop.move = [this](Vec2) { return Mop_Action(); };
    mop.rubSound = "Mob_Cleaning.mp3";
    mop.rubEvery = 1;
    mop.percent = garage_room::kMopPercent;
    mop.barSeconds = 0.01f;
    mop.done = rubbing_end;
    mop.handOver = 0.51f;
    mop.hint = [this] {
        Touch_Enable();
        Arrow_At(mop_->getPosition() + Vec2(0, 100), 180);
    };
    mop.tapHint = [this] { Rub_Arrow(floorDirt_.data(), floorDirt_.size(), 80, 180); };

    Tool_Step& broom = steps[2];
    broom.tool = {broom_, "GRG_BroomTool_1.png", {0.4f, 0.4f}, 0.4f};
    broom.picks = [this](Vec2) { return Hit(broom_); };
    broom.onPickUp = opens_panel(broom_);
    broom.move = [this](Vec2) { return Broom_Action(); };
    broom.rubSound = "Web_Clean.mp3";
    broom.rubEvery = 0.42f;
    broom.percent = garage_room::kBroomPercent;
    broom.barSeconds = 0.01f;
    broom.complete = [this] { return cycle_.progress().target() >= garage_room::kBroomDone; };
    broom.done = rubbing_end;
    broom.handOver = 0.51f;
    broom.hint = [this] {
        Touch_Enable();
        Arrow_At(broom_->getPosition() + Vec2(0, 100), 180);
    };
    broom.tapHint = [this] { Rub_Arrow(webs_.data(), webs_.size(), -100, 0); };

    const Panel_Swap down{{0, -kOff}, {0, kOff}, 0, nullptr, [] { Play("Tool_Exit.mp3"); }};
    std::vector<Step_Entry> entries = {
        {[this] {
             for (int i = 0; i < 7; ++i) Scale_In_out(trash_[i], 0.24f * static_cast<float>(i + 1), -1);
             Slide_In(dustbin_, {0, kOff}, 0.75f);
         },
         0.8f},
        {[this, down] { Commom_Tool_Done(cycle_, inUse_, dustbin_, mop_, down); }},
        {[this, down] {
            Progress_Entry_Exit();
            Commom_Tool_Done(cycle_, inUse_, mop_, broom_, down);
        }},
        {[this] {
            Progress_Entry_Exit();
            Slide_Out(broom_, {0, -kOff}, 0.75f);
        }},
    };

    Tool_Cycle_Parts parts = Frame_Parts(this, &GRGV_Hand, &GRGV_STN, inUse_, background_, progress_);
    parts.particles = {mopParticle_, broomParticle_};
    cycle_.Set_Up(std::move(parts), std::move(steps), std::move(entries));
}

void Garage_View::Enter_Effect()
{
    for (int i = 0; i < 3; ++i) Jelly_effect(webs_[i], static_cast<float>(i + 1), -1);
    scheduleOnce([this](float) { Tool_Entry_Exit(); }, 0.5f, "Tool_Entry_Exit");
}

void Garage_View::Progress_Entry_Exit()
{
    Scene_Frame::Progress_Entry_Exit(progress_);
}

bool Garage_View::Hit(const Sprite* tool) const
{
    return tool->getBoundingBox().containsPoint(touchPoint_) && tool->isVisible();
}

bool Garage_View::Pick_Trash()
{
    for (int i = 0; i < 7; ++i) {
        if (!Hit(trash_[i])) continue;
        picked_ = i;
        cycle_.Click_Common_Action(trashTools_[i], touchPoint_);
        inUse_->setPosition(touchPoint_ + kTrashLift);
        return true;
    }
    return false;
}

// Nothing while a popup or the story is open, a tool is held, or the hand, the bar or its
// panel still moves; at step 0 the trash is taken by hand, later the step's own tool.
bool Garage_View::onTouchBegan(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    if (cycle_.ignoresTouch()) return true;
    if (step() == 0) Pick_Trash();
    else cycle_.Touch_Began(touchPoint_);
    return true;
}

void Garage_View::onTouchMoved(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    cycle_.Touch_Moved(touchPoint_);
}

// A tool let go away from its work goes back to its place; what it cleaned stays clean.
void Garage_View::onTouchEnded(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    cycle_.Touch_Ended();
}

// Step 0: the held piece over the dustbin's mouth drops in, turning as it falls.
Tool_Move Garage_View::Dustbin_Action()
{
    inUse_->setPosition(touchPoint_ + kTrashLift);
    Sprite* copy = binCopies_[picked_];
    if (!inUse_->getBoundingBox().intersectsRect(garage_room::kBinMouth) || copy->getTag() != -1)
        return Tool_Move::Nothing;
    copy->setTag(1);
    inUse_->runAction(Sequence::create({MoveTo::create(0.3f, garage_room::kIntoBin), Hide::create()}));
    copy->runAction(Sequence::create({
        DelayTime::create(0.3f),
        Show::create(),
        CallFunc::create([] { Play("Trash_Object.mp3"); }),
        Spawn::create({MoveTo::create(0.5f, garage_room::kCopyBottom), RotateBy::create(0.5f, 180)}),
        CallFunc::create([this] { Particle(this, garage_room::kBinReward, 0.1f, false, 2); }),
    }));
    dustbin_->runAction(Sequence::create({DelayTime::create(0.7f), MoveBy::create(0.1f, Vec2(0, -15)),
                                          MoveBy::create(0.1f, Vec2(0, 15))}));
    cycle_.Release();
    if (++trashInBin_ == 7) return Tool_Move::Finished;
    cycle_.Hint_Later(0.82f);
    return Tool_Move::Nothing;
}

bool Garage_View::Rub_Piece(Sprite* const* pieces, std::size_t count, const Rect& box, ParticleSystem* particles,
                            bool stopsJelly)
{
    for (std::size_t i = 0; i < count; ++i) {
        Sprite* piece = pieces[i];
        if (piece->getTag() != -1 || piece->getOpacity() == 0 || !piece->getBoundingBox().intersectsRect(box)) continue;
        if (!particles->isActive()) particles->resetSystem();
        GRGV_Hand->HideArrow1();
        piece->setOpacity(std::max(0, piece->getOpacity() - garage_room::kRubOpacity));
        if (piece->getOpacity() == 0) {
            Particle(this, piece->getPosition(), 0.1f, false, 2);
            piece->setTag(1);
            if (stopsJelly) piece->stopAllActions();
            cycle_.Tap_Indication();
        }
        return true;
    }
    return false;
}

// The arrow over the first piece still dirty.
void Garage_View::Rub_Arrow(Sprite* const* pieces, std::size_t count, float dy, float rotation) const
{
    for (std::size_t i = 0; i < count; ++i) {
        if (pieces[i]->getTag() != -1) continue;
        Arrow_At(pieces[i]->getPosition() + Vec2(0, dy), rotation);
        return;
    }
}

// Step 1: the mop's head rubs the floor stains; it cannot climb the wall.
Tool_Move Garage_View::Mop_Action()
{
    if (inUse_->getPositionY() > garage_room::kMopTop) inUse_->setPositionY(garage_room::kMopTop);
    const Rect box = inUse_->getBoundingBox();
    const Rect head(box.getMinX() + 20, box.getMinY(), 45, 65);
    return Rub_Piece(floorDirt_.data(), floorDirt_.size(), head, mopParticle_, false) ? Tool_Move::Earned
                                                                                     : Tool_Move::Nothing;
}

// Step 2: the broom's bristles sweep the webs away.
Tool_Move Garage_View::Broom_Action()
{
    const Rect box = inUse_->getBoundingBox();
    const Rect bristles(box.getMidX() + 10, box.getMidY() + 20, 50, 50);
    return Rub_Piece(webs_.data(), webs_.size(), bristles, broomParticle_, true) ? Tool_Move::Earned
                                                                                : Tool_Move::Nothing;
}
