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
#include "engine/media/progress_timer.h"
#include "engine/media/skeleton_animation.h"
#include "engine/media/sprite.h"
#include "game/app/Effects.h"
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

void Play(const char* file)
{
    SimpleAudioEngine::getInstance()->playEffect(file);
}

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
    coolDown_ = Sprite::create();
    addChild(coolDown_, 0);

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

void Bath_View::Enter_Effect()
{
    scheduleOnce([this](float) { Tool_Entry_Exit(); }, 1, "Tool_Entry_Exit");
}

// The step advance: the shampoo bottle comes and goes, then the soap; after
// the last rinse the scene finishes.
void Bath_View::Tool_Entry_Exit()
{
    const auto hint_later = [this] { scheduleOnce([this](float) { Tool_Indication(); }, 1.1f, "Tool_Indication"); };
    switch (step_++) {
    case -1:
        Play("Tool_Exit.mp3");
        bottle_->setVisible(true);
        bottle_->runAction(EaseBackOut::create(MoveBy::create(1, Vec2(1000, 0))));
        hint_later();
        break;
    case 0:
        bottle_->setVisible(true);
        bottle_->runAction(Sequence::create({EaseBackIn::create(MoveBy::create(1, Vec2(-1000, 0))),
                                             CallFunc::create([this] { Progress_Entry_Exit(); })}));
        hint_later();
        break;
    case 1:
        Tool_Indication();
        break;
    case 2:
        Play("Tool_Exit.mp3");
        soap_->setVisible(true);
        soap_->runAction(EaseBackOut::create(MoveBy::create(1, Vec2(1000, 0))));
        hint_later();
        break;
    case 3:
        soap_->setVisible(true);
        soap_->runAction(EaseBackIn::create(MoveBy::create(1, Vec2(-1000, 0))));
        hint_later();
        break;
    case 4:
        scheduleOnce([this](float) { View_Done(); }, 1.1f, "View_Done");
        break;
    default:
        break;
    }
}

