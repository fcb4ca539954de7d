// The hand hints: replacing each other on the hand, running beside a ring, and hiding.
#include <gtest/gtest.h>

#include "engine/media/sprite.h"
#include "furniture_fixture.h"

using namespace tf;

namespace {

// The glide and the tap both use the one hand node, so the later call has to end the earlier one.
// The ring is a node of its own and must not be touched by either.
TEST(HandHints, ATapReplacesAGlideOnTheHandWhileARingRunsBeside)
{
    Furniture_Stage stage;
    Hand_Indication* h = stage.hand();
    h->Round1Indi1({300, 300}, 0, 0.6f, -1);
    h->OneWayMove({100, 100}, {500, 100}, 180, 0, 0.5f, -1);
    stage.host.runFrames(1);
    EXPECT_EQ(h->hand()->getOpacity(), 255) << "full opacity at its start at once";
    EXPECT_GT(h->hand()->getPositionX(), 100);
    h->TapEffect({700, 200}, 0, 0.5f, -1, 45);
    stage.host.runFrames(1);
    EXPECT_EQ(h->hand()->getPosition(), Vec2(700, 200));
    EXPECT_EQ(h->hand()->getRotation(), 45);
    // A glide still running underneath would carry the hand away from (700, 200) during these two
    // seconds.
    stage.host.runSeconds(2);
    EXPECT_EQ(h->hand()->getPosition(), Vec2(700, 200)) << "the glide is gone";
    EXPECT_GT(h->ring1()->getOpacity(), 0) << "the ring runs on";
    EXPECT_EQ(h->ring1()->getPosition(), Vec2(300, 300));
}

TEST(HandHints, AfterHidingATapShowsAtOnceAtFullOpacity)
{
    Furniture_Stage stage;
    Hand_Indication* h = stage.hand();
    h->TapEffect({100, 100}, 0, 0.5f, -1, 180);
    stage.host.runSeconds(1);
    // Hiding leaves the hand transparent and far off screen, so the next hint has to restore both
    // opacity and position.
    Scene_Frame::Hide_All_Hints(h);
    EXPECT_EQ(h->hand()->getOpacity(), 0);
    EXPECT_EQ(h->hand()->getPosition(), Vec2(10000, 10000));
    h->TapEffect({400, 300}, 0, 0.5f, -1, 180);
    stage.host.runFrames(1);
    EXPECT_EQ(h->hand()->getOpacity(), 255);
    EXPECT_EQ(h->hand()->getPosition(), Vec2(400, 300));
}

TEST(HandHints, TheArrowBouncesByVisibilityAndHides)
{
    Furniture_Stage stage;
    Hand_Indication* h = stage.hand();
    // The checks fall at 0.1, 0.3 and 1.3 s after the call: before the arrow first shows, while it
    // shows, and once it has finished and been parked off screen.
    h->Arrow1Indi({200, 200}, 0.2f, 0.6f, 180, 2, false);
    stage.host.runSeconds(0.1);
    EXPECT_FALSE(h->arrow()->isVisible());
    stage.host.runSeconds(0.2);
    EXPECT_TRUE(h->arrow()->isVisible());
    stage.host.runSeconds(1.0);
    EXPECT_FALSE(h->arrow()->isVisible());
    EXPECT_EQ(h->arrow()->getPosition(), Vec2(10000, 10000));
}

} // namespace
