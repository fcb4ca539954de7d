// Advertisement pacing with the clocks set directly.
#include <gtest/gtest.h>

#include "game/app/Globals.h"
#include "game/app/LevelRouting.h"
#include "platform/headless/headless_host.h"

namespace {

// 59 * 60 steps of 1/60 s bring the clock to 59, one second short of the delay of 60, so the flag
// stays down and the caller gets back the 1.0 s fade it asked for.
TEST(AdPacing, ALevelStartedBeforeTheDelayFadesWithoutAnInterstitial)
{
    tf::HeadlessHost host;
    Full_AD_Delay = 60;
    Full_Ad_CNT = 0;
    for (int i = 0; i < 59 * 60; ++i) Advance_Ad_Clocks(1.0f / 60);
    EXPECT_FALSE(IS_FULL_AD);
    EXPECT_FLOAT_EQ(Full_Ad_Transition_Time(Ad_Place::Level_Start, 1.0f), 1.0f);
    EXPECT_NEAR(Full_Ad_CNT, 59, 1e-3) << "no interstitial: the clock runs on";
}

TEST(AdPacing, ALevelStartedAfterTheDelayShowsOneWithNoFadeAndTheClockRestarts)
{
    tf::HeadlessHost host;
    Full_AD_Delay = 60;
    Full_Ad_CNT = 0;
    for (int i = 0; i < 61 * 60; ++i) Advance_Ad_Clocks(1.0f / 60);
    EXPECT_TRUE(IS_FULL_AD);
    EXPECT_FLOAT_EQ(Full_Ad_Transition_Time(Ad_Place::Level_Start, 1.0f), 0.0f);
    // Asking for the transition time is what restarts the clock and drops the flag, so the flag
    // has to be checked before that call as well as after it.
    EXPECT_FLOAT_EQ(Full_Ad_CNT, 0);
    EXPECT_FALSE(IS_FULL_AD);
    for (int i = 0; i < 59 * 60; ++i) Advance_Ad_Clocks(1.0f / 60);
    EXPECT_FLOAT_EQ(Full_Ad_Transition_Time(Ad_Place::Level_Start, 1.0f), 1.0f) << "the next one is 60 s of clock time later";
}

TEST(AdPacing, BannersWaitForTheirOwnDelayAndStayAllowed)
{
    tf::HeadlessHost host;
    // These are globals that outlive the host, so the test sets each one it depends on.
    Banner_AD_Delay = 90;
    Banner_Ad_CNT = 0;
    IS_BANNER_AD = false;
    for (int i = 0; i < 89 * 60; ++i) Advance_Ad_Clocks(1.0f / 60);
    EXPECT_FALSE(IS_BANNER_AD);
    for (int i = 0; i < 2 * 60; ++i) Advance_Ad_Clocks(1.0f / 60);
    EXPECT_TRUE(IS_BANNER_AD);
}

} // namespace