// Which tool to drag where.
void Bath_View::Tool_Indication()
{
    Hide_All_Hints(BTV_Hand);
    const Vec2 foam = foam_->getPosition() + Vec2(0, 50);
    switch (step_) {
    case 0: Hand_Glide(bottle_->getPosition() + Vec2(0, 50), foam); break;
    case 1: {
        const Stroke rub = Stroke_To_Bubbles({kRubFrom, kRubTo}, shampooBubbles_, -1, {}, kRubSide, false);
        Hand_Glide(rub.from, rub.to);
        break;
    }
    case 2: Hand_Glide(kShowerHintFrom, foam); break;
    case 3: Hand_Glide(soap_->getPosition() + Vec2(0, 50), kBodyTarget); break;
    case 4: Hand_Glide(kShowerHintFrom, kBodyTarget); break;
    default: break;
    }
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

// Where to use the tool in the hand.
void Bath_View::Tap_Indication()
{
    Hide_All_Hints(BTV_Hand);
    switch (step_) {
    case 0: BTV_Hand->TapEffect(foam_->getPosition() + Vec2(0, 50), 0, kHintScale, -1, 180); break;
    case 2: {
        const Stroke rinse =
            Stroke_To_Bubbles({kRubTapFrom, kRubTapTo}, shampooBubbles_, 1, kSprayOffset, Spray_Side(), true);
        Hand_Glide(rinse.from, rinse.to);
        break;
    }
    case 3:
        BTV_Hand->FourMove(kSoapPath[0], kSoapPath[1], kSoapPath[2], kSoapPath[3], 180, 0, kHintScale, -1);
        break;
    case 4:
        // Over the body while the spray can still rinse there, then to the first bubble left.
        if (Reaches({kSoapPath[0], kSoapPath[1], kSoapPath[2], kSoapPath[3]}, soapBubbles_, 1, kSprayOffset,
                    Spray_Side())) {
            BTV_Hand->FourMove(kSoapPath[0], kSoapPath[1], kSoapPath[2], kSoapPath[3], 180, 0, kHintScale, -1);
        } else {
            const Stroke rinse =
                Stroke_To_Bubbles({kRubTapFrom, kRubTapTo}, soapBubbles_, 1, kSprayOffset, Spray_Side(), true);
            Hand_Glide(rinse.from, rinse.to);
        }
        break;
    default: break;
    }
}

// Rubbing starts on the top of the head or anywhere a shampoo bubble goes, wherever the hand's
// stroke begins.
bool Bath_View::On_Head(Vec2 point) const
{
    return kRubZone.containsPoint(point) ||
           std::any_of(shampooBubbles_.begin(), shampooBubbles_.end(),
                       [point](const Sprite* bubble) { return bubble->getBoundingBox().containsPoint(point); });
}

// Picking up the tool of the step. Nothing while a popup or the story is
// open, a tool is in the hand, or the hand, the bar, its panel, the bottle
// or the soap is still moving.
bool Bath_View::onTouchBegan(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    if (PopupOpen || busy_ || Introduction ||
        Any_Running({inUse_, progress_.bar, progress_.back, bottle_, soap_}))
        return true;
    const auto hit = [this](const Sprite* tool) {
        return tool->getBoundingBox().containsPoint(touchPoint_) && tool->isVisible();
    };

    if (step_ == 0 && hit(bottle_) && bottle_->getTag() == -1) {
        Click_Common_Action(bottle_, "BTV_Use_Shmpoo_1.png", touchPoint_);
    } else if (step_ == 1 && On_Head(touchPoint_) && foam_->getTag() == -1) {
        Hide_All_Hints(BTV_Hand);
        Play("Button_Press.mp3");
        busy_ = true;
        BTV_STN->Hide_All_Btn();
        inUse_->setVisible(true);
        inUse_->setRotation(0);
        inUse_->setOpacity(255);
        inUse_->setTexture("BTV_Hand.png");
        inUse_->setPosition(touchPoint_);
    } else if (step_ == 2 && hit(shower_) && !Any_Running({shower_})) {
        if (shower_->getTag() == -1) {
            shower_->setTag(1);
            Progress_Entry_Exit();
        }
        Pick_Up_Shower(touchPoint_);
    } else if (step_ == 3 && hit(soap_)) {
        if (soap_->getTag() == -1) {
            soap_->setTag(1);
            Progress_Entry_Exit();
        }
        Click_Common_Action(soap_, "BTV_Use_Soap.png", touchPoint_);
    } else if (step_ == 4 && hit(shower_) && !Any_Running({shower_})) {
        if (shower_->getTag() == 2) {
            shower_->setTag(3);
            Progress_Entry_Exit();
        }
        Pick_Up_Shower(touchPoint_);
    }
    return true;
}

void Bath_View::Pick_Up_Shower(Vec2 point)
{
    showerSound_ = SimpleAudioEngine::getInstance()->playEffect("snd_Shower.mp3", true);
    spray_->resetSystem();
    Click_Common_Action(shower_, "BTV_Use_Shower.png", point);
}

void Bath_View::onTouchMoved(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    if (!busy_) return;
    inUse_->setPosition(touchPoint_);
    switch (step_) {
    case 0: Shampoo_Action(); break;
    case 1: Shampoorub_Action(); break;
    case 2:
        spraySpot_->setPosition(touchPoint_ + kSprayOffset);
        Shampoo_Shower_Action();
        break;
    case 3: Soap_Action(); break;
    case 4:
        spraySpot_->setPosition(touchPoint_ + kSprayOffset);
        Shower_Action();
        break;
    default: break;
    }
}

void Bath_View::onTouchEnded(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    if (!busy_) return;
    Tool_End();
    scheduleOnce([this](float) { Tool_Indication(); }, 0.5f, "Tool_Indication");
}

void Bath_View::Click_Common_Action(Sprite* sprite, const std::string& picture, Vec2 point)
{
    Hide_All_Hints(BTV_Hand);
    Play("Button_Press.mp3");
    busy_ = true;
    sprite->setVisible(false);
    const Vec2 anchor = step_ == 0 ? Vec2(0.5f, 0.5f) : (step_ == 2 || step_ == 4) ? Vec2(0.2f, 0.3f) : Vec2(0.5f, 0);
    Show_In_Use(inUse_, picture, point, anchor, Item_Scale);
    Tap_Indication();
    BTV_STN->Hide_All_Btn();
}

// The tool in the hand goes back to its place; the bubbles made so far stay.
void Bath_View::Tool_End()
{
    auto* audio = SimpleAudioEngine::getInstance();
    audio->stopEffect(rubSound_);
    audio->stopEffect(showerSound_);
    soapFoam_->stopSystem();
    spray_->stopSystem();
    spraySpot_->setPosition(kParked);
    Sprite* home = step_ == 0 ? bottle_ : step_ == 3 ? soap_ : (step_ == 2 || step_ == 4) ? shower_ : nullptr;
    if (home) {
        inUse_->runAction(Sequence::create({MoveTo::create(0.5f, home->getPosition()), Hide::create()}));
        home->runAction(Sequence::create({DelayTime::create(0.5f), Show::create()}));
    } else if (step_ == 1) {
        inUse_->setVisible(false);
        inUse_->setPosition(kParked);
    }
    Hide_All_Hints(BTV_Hand);
    background_->stopAllActions();
    audio->stopEffect(rubSound_);
    BTV_STN->Show_All_Btn();
    busy_ = false;
}

// Step 0: the bottle reaches the head and pours.
void Bath_View::Shampoo_Action()
{
    if (!inUse_->getBoundingBox().intersectsRect(kHeadZone) || bottle_->getTag() != -1) return;
    Hide_All_Hints(BTV_Hand);
    background_->stopAllActions();
    SimpleAudioEngine::getInstance()->stopEffect(rubSound_);
    BTV_STN->Show_All_Btn();
    busy_ = false;
    bottle_->setTag(1);
    inUse_->runAction(Sequence::create({
        MoveTo::create(0.3f, kPourPoint),
        RotateBy::create(0.2f, 45),
        CallFunc::create([this] { Pour_Shampoo(); }),
        DelayTime::create(2),
        CallFunc::create([this] { inUse_->setTexture("BTV_Use_Shmpoo_1.png"); }),
        RotateBy::create(0.2f, -45),
        CallFunc::create([this] { Shampoo_Poured(); }),
    }));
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
        drop->runAction(Sequence::create({DelayTime::create(i * 0.24f), CallFunc::create([] { Play("Drop_SFX.mp3"); }),
                                          Show::create(), MoveBy::create(0.2f, Vec2(0, -20)), RemoveSelf::create()}));
    }
    foam_->runAction(Sequence::create({DelayTime::create(0.2f), ScaleTo::create(1, 1)}));
}

