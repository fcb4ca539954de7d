#include "game/levels/morning/Bath_View.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/media/particle_system.h"
#include "engine/media/skeleton_animation.h"
#include "engine/media/sprite.h"
#include "game/app/Globals.h"
#include "game/bridge/BridgeClass.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Setting_Panel.h"
#include "game/levels/morning/Bath_Points.h"

using namespace tf;

Setting_Panel* BTV_STN = nullptr;
Hand_Indication* BTV_Hand = nullptr;

namespace {

constexpr Vec2 kParked{100000000, 100000000};
constexpr Vec2 kTub{564, 221};
// Where the bottle is tipped over the head, and the area it must reach first.
constexpr Vec2 kPourPoint{464, 541};
constexpr Rect kHeadZone{495, 489, 60, 60};
// Where a finger picks up the shampoo on the head.
constexpr Rect kRubZone{514, 538, 100, 100};
// The spray lands this far from the finger holding the shower.
constexpr Vec2 kSprayOffset{-110, 50};
// Where a finger holds each tool.
constexpr Vec2 kBottleGrip{0.5f, 0.5f};
constexpr Vec2 kShowerGrip{0.2f, 0.3f};
constexpr Vec2 kHeadReward{568, 541};
constexpr Vec2 kBodyReward{564, 433};
constexpr int kShampooBubbles = 40;
constexpr int kSoapBubbles = 36;
constexpr float kShampooPercent = 2.5f;
constexpr float kSoapPercent = 2.7777777778f;
constexpr int kShampooDrops = 7;

// The hand's glide for the hints (all at rotation 180, scale 0.5, endless).
constexpr Vec2 kRubFrom{506, 556}, kRubTo{623, 556};
// The finger rubs this much around itself.
constexpr float kRubSide = 50;
constexpr Vec2 kRubTapFrom{506, 576}, kRubTapTo{623, 576};
constexpr Vec2 kShowerHintFrom{806, 526};
constexpr Vec2 kBodyTarget{564, 475};
constexpr Vec2 kSoapPath[4] = {{518, 479}, {596, 409}, {516, 337}, {603, 330}};

constexpr float kHintScale = 0.5f;

void Hand_Glide(Vec2 from, Vec2 to)
{
    BTV_Hand->OneWayMove(from, to, 180, 0, kHintScale, -1);
}

} // namespace

Scene* Bath_View::createScene()
{
    return Create_Scene<Bath_View>();
}

bool Bath_View::init()
{
    if (!Scene_Frame::init()) return false;
    Direction = 1;
    SUB_VIEW_BANNER = false;
    BridgeClass::Hide_Banner_Box_Ad();
    Create_Hud_Trio(nullptr, &BTV_Hand, &BTV_STN);
    Build_Tub();
    Build_Tools();
    Build_Steps();
    Register_Touch();
    Apply_Screen_Fit(BTV_STN);
    scheduleOnce([this](float) { Enter_Effect(); }, 0.5f, "Enter_Effect");
    return true;
}

std::vector<Sprite*> Bath_View::Add_Bubbles(const char* picture, const Vec2* points, int count)
{
    std::vector<Sprite*> bubbles;
    for (int i = 0; i < count; ++i) {
        auto* bubble = Sprite::create(picture);
        bubble->setScale(0.4f);
        bubble->setOpacity(0);
        bubble->setPosition(points[i]);
        addChild(bubble, 0);
        bubbles.push_back(bubble);
    }
    return bubbles;
}

