/*
 * Plays tutorial hints as action sequences on four sprites that init creates once. A hint stops
 * its sprite's old actions, sets the pose, waits the delay and then repeats its motion; hidden
 * sprites wait at kParked. The hand and rings are hidden by opacity but the arrow by its visible
 * flag, so each must be hidden the way its hint shows it.
 */
#include "game/furniture/Hand_Indication.h"

#include <cmath>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/media/sprite.h"
#include "game/app/Globals.h"

using namespace tf;

namespace {

const Vec2 kParked{10000, 10000};

// The loops end with the sprite transparent and parked (never reached with repeats -1).
FiniteTimeAction* commonEnd()
{
    return Sequence::create({FadeTo::create(0, 0), Place::create(kParked)});
}

// A count of -1 converts to the largest unsigned value, 4294967295 where unsigned has 32 bits, so
// the loop is counted but outlasts any session.
unsigned times(int repeats) { return static_cast<unsigned>(repeats); }

void park(Sprite* sprite)
{
    // A Hide call may come before init has made the sprites, while the pointers are still null.
    if (!sprite) return;
    sprite->stopAllActions();
    sprite->setOpacity(0);
    sprite->setPosition(kParked);
}

} // namespace

Hand_Indication* Hand_Indication::create() { return tf::createInitialized<Hand_Indication>(); }

Hand_Indication::~Hand_Indication()
{
    // A newer overlay may already be stored in the same global, and its pointer must survive the
    // end of this one.
    if (slot_ && *slot_ == this) *slot_ = nullptr;
}

bool Hand_Indication::init()
{
    if (!Layer::init()) return false;
    hand_ = Sprite::create("Hand_indication.png");
    hand_->setScale(0);
    hand_->setOpacity(0);
    hand_->setPosition(kParked);
    addChild(hand_);

    ring1_ = Sprite::create("Round_Indication.png");
    ring1_->setScale(Item_Scale);
    ring1_->setOpacity(0);
    ring1_->setPosition(kParked);
    addChild(ring1_);

    ring2_ = Sprite::create("Round_Indication.png");
    ring2_->setScale(0);
    ring2_->setOpacity(0);
    ring2_->setPosition(kParked);
    addChild(ring2_);

    arrow_ = Sprite::create("Arrow_Indication.png");
    arrow_->setScale(1.0f);
    arrow_->setVisible(false);
    arrow_->setAnchorPoint({0.5f, 0});
    arrow_->setPosition(kParked);
    addChild(arrow_);
    return true;
}

Vec2 Hand_Indication::Fingertip_Offset(int rotation, float scale) const
{
    // Half the picture's height up, turned clockwise with the hand.
    const float reach = hand_->getContentSize().height * scale / 2;
    // Sine gives x and cosine y because the angle runs clockwise from straight up: with a height
    // of 200 and scale 0.5 the reach is 50, so rotation 0 gives (0, 50) and 90 gives about (50,
    // 0).
    const float radians = static_cast<float>(rotation) * 3.14159265f / 180;
    return {reach * std::sin(radians), reach * std::cos(radians)};
}

void Hand_Indication::Start_Hand(int rotation, float scale)
{
    park(hand_);
    hand_->setRotation(static_cast<float>(rotation));
    hand_->setScale(scale);
}

void Hand_Indication::OneWayMove(Vec2 from, Vec2 to, int rotation, float delay, float scale, int repeats)
{
    Start_Hand(rotation, scale);
    hand_->setPosition(from);
    // One pass takes 6.5 seconds: 1 gliding, 0.5 fading and 5 waiting. The hand goes back to the
    // start while transparent, so the jump is not seen.
    hand_->runAction(Sequence::create(
        {DelayTime::create(delay), Place::create(from),
         Repeat::create(Sequence::create({FadeTo::create(0, 255), MoveTo::create(1.0f, to), FadeTo::create(0.5f, 0),
                                          Place::create(from), DelayTime::create(5.0f)}),
                        times(repeats)),
         commonEnd()}));
}