void Bath_View::Shampoo_Poured()
{
    Reward(kHeadReward);
    Boy_Happy();
    Tool_End();
    scheduleOnce([this](float) { Tool_Entry_Exit(); }, 0.52f, "Tool_Entry_Exit");
}

// Step 1: the finger rubs the shampoo into bubbles around it, one per 0.1 s at most.
void Bath_View::Shampoorub_Action()
{
    if (Any_Running({progress_.bar})) return;
    const Rect box = inUse_->getBoundingBox();
    const Rect rub(box.getMidX() - kRubSide / 2, box.getMidY() - kRubSide / 2, kRubSide, kRubSide);
    if (!Lather_Bubble(shampooBubbles_, rub, 0.4f, 0.45f)) return;
    if (foam_->getOpacity() > 0) foam_->setOpacity(foam_->getOpacity() - 15);
    Advance_Bar(0.1f, kShampooPercent);
    if (++shampooCount_ == kShampooBubbles) {
        foam_->setTag(1);
        shampooCount_ = kShampooBubbles + 1;
        Step_Done(kHeadReward);
    }
}

// Step 2: the spray rinses the lathered shampoo bubbles.
void Bath_View::Shampoo_Shower_Action()
{
    if (Any_Running({progress_.bar})) return;
    if (!Rinse_Bubble(shampooBubbles_)) return;
    Advance_Bar(0.1f, kShampooPercent);
    if (--shampooCount_ == 1) {
        shampooCount_ = 0;
        shower_->setTag(2);
        Step_Done(kHeadReward);
    }
}