void Bath_View::Build_Tub()
{
    background_ = Sprite::create("BTV_BG.png");
    background_->setPosition(568, 320);
    addChild(background_, 0);

    for (const char* picture : {"BTV_BathTub_Back.png", "BTV_BathTub_Water_1.png"}) {
        auto* part = Sprite::create(picture);
        part->setScale(Item_Scale);
        part->setPosition(kTub);
        addChild(part, 0);
    }

    boy_ = SkeletonAnimation::createWithJsonFile("Boy_Front.json", "Boy_Front.atlas", 1);
    boy_->setScale(Item_Scale - 0.25f);
    boy_->setPosition(566, -10);
    Hide_Outfit_Slots(boy_);
    boy_->setAnimation(0, "Bath_Idle", true);
    addChild(boy_, 0);

    for (const Vec2& point : bath_points::kDrops) {
        auto* drop = Sprite::create("BTHV_Drop.png");
        drop->setScale(0.3f);
        drop->setOpacity(0);
        drop->setPosition(point);
        addChild(drop, 0);
        drops_.push_back(drop);
    }

    foam_ = Sprite::create("BTV_Shampoo_Liquid.png");
    foam_->setPosition(567, 564);
    foam_->setScale(0);
    foam_->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(0.7f, Vec2(-8, -5)), MoveBy::create(0.9f, Vec2(8, 5))})));
    addChild(foam_, 0);

    soapBubbles_ = Add_Bubbles("BTV_Soap_Bubbls.png", bath_points::kSoap, kSoapBubbles);
    shampooBubbles_ = Add_Bubbles("BTV_Shmpoo_Bubbls.png", bath_points::kShampoo, kShampooBubbles);

    for (const char* picture : {"BTV_BathTub_Water_2.png", "BTV_BathTub_Up.png"}) {
        auto* part = Sprite::create(picture);
        part->setScale(Item_Scale);
        part->setPosition(kTub);
        addChild(part, 0);
    }
    auto* curtain = Sprite::create("BTV_Curtain.png");
    curtain->setPosition(487, 380);
    addChild(curtain, 0);
}

void Bath_View::Build_Tools()
{
    auto* panel = Sprite::create("BTV_Panel.png");
    panel->setScale(Item_Scale);
    panel->setPosition(220 - Max_Gap_WIDTH, 86);
    addChild(panel, 0);

    shower_ = Sprite::create("BTV_Shower_Thumb.png");
    shower_->setScale(Item_Scale);
    shower_->setPosition(845, Max_Gap_HEIGHT + 501);
    addChild(shower_, 0);

    bottle_ = Sprite::create("BTV_Shmpoo_Thumb.png");
    bottle_->setScale(Item_Scale);
    bottle_->setPosition(149 - Max_Gap_WIDTH - 1000, 122);
    addChild(bottle_, 0);

    soap_ = Sprite::create("BTV_Soap_Thumb.png");
    soap_->setScale(Item_Scale);
    soap_->setPosition(163 - Max_Gap_WIDTH - 1000, 61);
    addChild(soap_, 0);

    progress_ = Create_Progress_Panel(Vec2(Max_Gap_WIDTH + 2093, 297));

    inUse_ = Create_In_Use_Sprite(2);
    spray_ = ParticleSystem::create("BTV_Shower_Particle.plist");
    spray_->setPosition(51, 821);
    soapFoam_ = ParticleSystem::create("BTV_Soap_Bubble.plist");
    soapFoam_->setPosition(140, 62);
    for (ParticleSystem* particles : {spray_, soapFoam_}) {
        particles->setScale(1 / Item_Scale);
        particles->setPositionType(ParticleSystem::PositionType::Grouped);
        particles->stopSystem();
    }
    inUse_->addChild(spray_, 0);
    inUse_->addChild(soapFoam_, -1);

    spraySpot_ = Sprite::create("BTV_Shmpoo_Bubbls.png");
    spraySpot_->setScale(Item_Scale);
    spraySpot_->setVisible(false);
    spraySpot_->setPosition(kParked);
    addChild(spraySpot_, 2);
}

