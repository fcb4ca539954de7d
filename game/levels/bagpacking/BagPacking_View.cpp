#include "game/levels/bagpacking/BagPacking_View.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/media/skeleton_animation.h"
#include "engine/media/sprite.h"
#include "game/app/Effects.h"
#include "game/app/Globals.h"
#include "game/bridge/BridgeClass.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Setting_Panel.h"
#include "game/kit/Story_Reprise.h"

using namespace tf;

Setting_Panel* BGPKV_STN = nullptr;
Hand_Indication* BGPKV_Hand = nullptr;
Thought_popup* BGPKV_THINK = nullptr;

namespace {

constexpr const char* kThumb = "BGPK_Shop_Thumb_%d.png";
constexpr const char* kInHand = "BGPK_Shop_Use_%d.png";

// Where thing n lies, at index n - 1.
constexpr Vec2 kThingHomes[BagPacking_View::kThings] = {
    {328.21f, 35.84f},  {490.35f, 32.43f},  {236.05f, 199.68f}, {156.69f, 245.76f}, {257.39f, 291.84f},
    {476.69f, 207.36f}, {583.36f, 188.59f}, {572.27f, 138.24f}, {513.39f, 521.39f}, {583.36f, 532.48f},
    {647.36f, 519.68f}, {505.71f, 458.24f}, {582.51f, 457.39f}, {651.63f, 439.47f}, {502.29f, 379.74f},
    {576.53f, 365.23f}, {655.89f, 368.64f}, {503.15f, 289.28f}, {576.53f, 300.37f}, {651.63f, 301.23f},
    {730.94f, 310.51f}, {865.82f, 344.75f},
};

// The bag's mouth: a thing dropped over it goes in.
const Rect kBagMouth{758, 200, 100, 65};
constexpr Vec2 kBagStart{850, -860};
// The drag hint ends where the hand's fingertip is over the mouth: a thing let go there, held
// above the finger, meets it.
constexpr Vec2 kHintEnd{850, 240};

// The walk in and the bag's rise; the first wish follows.
constexpr float kWalkIn = 4.7f;
constexpr float kBagRiseDelay = 4;
constexpr float kFirstWish = 5.1f;
// From one packing to the next wish, and to the check that all are packed.
constexpr float kNextWish = 1.1f;
constexpr float kDoneCheck = 1;

ActionInterval* Ease_Move(float seconds, Vec2 by)
{
    return EaseIn::create(MoveBy::create(seconds, by), 1);
}

} // namespace

Scene* BagPacking_View::createScene()
{
    return Create_Scene<BagPacking_View>();
}

bool BagPacking_View::init()
{
    if (!Scene_Frame::init()) return false;
    Selected_Level = 5;
    Direction = 1;
    SUB_VIEW_BANNER = true;
    Create_Hud_Trio(&BGPKV_THINK, &BGPKV_Hand, &BGPKV_STN);
    Build_Room();
    Register_Touch();
    Apply_Screen_Fit(BGPKV_STN);
    generateRandom(kThings);
    // The thought popup opens by itself and, closing, calls Story_Entrance.
    return true;
}

