/*
 * Feeds a Hint_Tracker made-up fingertip positions, one Observe() call for each frame, and checks
 * the shape it makes of them. The shape stays empty until a hint can be read whole: a drag when
 * the hand vanishes, jumps back to its start or has swung there and back, a tap when it stays in
 * one place. Each test has its own tracker, and the order of the calls is the whole input, so
 * hidden frames before a glide matter as much as the glide.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tools/autoplay/hint_tracker.h"

namespace tf::autoplay {
namespace {

Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The fingertip as the hand's glide shows it: seen at from, 60 frames to to, 30 frames fading there.
void Glide(Hint_Tracker& tracker, Vec2 from, Vec2 to)
{
    // The loop includes 60, so the end point itself is observed; with the 30 frames at rest the
    // hand is seen for 91 frames.
    for (int i = 0; i <= 60; ++i) tracker.Observe(true, Lerp(from, to, i / 60.0f), {});
    for (int i = 0; i < 30; ++i) tracker.Observe(true, to, {});
}
void Hidden(Hint_Tracker& tracker, int frames)
{
    // The position given while hidden is far off any screen, so a tracker that used it would spoil
    // the shape.
    for (int i = 0; i < frames; ++i) tracker.Observe(false, {10000, 10000}, {});
}

TEST(HintTracker, AGlideThatAppearsAndVanishesIsADragFromItsStartToItsEnd)
{
    Hint_Tracker tracker;
    Hidden(tracker, 5);
    Glide(tracker, {100, 100}, {400, 300});
    // The hand resting at the end is not enough; the drag is known only at the first hidden frame.
    EXPECT_FALSE(tracker.shape());
    Hidden(tracker, 1);
    ASSERT_TRUE(tracker.shape());
    EXPECT_FALSE(tracker.shape()->isTap);
    EXPECT_LT(Distance(tracker.shape()->start(), {100, 100}), 1.0f);
    EXPECT_LT(Distance(tracker.shape()->end(), {400, 300}), 1.0f);
}

TEST(HintTracker, AGlideFirstSeenHalfWayIsNotTrustedButTheNextOneIs)
{
    Hint_Tracker tracker;
    // The first position seen is (250, 200), half way along, with no hidden frame before it, so
    // the true start is unknown.
    for (int i = 30; i <= 60; ++i) tracker.Observe(true, Lerp({100, 100}, {400, 300}, i / 60.0f), {});
    Hidden(tracker, 100);
    EXPECT_FALSE(tracker.shape());
    Glide(tracker, {100, 100}, {400, 300});
    Hidden(tracker, 1);
    ASSERT_TRUE(tracker.shape());
    EXPECT_LT(Distance(tracker.shape()->start(), {100, 100}), 1.0f);
}

TEST(HintTracker, AHandPulsingInOnePlaceIsATap)
{
    Hint_Tracker tracker;
    // The hand moves at most 6 units either way, within the 7 allowed below, and the tap must be
    // known while it is still visible.
    for (int i = 0; i < 45; ++i) tracker.Observe(true, {600.0f, 250.0f + 6.0f * std::sin(i * 0.3f)}, {});
    ASSERT_TRUE(tracker.shape());
    EXPECT_TRUE(tracker.shape()->isTap);
    EXPECT_LT(Distance(tracker.shape()->start(), {600, 250}), 7.0f);
}

TEST(HintTracker, APathThatJumpsBackToItsStartEndsAtTheJump)
{
    const Vec2 p[4] = {{200, 200}, {500, 200}, {500, 450}, {200, 450}};
    Hint_Tracker tracker;
    Hidden(tracker, 3);
    for (int leg = 0; leg < 3; ++leg) {
        // Each leg stops one step short of its corner and the next leg begins on it, so no corner
        // is observed twice in a row.
        for (int i = 0; i < 48; ++i) tracker.Observe(true, Lerp(p[leg], p[leg + 1], i / 48.0f), {});
    }
    for (int i = 0; i < 48; ++i) tracker.Observe(true, p[3], {});
    // 48 frames of rest at the last corner do not turn the path into a tap; only the jump back to
    // the start ends it.
    EXPECT_FALSE(tracker.shape());
    tracker.Observe(true, p[0], {});
    ASSERT_TRUE(tracker.shape());
    EXPECT_FALSE(tracker.shape()->isTap);
    EXPECT_LT(Distance(tracker.shape()->end(), p[3]), 1.0f);
    // The path goes through the corners in order.
    bool passedSecond = false;
    // One step of the first leg is 300 / 48 = 6.25 units, so a path kept at that detail has a
    // point within 8 of the corner.
    for (Vec2 q : tracker.shape()->points) passedSecond = passedSecond || Distance(q, p[1]) < 8;
    EXPECT_TRUE(passedSecond);
}

TEST(HintTracker, AHandThatSwingsWithoutVanishingIsADragAlongOneFullSwing)
{
    Hint_Tracker tracker;
    for (int i = 0; i < 140; ++i) {
        // One swing takes 120 frames: t is 0.5 at frame 30 going out, 1 at frame 60 and 0.5 again
        // at frame 90 coming back. The 140 frames are one full swing and 20 more, with no hidden
        // frame.
        const float t = (i % 120) < 60 ? (i % 120) / 60.0f : 2 - (i % 120) / 60.0f;
        tracker.Observe(true, Lerp({300, 300}, {700, 300}, t), {});
    }
    ASSERT_TRUE(tracker.shape());
    float minX = 10000, maxX = -10000;
    for (Vec2 q : tracker.shape()->points) {
        minX = std::fmin(minX, q.x);
        maxX = std::fmax(maxX, q.x);
    }
    EXPECT_LT(minX, 310);
    EXPECT_GT(maxX, 690);
}

TEST(HintTracker, AShortTwitchIsATapAtWhereItEnded)
{
    Hint_Tracker tracker;
    Hidden(tracker, 2);
    // The hand moves just 19 units, from 400 to 419, before it vanishes, too little to count as a
    // drag.
    for (int i = 0; i < 20; ++i) tracker.Observe(true, {400.0f + i, 300}, {});
    Hidden(tracker, 1);
    ASSERT_TRUE(tracker.shape());
    EXPECT_TRUE(tracker.shape()->isTap);
}

} // namespace
} // namespace tf::autoplay