// The five steps: 0 the shampoo bottle to the head, 1 rubbing, 2 rinsing the
// shampoo, 3 the soap, 4 rinsing the soap; each ends with the boy laughing,
// the reward (the voice at most once in 10 s) and the next step 0.52 s later.
void Bath_View::Build_Steps()
{
    const Vec2 foam = foam_->getPosition() + Vec2(0, 50);
    const auto ended = [this] {
        Progress_Entry_Exit();
        Boy_Happy();
    };
    const auto body_hint = [] {
        BTV_Hand->FourMove(kSoapPath[0], kSoapPath[1], kSoapPath[2], kSoapPath[3], 180, 0, kHintScale, -1);
    };
    const Tool shower{shower_, "BTV_Use_Shower.png", kShowerGrip, -1, 0.5f, "snd_Shower.mp3", spray_};
    const auto shower_free = [this](Vec2 point) { return Hit(shower_) && !Any_Running({shower_}); };

    std::vector<Tool_Step> steps(5);
    Tool_Step& pour = steps[0];
    pour.tool = {bottle_, "BTV_Use_Shmpoo_1.png", kBottleGrip};
    pour.picks = [this](Vec2) { return Hit(bottle_) && bottle_->getTag() == -1; };
    pour.move = [this](Vec2) { return Shampoo_Action(); };
    pour.done = [this] { Boy_Happy(); };
    pour.hint = [this, foam] { Hand_Glide(bottle_->getPosition() + Vec2(0, 50), foam); };
    pour.tapHint = [foam] { BTV_Hand->TapEffect(foam, 0, kHintScale, -1, 180); };

    Tool_Step& rub = steps[1];
    rub.tool = {nullptr, "BTV_Hand.png", kBottleGrip};
    rub.picks = [this](Vec2 point) { return On_Head(point) && foam_->getTag() == -1; };
    rub.move = [this](Vec2) { return Shampoorub_Action(); };
    rub.rubSound = "soap_rubbing.mp3";
    rub.rubEvery = 0.42f;
    rub.percent = kShampooPercent;
    rub.done = [this, ended] {
        foam_->setTag(1);
        ended();
    };
    rub.hint = [this] {
        const Stroke stroke = Stroke_To_Bubbles({kRubFrom, kRubTo}, shampooBubbles_, -1, {}, kRubSide, false);
        Hand_Glide(stroke.from, stroke.to);
    };

    Tool_Step& rinse = steps[2];
    rinse.tool = shower;
    rinse.picks = shower_free;
    rinse.onPickUp = [this] {
        if (shower_->getTag() != -1) return;
        shower_->setTag(1);
        Progress_Entry_Exit();
    };
    rinse.move = [this](Vec2 point) { return Shampoo_Shower_Action(point); };
    rinse.percent = kShampooPercent;
    rinse.done = [this, ended] {
        shower_->setTag(2);
        ended();
    };
    rinse.hint = [foam] { Hand_Glide(kShowerHintFrom, foam); };
    rinse.tapHint = [this] {
        const Stroke stroke =
            Stroke_To_Bubbles({kRubTapFrom, kRubTapTo}, shampooBubbles_, 1, kSprayOffset, Spray_Side(), true);
        Hand_Glide(stroke.from, stroke.to);
    };

    Tool_Step& soap = steps[3];
    soap.tool = {soap_, "BTV_Use_Soap.png"};
    soap.picks = [this](Vec2) { return Hit(soap_); };
    soap.onPickUp = [this] {
        if (soap_->getTag() != -1) return;
        soap_->setTag(1);
        Progress_Entry_Exit();
    };
    soap.move = [this](Vec2) { return Soap_Action(); };
    soap.rubSound = "soap_rubbing.mp3";
    soap.rubEvery = 0.42f;
    soap.percent = kSoapPercent;
    soap.barSeconds = 0.05f;
    soap.done = [this, ended] {
        Start_Dripping();
        ended();
    };
    soap.hint = [this] { Hand_Glide(soap_->getPosition() + Vec2(0, 50), kBodyTarget); };
    soap.tapHint = body_hint;

    Tool_Step& shower_off = steps[4];
    shower_off.tool = shower;
    shower_off.picks = shower_free;
    shower_off.onPickUp = [this] {
        if (shower_->getTag() != 2) return;
        shower_->setTag(3);
        Progress_Entry_Exit();
    };
    shower_off.move = [this](Vec2 point) { return Shower_Action(point); };
    shower_off.percent = kSoapPercent;
    shower_off.barSeconds = 0.05f;
    shower_off.done = ended;
    shower_off.hint = [] { Hand_Glide(kShowerHintFrom, kBodyTarget); };
    // Over the body while the spray can still rinse there, then to the first bubble left.
    shower_off.tapHint = [this, body_hint] {
        if (Reaches({kSoapPath[0], kSoapPath[1], kSoapPath[2], kSoapPath[3]}, soapBubbles_, 1, kSprayOffset,
                    Spray_Side())) {
            body_hint();
            return;
        }
        const Stroke stroke =
            Stroke_To_Bubbles({kRubTapFrom, kRubTapTo}, soapBubbles_, 1, kSprayOffset, Spray_Side(), true);
        Hand_Glide(stroke.from, stroke.to);
    };

    pour.rewardPoint = rub.rewardPoint = rinse.rewardPoint = kHeadReward;
    soap.rewardPoint = shower_off.rewardPoint = kBodyReward;
    for (Tool_Step& step : steps) {
        step.rewarded = true;
        step.handOver = 0.52f;
    }

    // The shampoo bottle comes and goes, then the soap; after the last rinse the scene finishes.
    std::vector<Step_Entry> entries = {
        {[this] { Slide_In(bottle_, {1000, 0}, 1); }, 1.1f},
        {[this] { Slide_Out(bottle_, {-1000, 0}, 1, [this] { Progress_Entry_Exit(); }); }, 1.1f},
        {nullptr, 0},
        {[this] { Slide_In(soap_, {1000, 0}, 1); }, 1.1f},
        {[this] { Slide_Out(soap_, {-1000, 0}, 1); }, 1.1f},
        {nullptr, -1, 1.1f},
    };

    Tool_Cycle_Parts parts = Frame_Parts(this, &BTV_Hand, &BTV_STN, inUse_, background_, progress_);
    parts.keyNodes = {bottle_, soap_};
    parts.particles = {spray_, soapFoam_};
    parts.onPutBack = [this] { spraySpot_->setPosition(kParked); };
    parts.voiceCooldown = 10;
    parts.viewDone = [this] { View_Done(); };
    cycle_.Set_Up(std::move(parts), std::move(steps), std::move(entries));
}

