// Progress timers: bar fills by midpoint and change rate, clamping, kept percentages, the radial sweep.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/actions/interval_actions.h"
#include "engine/media/progress_timer.h"
#include "engine/media/sprite.h"
#include "engine/nodes/scene.h"
#include "engine/render/draw_list.h"
#include "engine/render/radial_sweep.h"
#include "tests/media/media_fixture.h"

using namespace tf;
using tf::testing::MediaStage;

namespace {

// The drawn area of the timer, in its own space (vertex extents of what it draws).
Rect drawnArea(ProgressTimer* timer)
{
    DrawList list;
    timer->draw(list, Mat4::identity());
    if (list.vertices().empty()) return Rect();
    Vec2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
    for (const DrawVertex& v : list.vertices()) {
        lo = Vec2(std::min(lo.x, v.x), std::min(lo.y, v.y));
        hi = Vec2(std::max(hi.x, v.x), std::max(hi.y, v.y));
    }
    return Rect::fromCorners(lo, hi);
}

struct BarCase {
    Vec2 midpoint, rate;
    float percentage;
    Rect filled;  // of a 200 by 40 picture
};

} // namespace

TEST(ProgressTimer, BarFillsFromTheMidpointAlongTheChangeRate)
{
    MediaStage s;
    s.assets.addPicture("bar.png", 200, 40, {0, 255, 0, 255});
    const BarCase cases[] = {
        {{0, 0.5f}, {1, 0}, 40, {0, 0, 80, 40}},       // left to right
        {{1, 0.5f}, {1, 0}, 25, {150, 0, 50, 40}},     // right to left
        {{0.5f, 0}, {0, 1}, 50, {0, 0, 200, 20}},      // bottom to top
        {{0.5f, 1}, {0, 1}, 50, {0, 20, 200, 20}},     // top to bottom
        {{0.5f, 0.5f}, {1, 0}, 50, {50, 0, 100, 40}},  // from the middle out
        {{0, 0.5f}, {1, 0}, 100.1f, {0, 0, 200, 40}},  // drawn clamped
        {{0, 0.5f}, {1, 0}, 0, {}},                    // nothing
        {{0, 0.5f}, {1, 0}, -5, {}},
    };
    for (const BarCase& c : cases) {
        ProgressTimer* timer = ProgressTimer::createBar(Sprite::create("bar.png"), c.midpoint, c.rate);
        timer->setPercentage(c.percentage);
        EXPECT_EQ(timer->getType(), ProgressTimer::Type::Bar);
        EXPECT_EQ(timer->getContentSize(), Size(200, 40));
        Rect r = drawnArea(timer);
        EXPECT_NEAR(r.origin.x, c.filled.origin.x, 1e-3) << c.percentage << "% mid " << c.midpoint.x << "," << c.midpoint.y;
        EXPECT_NEAR(r.origin.y, c.filled.origin.y, 1e-3) << c.percentage;
        EXPECT_NEAR(r.size.width, c.filled.size.width, 1e-3) << c.percentage;
        EXPECT_NEAR(r.size.height, c.filled.size.height, 1e-3) << c.percentage;
    }
}

TEST(ProgressTimer, PercentageIsKeptAsGivenThroughProgressActions)
{
    MediaStage s;
    s.assets.addPicture("bar.png", 200, 40, {0, 255, 0, 255});
    Scene* scene = Scene::create();
    ProgressTimer* timer = ProgressTimer::createBar(Sprite::create("bar.png"), {0, 0.5f}, {1, 0});
    scene->addChild(timer);
    s.host.director()->runWithScene(scene);
    s.host.runFrames(1);
    float expected = 0;
    for (int i = 0; i < 13; ++i) {
        expected += 7.7f;
        timer->runAction(ProgressTo::create(0.05f, expected));
        s.host.runFrames(3);
    }
    EXPECT_FLOAT_EQ(timer->getPercentage(), expected);
    EXPECT_GT(timer->getPercentage(), 100);
}

