// Frame pacing against a pretend wall clock: no drift over a long run of
// late wake-ups, a short lag made up frame by frame, and a stall's debt
// dropped instead of paid back in a burst.
#include <gtest/gtest.h>

#include "platform/desktop/frame_pacer.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// Sleeps as the host does (until due, waking `late` seconds after) and counts the frames run until `end`.
uint64_t runUntil(tf::FramePacer& pacer, double& now, double end, double late)
{
    uint64_t frames = 0;
    while (now < end) {
        if (pacer.frameDue(now)) {
            ++frames;
            continue;
        }
        now += pacer.secondsUntilDue(now) + late;
    }
    return frames;
}

TEST(FramePacer, LateWakeUpsNeverAddUpToDrift)
{
    tf::FramePacer pacer;
    double now = 1000.0;
    pacer.start(now);
    uint64_t frames = runUntil(pacer, now, 1000.0 + 600.0, 0.004);
    EXPECT_NEAR(static_cast<double>(frames), 600.0 * 60.0, 1.0);
    EXPECT_EQ(pacer.framesDropped(), 0u);
}

TEST(FramePacer, AShortLagIsMadeUpOneFrameAtATime)
{
    tf::FramePacer pacer(kStep, 3);
    pacer.start(0);
    ASSERT_TRUE(pacer.frameDue(0));
    double now = 2.5 * kStep;
    int due = 0;
    while (pacer.frameDue(now)) ++due;
    EXPECT_EQ(due, 2) << "the frames of 1/60 and 2/60 s are owed";
    EXPECT_FALSE(pacer.frameDue(now));
    EXPECT_NEAR(pacer.secondsUntilDue(now), 0.5 * kStep, 1e-9);
}

TEST(FramePacer, AStallDropsItsDebtAndPacingGoesOnFromNow)
{
    tf::FramePacer pacer(kStep, 3);
    pacer.start(0);
    ASSERT_TRUE(pacer.frameDue(0));
    double now = 2.0;
    EXPECT_TRUE(pacer.frameDue(now));
    EXPECT_FALSE(pacer.frameDue(now)) << "no burst after a stall";
    EXPECT_NEAR(pacer.secondsUntilDue(now), kStep, 1e-9);
    EXPECT_GE(pacer.framesDropped(), 115u);
    uint64_t frames = runUntil(pacer, now, 3.0, 0.001);
    EXPECT_NEAR(static_cast<double>(frames), 60.0, 1.0);
}

TEST(FramePacer, NothingIsDueBeforeTheFirstDeadline)
{
    tf::FramePacer pacer;
    pacer.start(5.0);
    EXPECT_FALSE(pacer.frameDue(4.999));
    EXPECT_TRUE(pacer.frameDue(5.0));
    EXPECT_FALSE(pacer.frameDue(5.0 + kStep * 0.99));
}

} // namespace
