// The window's letterbox: the surface keeps its shape in any window, and a
// point of the window maps to the surface pixel under it.
#include <gtest/gtest.h>

#include "platform/desktop/letterbox.h"

namespace {

// One scale serves both directions, so bars can appear only on one pair of sides, and the two bars
// share the spare room equally.
TEST(Letterbox, TheSurfaceKeepsItsShapeCentredInAnyWindow)
{
    // The smaller side ratio sets the scale: 1024x768 in 1920x1080 gets min(1.875, 1.40625), so
    // the area is 1440x1080 with bars of (1920 - 1440) / 2 = 240 at the sides.
    const struct {
        tf::Size surface, window;
        tf::Rect area;
    } cases[] = {
        {{1136, 640}, {1136, 640}, {0, 0, 1136, 640}},
        {{1136, 640}, {1136, 900}, {0, 130, 1136, 640}},
        {{1136, 640}, {2272, 640}, {568, 0, 1136, 640}},
        {{2340, 1080}, {1170, 1000}, {0, 230, 1170, 540}},
        {{1024, 768}, {1920, 1080}, {240, 0, 1440, 1080}},
    };
    for (const auto& c : cases) {
        tf::Letterbox box = tf::Letterbox::fit(c.surface, c.window);
        EXPECT_EQ(box.area.origin.x, c.area.origin.x) << c.window.width << "x" << c.window.height;
        EXPECT_EQ(box.area.origin.y, c.area.origin.y);
        EXPECT_EQ(box.area.size.width, c.area.size.width);
        EXPECT_EQ(box.area.size.height, c.area.size.height);
    }
}

TEST(Letterbox, WindowPointsMapToSurfacePixelsAndBarsFallOutside)
{
    // The area is 1170x540 at (0, 230), a scale of 0.5, so (585, 500) becomes (585 / 0.5, (500 -
    // 230) / 0.5) = (1170, 540). A window y of 100 gives -260: points on the bars are not clamped
    // to the edge.
    tf::Letterbox box = tf::Letterbox::fit({2340, 1080}, {1170, 1000});
    tf::Vec2 middle = box.toSurface({585, 500});
    EXPECT_FLOAT_EQ(middle.x, 1170);
    EXPECT_FLOAT_EQ(middle.y, 540);
    EXPECT_LT(box.toSurface({585, 100}).y, 0) << "the bar above";
    EXPECT_GT(box.toSurface({585, 900}).y, 1080) << "the bar below";
    for (tf::Vec2 surfacePoint : {tf::Vec2{0, 0}, tf::Vec2{2340, 1080}, tf::Vec2{1000, 333}}) {
        tf::Vec2 back = box.toSurface(box.toWindow(surfacePoint));
        EXPECT_NEAR(back.x, surfacePoint.x, 1e-3);
        EXPECT_NEAR(back.y, surfacePoint.y, 1e-3);
    }
}

TEST(Letterbox, GlCountsTheAreaInWholePixelsFromTheBottom)
{
    tf::PixelArea above = tf::Letterbox::fit({1136, 640}, {1136, 900}).glArea(900);
    EXPECT_EQ(above.x, 0);
    EXPECT_EQ(above.y, 130);
    EXPECT_EQ(above.width, 1136);
    EXPECT_EQ(above.height, 640);
    // An odd bar: the floor of the top bar in window rows is the larger bar in GL's rows.
    tf::PixelArea odd = tf::Letterbox::fit({1136, 640}, {1136, 901}).glArea(901);
    // Of the 901 - 640 = 261 spare rows the top bar takes 130, which leaves 131 below.
    EXPECT_EQ(odd.y, 131);
    EXPECT_EQ(odd.height, 640);
}

TEST(Letterbox, ASurfaceTooBigForTheScreenOpensScaledDownToTheSameShape)
{
    // The width is the tighter limit, and 1080 * 1280 / 2340 = 590.77 is cut to 590, not rounded
    // up.
    tf::Size fitted = tf::fitWithin({2340, 1080}, {1280, 800});
    EXPECT_EQ(fitted.width, 1280);
    EXPECT_EQ(fitted.height, 590);
    tf::Size small = tf::fitWithin({800, 480}, {1280, 800});
    EXPECT_EQ(small.width, 800) << "a surface that fits opens as it is";
    EXPECT_EQ(small.height, 480);
}

} // namespace