void BagPacking_View::Build_Room()
{
    background_ = Sprite::create("BGPK_Bg.png");
    background_->setPosition(568, 320);
    addChild(background_, 0);

    for (int n = 1; n <= kThings; ++n) {
        const std::string picture = formatString(kThumb, n);
        auto* thing = Sprite::create(picture);
        thing->setName(picture);
        thing->setScale(0.6f);
        thing->setPosition(kThingHomes[n - 1]);
        thing->setTag(-1);
        addChild(thing, 0);
        things_.push_back(thing);
    }

    sideBoy_ = SkeletonAnimation::createWithJsonFile("Boy_Side.json", "Boy_Side.atlas", 1);
    sideBoy_->setScaleX(-(Item_Scale - 0.35f));
    sideBoy_->setScaleY(Item_Scale - 0.35f);
    sideBoy_->setPosition(2045, -50);
    sideBoy_->setAnimation(0, "Walking_Happy", true);
    addChild(sideBoy_, 0);

    frontBoy_ = SkeletonAnimation::createWithJsonFile("Boy_Front.json", "Boy_Front.atlas", 1);
    frontBoy_->setScale(Item_Scale - 0.3f);
    frontBoy_->setPosition(1045, -50);
    frontBoy_->setVisible(false);
    Show_Default_Outfit(frontBoy_);
    frontBoy_->setAnimation(0, "Happy", true);
    addChild(frontBoy_, 0);

    inHand_ = Create_In_Use_Sprite();
    drag_.Set_Up(inHand_, &BGPKV_Hand, &BGPKV_STN, 0.2f, {0, 30});

    bag_ = Sprite::create("BGPK_BagBack.png");
    bag_->setScale(0.6f);
    bag_->setPosition(kBagStart);
    addChild(bag_, 0);
    const Vec2 bagCentre(bag_->getContentSize().width / 2, bag_->getContentSize().height / 2);
    auto* bagFront = Sprite::create("BGPK_BagUp.png");
    bagFront->setPosition(bagCentre);
    bag_->addChild(bagFront, 1);
    bagClosed_ = Sprite::create("BGPK_BagClose.png");
    bagClosed_->setPosition(bagCentre);
    bag_->addChild(bagClosed_, 1);

    bubble_ = Sprite::create("SHV_Think_Popup.png");
    bubble_->setAnchorPoint(Vec2(0.9f, 0));
    bubble_->setPosition(1050, 400);
    addChild(bubble_, 0);
    wish_ = Sprite::create();
    wish_->setPosition(207, 175);
    bubble_->addChild(wish_);
}

void BagPacking_View::generateRandom(int count)
{
    order_ = Random_Order(count);
    wishes_.Set_Up(bubble_, wish_, order_, {kThumb, Item_Scale - 0.2f, [](int) { return 1.4f; }});
}

void BagPacking_View::Enter_Effect()
{
    BridgeClass::Show_Top_Banner_Ad();
    walkSound_ = SimpleAudioEngine::getInstance()->playEffect("Ch_Walk.mp3");
    sideBoy_->runAction(Sequence::create({Ease_Move(kWalkIn, Vec2(-1000, 0)), CallFunc::create([this] {
                                              SimpleAudioEngine::getInstance()->stopEffect(walkSound_);
                                          }),
                                          Hide::create()}));
    frontBoy_->runAction(Sequence::create({DelayTime::create(kWalkIn), Show::create()}));
    bag_->runAction(Sequence::create({DelayTime::create(kBagRiseDelay), Ease_Move(1, Vec2(0, 1000))}));
    scheduleOnce([this](float) { Thinking_Popup_Open_Close(); }, kFirstWish, "Thinking_Popup_Open_Close");
}

void BagPacking_View::Thinking_Popup_Open_Close()
{
    if (wishes_.isOpen()) {
        wishes_.Close();
        return;
    }
    wishes_.Open();
    Drag_Hint();
}

void BagPacking_View::Drag_Hint()
{
    BGPKV_Hand->HideHand();
    const int wanted = wishes_.wanted();
    if (wanted == 0) return;
    BGPKV_Hand->OneWayMove(kThingHomes[wanted - 1] + Vec2(50, 50), kHintEnd, -130, 0.3f, 0.5f, -1);
}

// Any thing not yet packed can be picked up, the wished one or not; one at a
// time, and none once the bag is full.
bool BagPacking_View::onTouchBegan(Touch* touch, Event*)
{
    if (PopupOpen || Introduction || drag_.busy() || Any_Running({inHand_})) return true;
    if (packed_ >= TOTAL_SHOP_ITEM) return true;
    const Vec2 point = Touch_Point(touch);
    const int n = Thing_At(point);
    if (n == 0) return true;
    bagClosed_->setVisible(false);
    dragged_ = n;
    finger_ = touch->getId();
    drag_.Pick(things_[static_cast<std::size_t>(n - 1)], formatString(kInHand, n), point);
    return true;
}

