// Screen fit over the surfaces players have.
#include <gtest/gtest.h>

#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"

namespace {

struct Fit {
    float width, height;
    float scaleX, scaleY, gapWidth, gapHeight;
};

TEST(ScreenFit, TypicalSurfaces)
{
    // Take 2340x1080: at the height's scale of 1080 / 640 = 1.6875 the surface is 1386.67 units
    // wide. 1136 / 1386.67 gives 0.81923, and half of the 250.67 left over is the gap of 125.33.
    const Fit table[] = {
        {1136, 640, 1, 1, 0, 0},
        {1920, 1080, 0.99844f, 1, 0.89f, 0},
        {2340, 1080, 0.81923f, 1, 125.33f, 0},
        {1280, 800, 1, 0.90141f, 0, 35.0f},
        {2048, 1536, 1, 0.75117f, 0, 106.0f},
    };
    for (const Fit& f : table) {
        SCOPED_TRACE(testing::Message() << f.width << "x" << f.height);
        // The results are globals, so a factor from the row before must not pass for this row's 1.
        Max_ScaleX = Max_ScaleY = 1;
        Compute_Screen_Fit({f.width, f.height});
        EXPECT_NEAR(Max_ScaleX, f.scaleX, 1e-5);
        EXPECT_NEAR(Max_ScaleY, f.scaleY, 1e-5);
        EXPECT_NEAR(Max_Gap_WIDTH, f.gapWidth, 0.01);
        EXPECT_NEAR(Max_Gap_HEIGHT, f.gapHeight, 0.01);
        EXPECT_TRUE(Max_Gap_WIDTH == 0 || Max_Gap_HEIGHT == 0) << "one of the margins is always 0";
    }
}

} // namespace