TEST(ProgressTimer, RadialSweepsClockwiseFromTwelve)
{
    Rect square(0, 0, 100, 100);
    Vec2 centre(50, 50);
    EXPECT_TRUE(clockwiseSweep(square, centre, 0).empty());
    // A quarter: the centre, the top middle, the top-right corner, the right middle.
    auto quarter = clockwiseSweep(square, centre, 0.25f);
    ASSERT_EQ(quarter.size(), 4u);
    EXPECT_EQ(quarter[1], Vec2(50, 100));
    EXPECT_EQ(quarter[2], Vec2(100, 100));
    EXPECT_NEAR(quarter[3].x, 100, 1e-3);
    EXPECT_NEAR(quarter[3].y, 50, 1e-3);
    // The whole turn passes all four corners and ends back at the top.
    auto whole = clockwiseSweep(square, centre, 1.5f);
    ASSERT_EQ(whole.size(), 7u);
    EXPECT_NEAR(whole.back().x, 50, 1e-3);
    EXPECT_NEAR(whole.back().y, 100, 1e-3);

    MediaStage s;
    s.assets.addPicture("dial.png", 100, 100, {255, 255, 255, 255});
    ProgressTimer* timer = ProgressTimer::create(Sprite::create("dial.png"));
    timer->setPercentage(25);
    Rect r = drawnArea(timer);
    EXPECT_EQ(r, Rect(50, 50, 50, 50));
    timer->setReverseDirection(true);
    EXPECT_EQ(drawnArea(timer), Rect(0, 50, 50, 50));
}

TEST(ProgressTimer, ABarOrASweepOfATrimmedPictureFillsOnlyWhereItsPixelsLie)
{
    MediaStage s;
    // A 200 by 40 picture whose file holds 100 by 20 of it, 50 from the left and 10 from the top.
    s.assets.addPicture("part.png", 100, 20, {0, 255, 0, 255});
    s.assets.addFile("Picture_Sizes.txt", "part.png\t200\t40\t50\t10\t100\t20\t0\t0\t100\t20\n");
    const BarCase cases[] = {
        {{0, 0.5f}, {1, 0}, 20, {}},                   // the fill has not reached the pixels yet
        {{0, 0.5f}, {1, 0}, 50, {50, 10, 50, 20}},     // half of the stored part
        {{0, 0.5f}, {1, 0}, 100, {50, 10, 100, 20}},   // all of it
    };
    for (const BarCase& c : cases) {
        ProgressTimer* timer = ProgressTimer::createBar(Sprite::create("part.png"), c.midpoint, c.rate);
        timer->setPercentage(c.percentage);
        EXPECT_EQ(timer->getContentSize(), Size(200, 40));
        DrawList list;
        timer->draw(list, Mat4::identity());
        Rect r = drawnArea(timer);
        EXPECT_NEAR(r.origin.x, c.filled.origin.x, 1e-3) << c.percentage;
        EXPECT_NEAR(r.origin.y, c.filled.origin.y, 1e-3) << c.percentage;
        EXPECT_NEAR(r.size.width, c.filled.size.width, 1e-3) << c.percentage;
        EXPECT_NEAR(r.size.height, c.filled.size.height, 1e-3) << c.percentage;
        for (const DrawVertex& v : list.vertices()) {
            EXPECT_GE(v.u, -1e-6f) << c.percentage;
            EXPECT_LE(v.u, 1 + 1e-6f) << c.percentage;
        }
    }
    // A sweep past three quarters, cut to the stored part: nothing outside it, every corner inside.
    ProgressTimer* radial = ProgressTimer::create(Sprite::create("part.png"));
    radial->setPercentage(80);
    Rect r = drawnArea(radial);
    EXPECT_GE(r.getMinX(), 50 - 1e-3);
    EXPECT_LE(r.getMaxX(), 150 + 1e-3);
    EXPECT_GE(r.getMinY(), 10 - 1e-3);
    EXPECT_LE(r.getMaxY(), 30 + 1e-3);
    DrawList list;
    radial->draw(list, Mat4::identity());
    ASSERT_FALSE(list.vertices().empty());
    for (const DrawVertex& v : list.vertices()) {
        EXPECT_NEAR(v.u, (v.x - 50) / 100, 1e-4);
        EXPECT_NEAR(v.v, 1 - (v.y - 10) / 20, 1e-4);
    }
}