void Bath_View::Enter_Effect()
{
    scheduleOnce([this](float) { Tool_Entry_Exit(); }, 1, "Tool_Entry_Exit");
}

// Copying the hand puts the finger on its fingertip, half the hand's height below its glide (the
// hand points down); the tool then works `offset` from the finger.
Vec2 Bath_View::Tool_From_Glide(Vec2 offset) const
{
    return Vec2(0, -BTV_Hand->hand()->getContentSize().height * kHintScale / 2) + offset;
}

// Whether copying the glide through these points lets the tool, working on the square of side
// `side`, reach a bubble still to do (tag `wanted`): the square is tried every few units along it.
bool Bath_View::Reaches(std::initializer_list<Vec2> glide, const std::vector<Sprite*>& bubbles, int wanted, Vec2 offset,
                        float side) const
{
    constexpr float kStep = 4;
    const Vec2 tip = Tool_From_Glide(offset);
    for (auto a = glide.begin(), b = a + 1; b != glide.end(); ++a, ++b) {
        const int steps = std::max(1, static_cast<int>((*b - *a).length() / kStep));
        for (int i = 0; i <= steps; ++i) {
            const Vec2 at = *a + (*b - *a) * (static_cast<float>(i) / steps) + tip;
            const Rect square(at.x - side / 2, at.y - side / 2, side, side);
            for (const Sprite* bubble : bubbles)
                if (bubble->getTag() == wanted && bubble->getBoundingBox().intersectsRect(square)) return true;
        }
    }
    return false;
}

// The hand's stroke as given while copying it reaches a bubble still to do; otherwise a stroke to
// the first of them (none left: as given): with a tool in the hand, from the finger to where the
// tool works on that bubble; else the same stroke moved so that the tool starts on it.
Bath_View::Stroke Bath_View::Stroke_To_Bubbles(Stroke stroke, const std::vector<Sprite*>& bubbles, int wanted,
                                               Vec2 offset, float side, bool holding) const
{
    if (Reaches({stroke.from, stroke.to}, bubbles, wanted, offset, side)) return stroke;
    const auto first =
        std::find_if(bubbles.begin(), bubbles.end(), [wanted](const Sprite* b) { return b->getTag() == wanted; });
    if (first == bubbles.end()) return stroke;
    const Vec2 target = (*first)->getPosition() - Tool_From_Glide(offset);
    if (holding) return {touchPoint_ - Tool_From_Glide({}), target};
    return {target, target + (stroke.to - stroke.from)};
}