// Step 3: the soap makes bubbles on the body, one per 0.05 s at most.
void Bath_View::Soap_Action()
{
    if (Any_Running({progress_.bar})) return;
    const Rect box = inUse_->getBoundingBox();
    const Rect soapArea(box.getMidX() - 15, box.getMidY() - 15, 30, 30);
    if (!Lather_Bubble(soapBubbles_, soapArea, 0.2f, 0.35f)) return;
    if (!soapFoam_->isActive()) soapFoam_->resetSystem();
    Advance_Bar(0.05f, kSoapPercent);
    if (++soapCount_ == kSoapBubbles) {
        Start_Dripping();
        soapFoam_->stopSystem();
        soapCount_ = kSoapBubbles + 1;
        Step_Done(kBodyReward);
    }
}

// Step 4: the spray rinses the soap bubbles.
void Bath_View::Shower_Action()
{
    if (Any_Running({progress_.bar})) return;
    if (!Rinse_Bubble(soapBubbles_)) return;
    Advance_Bar(0.05f, kSoapPercent);
    if (--soapCount_ == 1) {
        soapCount_ = 0;
        Step_Done(kBodyReward);
    }
}

bool Bath_View::Lather_Bubble(const std::vector<Sprite*>& bubbles, const Rect& area, float low, float high)
{
    for (Sprite* bubble : bubbles) {
        if (bubble->getTag() != -1 || !bubble->getBoundingBox().intersectsRect(area)) continue;
        BTV_Hand->HideHand();
        Rub_Sound();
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

// A new rubbing sound starts only once the last one has had its 0.42 s.
void Bath_View::Rub_Sound()
{
    if (Any_Running({background_})) return;
    rubSound_ = SimpleAudioEngine::getInstance()->playEffect("soap_rubbing.mp3");
    background_->runAction(DelayTime::create(0.42f));
}

void Bath_View::Advance_Bar(float seconds, float percent)
{
    progress_.bar->runAction(ProgressTo::create(seconds, progress_.bar->getPercentage() + percent));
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

void Bath_View::Step_Done(Vec2 particlePoint)
{
    Hide_All_Hints(BTV_Hand);
    background_->stopAllActions();
    SimpleAudioEngine::getInstance()->stopEffect(rubSound_);
    BTV_STN->Show_All_Btn();
    busy_ = false;
    Progress_Entry_Exit();
    Tool_End();
    Boy_Happy();
    Reward(particlePoint);
    scheduleOnce([this](float) { Tool_Entry_Exit(); }, 0.52f, "Tool_Entry_Exit");
}

// The boy's "Bath_Happy", then once more with a laugh.
void Bath_View::Boy_Happy()
{
    boy_->clearTracks();
    boy_->setAnimation(0, "Bath_Happy", false);
    scheduleOnce([this](float) { Play_Happy_Animation(); }, boy_->getAnimationDuration("Bath_Happy"),
                 "Play_Happy_Animation");
}

// The appreciation voice at most once in 10 s; the particle every time.
void Bath_View::Reward(Vec2 point)
{
    if (!Any_Running({coolDown_})) {
        Appriciation();
        coolDown_->runAction(DelayTime::create(10));
    }
    Particle(this, point, 0.1f, false, 2);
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
