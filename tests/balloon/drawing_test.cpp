// The start of the level, drawing the bow and aiming it.
#include <cmath>

#include "engine/query/scene_query.h"
#include "engine/media/sprite.h"
#include "game/app/Globals.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Thought_popup.h"
#include "game/levels/balloon/Balloon_Popup.h"
#include "tests/balloon/balloon_fixture.h"

using namespace tf;

TEST_F(BalloonLevel, FreshInstallTellsTheFirstStoryTextThenBringsTheBowIn)
{
    host->runSeconds(1.5);
    ASSERT_NE(Balloon_THINK, nullptr);
    EXPECT_EQ(Balloon_THINK->currentText(), "Let\u2019s play \n some Fun Games");
    EXPECT_EQ(Text_Sequence[10], 1);
    EXPECT_TRUE(Introduction);
    // The bow waits 1000 units above its shooting height of 228 while the story shows.
    EXPECT_EQ(bow()->getPositionY(), 1228);

    Start_Game();
    EXPECT_FLOAT_EQ(bow()->getPositionY(), 228);
    EXPECT_EQ(nockedArrow()->getPosition(), Vec2(491, 291));
    EXPECT_EQ(counter("Arrow:"), "Arrow:25");
    EXPECT_EQ(counter("Target:"), "Target:20");
    EXPECT_EQ(counter("Score:"), "Score:0");
    // The pulling hint shows until the first touch.
    EXPECT_TRUE(query::effectivelyVisible(Balloon_Hand->hand()));
    Down({200, 0});
    EXPECT_FALSE(query::effectivelyVisible(Balloon_Hand->hand()));
    // The balloons set off one by one, half a second apart.
    host->runSeconds(6.5);
    // Thirteen starts half a second apart span twelve gaps, 6 seconds, so 6.5 seconds are enough
    // to see them all rising.
    int rising = 0;
    for (Sprite* balloon : balloons()) rising += balloon->isVisible() && query::runsAction(balloon);
    EXPECT_EQ(rising, 13);
}

TEST_F(BalloonLevel, TouchesWaitForTheStoryAndTheBow)
{
    host->runSeconds(1.5);
    // A full draw and release while the story is still up must leave the bow at its first picture
    // and make no sound.
    Shoot(0);
    EXPECT_EQ(query::pictureOf(bow()), "Balloon_bow_1.png");
    EXPECT_EQ(Effects("ArrowSwoosh.mp3"), 0u);
}

TEST_F(BalloonLevel, ATapOrSmallMovesNeitherDrawNorShoot)
{
    Start_Game();
    host->tap(bow()->getPosition() + Vec2(200, 0));
    host->runSeconds(1.2);
    EXPECT_EQ(Effects("ArrowSwoosh.mp3"), 0u);
    EXPECT_EQ(counter("Arrow:"), "Arrow:25");
    EXPECT_FALSE(flyingArrow()->isVisible());

    // Every move is measured from the last drawing step (or the touch-down).
    struct Case {
        Vec2 move;
        int stage;
    };
    // Each axis counts on its own, and 5 is enough: (4, 4) is about 5.7 units long yet draws
    // nothing, while (5, 0) does.
    const Case cases[] = {{{4, 4}, 1}, {{-4.9f, 4.9f}, 1}, {{5, 0}, 2}, {{0, -5}, 2}, {{-5, 5}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "move " << c.move.x << ", " << c.move.y);
        Down({200, 0});
        Move(Vec2(200, 0) + c.move);
        EXPECT_EQ(query::pictureOf(bow()), "Balloon_bow_" + std::to_string(c.stage) + ".png");
        Up(Vec2(200, 0) + c.move);
        Reload();
    }
    // Only the drawn bows shot.
    EXPECT_EQ(Effects("ArrowSwoosh.mp3"), 3u);
    // 25 arrows less the three cases that reached stage 2; the two undrawn releases cost none.
    EXPECT_EQ(counter("Arrow:"), "Arrow:22");
}

TEST_F(BalloonLevel, SixStepsDrawTheBowFullyAndItKeepsTurning)
{
    Start_Game();
    Down({200, 0});
    // Ten moves but only six stages to gain: the picture stops at 7, and the arrow has slid back 6
    // * 45 = 270 units, to x 221.
    for (int k = 1; k <= 10; ++k) Move({200.0f + 10 * k, 0});
    EXPECT_EQ(query::pictureOf(bow()), "Balloon_bow_7.png");
    EXPECT_FLOAT_EQ(nockedArrow()->getPositionX(), 491 - 6 * 45);
    // Ten steps in ten frames: one drawing sound, the next only after 0.5 s.
    EXPECT_EQ(Effects("Arrow_Drag.mp3"), 1u);

    // With the bow fully drawn, a further move only turns it; the picture and the arrow's place on
    // the bow stay as they were.
    Move({200, 200});
    EXPECT_NEAR(bow()->getRotation(), -45, 1e-3);
    EXPECT_EQ(query::pictureOf(bow()), "Balloon_bow_7.png");
    EXPECT_FLOAT_EQ(nockedArrow()->getPositionX(), 491 - 6 * 45);

    Up({200, 200});
    // The bow still looks drawn right after the release and springs back within the next three
    // frames.
    EXPECT_EQ(query::pictureOf(bow()), "Balloon_bow_7.png");
    host->runFrames(3);
    EXPECT_EQ(query::pictureOf(bow()), "Balloon_bow_1.png");
    EXPECT_EQ(counter("Arrow:"), "Arrow:24");
    // The nocked arrow is back at its starting place but hidden, while the flying arrow carries
    // the bow's angle.
    EXPECT_EQ(nockedArrow()->getPosition(), Vec2(491, 291));
    EXPECT_FALSE(nockedArrow()->isVisible());
    EXPECT_TRUE(flyingArrow()->isVisible());
    EXPECT_NEAR(flyingArrow()->getRotation(), -45, 1e-3);
}

TEST_F(BalloonLevel, TheBowTurnsTowardsTheFingerWithinItsLimits)
{
    Start_Game();
    struct Case {
        Vec2 finger;
        float rotation;
    };
    // Rotation is the finger's angle with the sign turned, held between -54 and 40: (300, -100)
    // gives atan(1/3) = 18.43, and (300, -400) would give 53 but stops at 40. A finger behind the
    // bow goes to the upward limit, even when slightly below it.
    const Case cases[] = {
        {{300, 0}, 0},      {{300, 300}, -45}, {{300, -100}, 18.43f}, {{0, 300}, -54},
        {{-300, 10}, -54},  {{0, -200}, 40},   {{-300, -10}, -54},     {{300, -400}, 40},
    };
    // One touch stays down for all cases, so each turn starts from the angle the previous case
    // left.
    Down({200, 0});
    for (const Case& c : cases) {
        Move(c.finger);
        EXPECT_NEAR(bow()->getRotation(), c.rotation, 0.01f) << c.finger.x << ", " << c.finger.y;
    }
}