// The side of the square the shower's spray rinses.
float Bath_View::Spray_Side() const { return spraySpot_->getContentSize().width * spraySpot_->getScaleX(); }

// Rubbing starts on the top of the head or anywhere a shampoo bubble goes, wherever the hand's
// stroke begins.
bool Bath_View::On_Head(Vec2 point) const
{
    return kRubZone.containsPoint(point) ||
           std::any_of(shampooBubbles_.begin(), shampooBubbles_.end(),
                       [point](const Sprite* bubble) { return bubble->getBoundingBox().containsPoint(point); });
}

bool Bath_View::Hit(const Sprite* tool) const
{
    return tool->getBoundingBox().containsPoint(touchPoint_) && tool->isVisible();
}

// Nothing while a popup or the story is open, a tool is in the hand, or the
// hand, the bar, its panel, the bottle or the soap is still moving.
bool Bath_View::onTouchBegan(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    if (!cycle_.ignoresTouch()) cycle_.Touch_Began(touchPoint_);
    return true;
}

void Bath_View::onTouchMoved(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    cycle_.Touch_Moved(touchPoint_);
}

// The tool in the hand goes back to its place; the bubbles made so far stay.
void Bath_View::onTouchEnded(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    cycle_.Touch_Ended();
}

// Step 0: the bottle reaches the head and pours; the step ends when it is upright again.
Tool_Move Bath_View::Shampoo_Action()
{
    if (!inUse_->getBoundingBox().intersectsRect(kHeadZone) || bottle_->getTag() != -1) return Tool_Move::Nothing;
    cycle_.Release();
    bottle_->setTag(1);
    inUse_->runAction(Sequence::create({
        MoveTo::create(0.3f, kPourPoint),
        RotateBy::create(0.2f, 45),
        CallFunc::create([this] { Pour_Shampoo(); }),
        DelayTime::create(2),
        CallFunc::create([this] { inUse_->setTexture("BTV_Use_Shmpoo_1.png"); }),
        RotateBy::create(0.2f, -45),
        CallFunc::create([this] { cycle_.Finish_Step(); }),
    }));
    return Tool_Move::Nothing;
}

void Bath_View::Pour_Shampoo()
{
    inUse_->setTexture("BTV_Use_Shmpoo_2.png");
    for (int i = 0; i < kShampooDrops; ++i) {
        auto* drop = Sprite::create("BTV_Shampoo_Drop.png");
        drop->setScale(Item_Scale);
        drop->setPosition(560, 578);
        drop->setVisible(false);
        addChild(drop);
        drop->runAction(Sequence::create({DelayTime::create(i * 0.24f), CallFunc::create([] {
                                              SimpleAudioEngine::getInstance()->playEffect("Drop_SFX.mp3");
                                          }),
                                          Show::create(), MoveBy::create(0.2f, Vec2(0, -20)), RemoveSelf::create()}));
    }
    foam_->runAction(Sequence::create({DelayTime::create(0.2f), ScaleTo::create(1, 1)}));
}

// Step 1: the finger rubs the shampoo into bubbles around it, one per 0.1 s at most.
Tool_Move Bath_View::Shampoorub_Action()
{
    const Rect box = inUse_->getBoundingBox();
    const Rect rub(box.getMidX() - kRubSide / 2, box.getMidY() - kRubSide / 2, kRubSide, kRubSide);
    if (!Lather_Bubble(shampooBubbles_, rub, 0.4f, 0.45f)) return Tool_Move::Nothing;
    if (foam_->getOpacity() > 0) foam_->setOpacity(foam_->getOpacity() - 15);
    return Tool_Move::Earned;
}

// Step 2: the spray rinses the lathered shampoo bubbles.
Tool_Move Bath_View::Shampoo_Shower_Action(Vec2 point)
{
    spraySpot_->setPosition(point + kSprayOffset);
    return Rinse_Bubble(shampooBubbles_) ? Tool_Move::Earned : Tool_Move::Nothing;
}