void Hand_Indication::FourMove(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4, int rotation, float delay, float scale, int repeats)
{
    Start_Hand(rotation, scale);
    hand_->runAction(Sequence::create(
        {DelayTime::create(delay), Place::create(p1),
         Repeat::create(Sequence::create({FadeTo::create(0, 255), MoveTo::create(0.1f, p1), MoveTo::create(0.8f, p2),
                                          MoveTo::create(0.8f, p3), MoveTo::create(0.8f, p4), FadeTo::create(0.8f, 0),
                                          Place::create(p1)}),
                        times(repeats)),
         commonEnd()}));
}

void Hand_Indication::TowWayMove(Vec2 a, Vec2 b, int rotation, float delay, float scale, int repeats)
{
    Start_Hand(rotation, scale);
    hand_->setPosition(a);
    hand_->runAction(Sequence::create(
        {DelayTime::create(delay), FadeTo::create(0, 255),
         Repeat::create(Sequence::create({MoveTo::create(1.0f, b), MoveTo::create(1.0f, a)}), times(repeats)),
         commonEnd()}));
}

void Hand_Indication::TapEffect(Vec2 point, float delay, float scale, int repeats, int rotation)
{
    Start_Hand(rotation, scale);
    // The press shrinks the hand by a fixed 0.1, not by a share: scale 1 goes to 0.9, scale 0.5 to
    // 0.4.
    float pressed = static_cast<float>(static_cast<double>(scale) - 0.1);
    // This sequence has no commonEnd: after a finite count the hand stays opaque at the point
    // until HideHand or another hand hint.
    hand_->runAction(Sequence::create(
        {DelayTime::create(delay), Place::create(point), FadeTo::create(0, 255),
         Repeat::create(Sequence::create({ScaleTo::create(0.3f, pressed, pressed), ScaleTo::create(0.3f, scale, scale)}),
                        times(repeats))}));
}

void Hand_Indication::Round1Indi1(Vec2 point, float delay, float scale, int repeats)
{
    park(ring1_);
    ring1_->setPosition(point);
    ring1_->setScale(scale);
    ring1_->runAction(Sequence::create(
        {DelayTime::create(delay), FadeTo::create(0.1f, 255),
         Repeat::create(Sequence::create({ScaleTo::create(0.4f, scale - 0.1f), ScaleTo::create(0.4f, scale)}),
                        times(repeats)),
         commonEnd()}));
}

void Hand_Indication::Arrow1Indi(Vec2 point, float delay, float scale, float rotation, int repeats, bool slide)
{
    arrow_->stopAllActions();
    arrow_->setScale(scale);
    arrow_->setPosition(point);
    arrow_->setRotation(rotation);
    // Both variants last 0.4 seconds and end where they began, so the arrow does not drift however
    // often they repeat.
    FiniteTimeAction* bounce = slide ? static_cast<FiniteTimeAction*>(
                                           Sequence::create({MoveBy::create(0.2f, {10, 0}), MoveBy::create(0.2f, {-10, 0})}))
                                     : JumpBy::create(0.4f, {0, 0}, 10, 1);
    arrow_->runAction(Sequence::create({DelayTime::create(delay), Show::create(), Repeat::create(bounce, times(repeats)),
                                        Hide::create(), Place::create(kParked)}));
}

void Hand_Indication::HideHand() { park(hand_); }
void Hand_Indication::HideRound1() { park(ring1_); }
void Hand_Indication::HideRound2() { park(ring2_); }

void Hand_Indication::HideArrow1()
{
    if (!arrow_) return;
    arrow_->stopAllActions();
    // The visible flag is used instead of park because Arrow1Indi brings the arrow back with Show
    // and does not restore opacity.
    arrow_->setVisible(false);
    arrow_->setPosition(kParked);
}