// Some things lie over each other's corners: of those under the finger, the one whose middle is
// nearest is the one the child is touching.
int BagPacking_View::Thing_At(Vec2 point) const
{
    int nearest = 0;
    float best = 0;
    for (int n = 1; n <= kThings; ++n) {
        const Sprite* thing = things_[static_cast<std::size_t>(n - 1)];
        if (thing->getTag() != -1 || Any_Running({thing}) || !thing->getBoundingBox().containsPoint(point)) continue;
        const float distance = point.distance(thing->getPosition());
        if (nearest == 0 || distance < best) {
            nearest = n;
            best = distance;
        }
    }
    return nearest;
}

// Only the finger that holds the thing moves it or lets it go.
void BagPacking_View::onTouchMoved(Touch* touch, Event*)
{
    if (touch->getId() == finger_) drag_.Move(Touch_Point(touch));
}

void BagPacking_View::onTouchEnded(Touch* touch, Event*)
{
    Sprite* thing = drag_.thing();
    if (!thing || touch->getId() != finger_) return;
    if (!drag_.Drop(kBagMouth, wishes_.wants(thing->getName()), "Tool_Exit.mp3")) {
        // The hint points at the wished thing, so it comes back only while a wish is asked.
        if (wishes_.isOpen()) Drag_Hint();
        return;
    }
    thing->setTag(1);
    ++packed_;
    Trolly_Gifts_Create();
    wishes_.Close();
    if (packed_ < TOTAL_SHOP_ITEM)
        scheduleOnce([this](float) { Thinking_Popup_Open_Close(); }, kNextWish, "Thinking_Popup_Open_Close");
}

void BagPacking_View::Trolly_Gifts_Create()
{
    SimpleAudioEngine::getInstance()->playEffect("Tool_Exit.mp3");
    const Vec2 bagCentre(bag_->getContentSize().width / 2, bag_->getContentSize().height / 2);
    auto* packed = Sprite::create(formatString(kThumb, dragged_));
    packed->setPosition(bagCentre + Vec2(-100, 200));
    bag_->addChild(packed, 0);
    const int turn = randomInt(300, 360);
    const int x = randomInt(150, 325);
    packed->runAction(Spawn::create({RotateBy::create(0.3f, static_cast<float>(turn)),
                                     MoveTo::create(0.3f, Vec2(static_cast<float>(x), 300))}));
    bag_->runAction(Sequence::create(
        {DelayTime::create(0.2f), MoveBy::create(0.1f, Vec2(0, -15)), MoveBy::create(0.1f, Vec2(0, 15))}));
    Appriciation();
    Particle(bag_, bagCentre + Vec2(-50, 150), 0.2f, false, 2);
    unschedule("View_Done");
    scheduleOnce([this](float) { View_Done(); }, kDoneCheck, "View_Done");
}

// The bag closes and drops away, the boy turns and walks out, tells the
// story's next text, and the level is complete.
void BagPacking_View::View_Done()
{
    if (packed_ < TOTAL_SHOP_ITEM) return;
    BGPKV_STN->Hide_All_Btn();
    BGPKV_STN->Icon_Hide();
    bagClosed_->setVisible(true);
    bag_->runAction(Ease_Move(1, Vec2(0, -1000)));
    frontBoy_->runAction(Sequence::create({DelayTime::create(1), Hide::create()}));
    sideBoy_->setScale(Item_Scale - 0.35f);
    sideBoy_->runAction(Sequence::create({
        DelayTime::create(1),
        Show::create(),
        Ease_Move(4, Vec2(1000, 0)),
        CallFunc::create([this] {
            BridgeClass::Hide_Banner_Box_Ad();
            runAction(Story_Reprise(BGPKV_THINK));
        }),
        DelayTime::create(3.5f),
        CallFunc::create([this] { Finish_Level(BGPKV_STN, {0, 1}); }),
    }));
}