// Step 3: the soap makes bubbles on the body, one per 0.05 s at most.
Tool_Move Bath_View::Soap_Action()
{
    const Rect box = inUse_->getBoundingBox();
    const Rect soapArea(box.getMidX() - 15, box.getMidY() - 15, 30, 30);
    if (!Lather_Bubble(soapBubbles_, soapArea, 0.2f, 0.35f)) return Tool_Move::Nothing;
    if (!soapFoam_->isActive()) soapFoam_->resetSystem();
    return Tool_Move::Earned;
}

// Step 4: the spray rinses the soap bubbles.
Tool_Move Bath_View::Shower_Action(Vec2 point)
{
    spraySpot_->setPosition(point + kSprayOffset);
    return Rinse_Bubble(soapBubbles_) ? Tool_Move::Earned : Tool_Move::Nothing;
}

bool Bath_View::Lather_Bubble(const std::vector<Sprite*>& bubbles, const Rect& area, float low, float high)
{
    for (Sprite* bubble : bubbles) {
        if (bubble->getTag() != -1 || !bubble->getBoundingBox().intersectsRect(area)) continue;
        BTV_Hand->HideHand();
        bubble->setTag(1);
        auto* swelling = RepeatForever::create(Sequence::create({ScaleTo::create(1, low), ScaleTo::create(1, high)}));
        bubble->runAction(Sequence::create({FadeIn::create(1), swelling}));
        return true;
    }
    return false;
}

bool Bath_View::Rinse_Bubble(const std::vector<Sprite*>& bubbles)
{
    const Rect spray = spraySpot_->getBoundingBox();
    for (Sprite* bubble : bubbles) {
        if (bubble->getTag() != 1 || !bubble->getBoundingBox().intersectsRect(spray)) continue;
        BTV_Hand->HideHand();
        bubble->setTag(2);
        bubble->stopAllActions();
        bubble->runAction(FadeOut::create(1));
        return true;
    }
    return false;
}

// Once he is soaped, water runs down the boy until the scene pops.
void Bath_View::Start_Dripping()
{
    for (std::size_t i = 0; i < drops_.size(); ++i) {
        const float k = static_cast<float>(i + 1);
        drops_[i]->setOpacity(255);
        drops_[i]->runAction(RepeatForever::create(Sequence::create({
            DelayTime::create(k * 0.01f),
            Spawn::create({MoveBy::create(1, Vec2(0, -25)), ScaleTo::create(1, 0), FadeOut::create(1)}),
            Spawn::create({MoveBy::create(0, Vec2(0, 25)), ScaleTo::create(0, 0.3f), FadeIn::create(0)}),
            DelayTime::create(0.3f),
        })));
    }
}

// The boy's "Bath_Happy", then once more with a laugh.
void Bath_View::Boy_Happy()
{
    boy_->clearTracks();
    boy_->setAnimation(0, "Bath_Happy", false);
    scheduleOnce([this](float) { Play_Happy_Animation(); }, boy_->getAnimationDuration("Bath_Happy"),
                 "Play_Happy_Animation");
}

void Bath_View::Play_Happy_Animation()
{
    const std::string laugh = "Character_Laugh_" + std::to_string(random32() % 3 + 1) + ".mp3";
    SimpleAudioEngine::getInstance()->playEffect(laugh);
    boy_->clearTracks();
    boy_->setAnimation(0, "Bath_Happy", false);
    scheduleOnce([this](float) { Play_Idel_Animation(); }, boy_->getAnimationDuration("Bath_Happy"),
                 "Play_Idel_Animation");
}

void Bath_View::Play_Idel_Animation()
{
    boy_->clearTracks();
    boy_->setAnimation(0, "Bath_Idle", true);
}

void Bath_View::Progress_Entry_Exit()
{
    Scene_Frame::Progress_Entry_Exit(progress_);
}

void Bath_View::View_Done()
{
    Finish_And_Leave(BTV_STN, 2, [] { Director::getInstance()->popScene(); });
}
