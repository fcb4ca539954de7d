/*
 * Runs the loading screen with a Java host that answers both advertisement delays, and checks that
 * the answers are in force at the hand over.
 */
#include "game/app/Globals.h"
#include "game/screens/Loading_Screen.h"
#include "tests/bridge/jvm_fixture.h"

namespace tf::test {
namespace {

class LoadingScreenJvmTest : public JvmTest {};

TEST_F(LoadingScreenJvmTest, TheHostsAnswersSetTheTwoAdvertisementDelaysAtTheHandOver)
{
    setJavaProperty("tumblefern.ad.interstitialDelay", "45");
    setJavaProperty("tumblefern.ad.bannerDelay", "90");
    host_->director()->runWithScene(Loading_Screen::createScene());

    // Six seconds are 360 frames. At frame 359 the default of 60 still stands; frame 360 brings
    // the 45.
    host_->runFrames(6 * 60 - 1);
    EXPECT_FLOAT_EQ(Full_AD_Delay, 60.0f);
    host_->runFrames(1);
    EXPECT_FLOAT_EQ(Full_AD_Delay, 45.0f);
    EXPECT_FLOAT_EQ(Banner_AD_Delay, 90.0f);

    clearJavaProperty("tumblefern.ad.interstitialDelay");
    clearJavaProperty("tumblefern.ad.bannerDelay");
}

} // namespace
} // namespace tf::test
