/*
 * Turns angles and points relative to the bow into touches, and finds the bow, arrows and balloons
 * by picture name in the running scene. A shot is a press, six pulls and a release, and Reload
 * must follow before the next one, since it waits for the bow and both arrows to come to rest.
 * Placing a balloon on a line of flight takes a first shot to record the path, then parked
 * balloons put on its points.
 */
#include "tests/balloon/balloon_fixture.h"

#include <cmath>

#include "engine/query/scene_query.h"
#include "engine/media/sprite.h"
#include "game/app/Globals.h"
#include "game/levels/balloon/Balloon_Popup.h"

using namespace tf;

namespace {

// Searching backwards from position 0 can match only at the very start, so a prefix further inside
// the text does not count.
bool Starts_With(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

Sprite* Child_Picture(Node* parent, const std::string& picture)
{
    for (Node* child : parent->getChildren())
        if (query::pictureOf(child) == picture) return static_cast<Sprite*>(child);
    return nullptr;
}

} // namespace

void BalloonLevel::Open_Game(uint64_t seed)
{
    Open(seed);
    Run_First_Scene();
}

void BalloonLevel::Start_Game()
{
    host->runSeconds(2.5);
    host->tap({900, 100});
    host->runSeconds(3.2);
    ASSERT_FALSE(Introduction);
    Reload();
}

Balloon_Popup* BalloonLevel::scene() const
{
    return static_cast<Balloon_Popup*>(query::firstByClass(query::visibleScene(), "Balloon_Popup"));
}

Sprite* BalloonLevel::bow() const
{
    for (Node* child : scene()->getChildren())
        if (Starts_With(query::pictureOf(child), "Balloon_bow_")) return static_cast<Sprite*>(child);
    return nullptr;
}

// Both arrows share one picture; the parent tells them apart, the nocked one being a child of the
// bow and the flying one a child of the scene.
Sprite* BalloonLevel::nockedArrow() const { return Child_Picture(bow(), "Balloon_Arrow.png"); }

Sprite* BalloonLevel::flyingArrow() const { return Child_Picture(scene(), "Balloon_Arrow.png"); }

std::vector<Sprite*> BalloonLevel::balloons() const
{
    std::vector<Sprite*> found;
    for (Node* child : scene()->getChildren())
        if (Starts_With(query::pictureOf(child), "Balloon_balloon_")) found.push_back(static_cast<Sprite*>(child));
    return found;
}

std::string BalloonLevel::counter(const char* name) const
{
    for (const std::string& text : query::texts(scene()))
        if (Starts_With(text, name)) return text;
    return "";
}

namespace {
Vec2 From_Bow(Node* bow, Vec2 offset) { return bow->getParent()->convertToWorldSpace(bow->getPosition() + offset); }
} // namespace

void BalloonLevel::Down(Vec2 fromBow) { Press(From_Bow(bow(), fromBow)); }

void BalloonLevel::Move(Vec2 fromBow) { Move_To(From_Bow(bow(), fromBow)); }

void BalloonLevel::Up(Vec2 fromBow) { Lift(From_Bow(bow(), fromBow)); }

namespace {
Vec2 Direction_Of(float degrees)
{
    const double radians = degrees * 3.14159265358979323846 / 180.0;
    return {static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))};
}
} // namespace

void BalloonLevel::Draw(float degrees)
{
    Down(Direction_Of(degrees) * 200);
    // The finger goes from 200 to 260 units out in steps of 10. Even at 45 degrees a step moves
    // about 7 units on each axis, enough to count as a drawing step.
    for (int k = 1; k <= 6; ++k) Move(Direction_Of(degrees) * (200.0f + 10.0f * k));
}

void BalloonLevel::Shoot(float degrees)
{
    Draw(degrees);
    // Released where the last pull ended, so lifting adds no movement.
    Up(Direction_Of(degrees) * 260);
}

void BalloonLevel::Play(const autoplay::Balloon_Drag& drag)
{
    Press(drag.down);
    for (Vec2 point : drag.moves) Move_To(point);
    Lift(drag.up);
}

void BalloonLevel::Reload()
{
    for (int frame = 0; frame < 600; ++frame) {
        if (!query::runsAction(nockedArrow()) && !query::runsAction(flyingArrow()) && !query::runsAction(bow()))
            return;
        host->runFrames(1);
    }
    FAIL() << "the bow never got ready";
}

void BalloonLevel::Park_Balloons()
{
    for (Sprite* balloon : balloons()) {
        // A running rise would carry the balloon away from wherever it is put next.
        balloon->stopAllActions();
        balloon->setPosition(3000, 3000);
    }
}

void BalloonLevel::Put_Balloon(Sprite* balloon, Vec2 hitBoxCentre)
{
    balloon->setRotation(0);
    balloon->setVisible(true);
    // Makes a burst balloon whole again, so the same one can be hit by a later shot.
    balloon->setOpacity(255);
    // The hit box starts at the balloon's left edge and 20 units below its middle, 197 by 130.
    const float halfWidth = balloon->getContentSize().width * balloon->getScaleX() / 2;
    // Solves for the position from the box centre: the box's middle is 98.5 right of the left
    // edge, and -20 + 65 = 45 above the balloon's middle.
    balloon->setPosition(hitBoxCentre.x - 98.5f + halfWidth, hitBoxCentre.y - 45);
}

std::vector<Vec2> BalloonLevel::Tip_Path(float degrees)
{
    Shoot(degrees);
    std::vector<Vec2> path;
    Sprite* arrow = flyingArrow();
    Node* tip = arrow->getChildren().front();
    while (query::runsAction(arrow)) {
        host->runFrames(1);
        // The flight can end within the frame just run; the arrow's place then is no longer part
        // of the path, so it is checked again before recording.
        if (query::runsAction(arrow))
            path.push_back(scene()->convertToNodeSpace(arrow->convertToWorldSpace(tip->getPosition())));
    }
    Reload();
    return path;
}
