/*
 * Moves the street picture while the car's own position stays put, so the car seems to drive until
 * the street runs out. On each call Scroll serves a stop, moves the street or starts the car's
 * exit, and the halted flag blocks all three. Open_Door and Board are static and touch none of
 * that state, so halting and resuming around them is left to the caller.
 */
#include "game/kit/Street_Drive.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/media/skeleton_animation.h"
#include "engine/media/sprite.h"
#include "game/app/Effects.h"

using namespace tf;

namespace {
constexpr Vec2 kCarSide{243, 203};
constexpr Vec2 kCarDoor{221, 112};
constexpr float kFigureScale = 0.08f;
} // namespace

void Street_Drive::Set_Up(Node* street, Node* car, std::vector<Node*> wheels, std::vector<Stop> stops, float endX,
                          std::function<void()> ended)
{
    street_ = street;
    car_ = car;
    wheels_ = std::move(wheels);
    stops_ = std::move(stops);
    endX_ = endX;
    ended_ = std::move(ended);
}

void Street_Drive::Turn_Wheels()
{
    for (Node* wheel : wheels_) wheel->runAction(RepeatForever::create(RotateBy::create(1.5f, 360)));
}

void Street_Drive::Stop_Wheels()
{
    for (Node* wheel : wheels_) wheel->stopAllActions();
}

// Only one sound id is kept, so Engine_Off must come before the next start, or the first loop can
// no longer be stopped.
void Street_Drive::Engine_On()
{
    driveSound_ = SimpleAudioEngine::getInstance()->playEffect("CarDrivingSFX.mp3", true);
    Turn_Wheels();
}

void Street_Drive::Engine_Off()
{
    SimpleAudioEngine::getInstance()->stopEffect(driveSound_);
    Stop_Wheels();
}

void Street_Drive::Scroll()
{
    if (halted_ || !street_) return;
    const Vec2 at = street_->getPosition();
    for (Stop& stop : stops_) {
        if (stop.passed || at.x > stop.x) continue;
        // Marked before the callback, so it fires once. The return skips this frame's move, and a
        // callback that halts holds the street here. With a stop at 1000, a street at 1006 moves
        // to 994 and the callback runs on the next call.
        stop.passed = true;
        if (stop.reached) stop.reached();
        return;
    }
    if (at.x > endX_) {
        street_->setPosition(at.x - kSpeed, at.y);
        return;
    }
    // This flag alone keeps the exit from starting again on the next frame.
    halted_ = true;
    car_->runAction(Sequence::create({MoveBy::create(5, {1500, 0}), CallFunc::create(ended_ ? ended_ : [] {})}));
}

bool Street_Drive::Open_Door(Node* scene, Sprite* door, Vec2 carPoint)
{
    if (door->getTag() != -1 || !door->getBoundingBox().containsPoint(carPoint)) return false;
    door->setTag(1);
    door->setVisible(true);
    Appriciation();
    Particle(scene, kCarSide, 0.1f, false, 2);
    return true;
}

void Street_Drive::Board(SkeletonAnimation* side, Vec2 from, const char* idle, unsigned walkSound, Sprite* door,
                         std::function<void()> inside)
{
    side->setPosition(from);
    side->setScaleX(-kFigureScale);
    side->runAction(Sequence::create({
        DelayTime::create(2),
        Show::create(),
        MoveTo::create(3, kCarDoor),
        CallFunc::create([side, idle, walkSound] {
            SimpleAudioEngine::getInstance()->stopEffect(walkSound);
            side->setScaleX(kFigureScale);
            // Clearing the tracks leaves the bones where the walk put them, so the setup pose is
            // restored before the idle clip starts.
            side->clearTracks();
            side->setToSetupPose();
            side->setAnimation(0, idle, true);
        }),
        DelayTime::create(0.2f),
        CallFunc::create([side, door, inside] {
            door->setVisible(false);
            side->setVisible(false);
            Appriciation();
            Particle(side->getParent(), kCarSide, 0.1f, false, 2);
            if (inside) inside();
        }),
    }));
}
