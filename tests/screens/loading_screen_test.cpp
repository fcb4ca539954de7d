#include <cmath>
#include <limits>

#include "engine/media/progress_timer.h"
#include "engine/media/sprite.h"
#include "game/app/Globals.h"
#include "game/screens/Loading_Screen.h"
#include "tests/screens/screen_test_support.h"

namespace tf::test {
namespace {

class LoadingScreenTest : public ScreenTest {};

TEST_F(LoadingScreenTest, BarFillsAtTheHandOverAndTheCaptionEndsEarlierOnItsLastFrame)
{
    start(Loading_Screen::createScene());
    auto* loading = screenLayer<Loading_Screen>();
    ASSERT_NE(loading, nullptr);

    host.runFrames(5.6 * 60);
    EXPECT_EQ(loading->caption()->getPictureName(), "LD_Loading_4.png");
    EXPECT_FALSE(query::runsAction(loading->caption()));
    EXPECT_LT(loading->progressBar()->getPercentage(), 100.0f);

    host.runFrames(0.4 * 60 - 1);
    EXPECT_LT(loading->progressBar()->getPercentage(), 100.0f);
    EXPECT_FALSE(transitionRunning());

    host.runFrames(1);
    EXPECT_FLOAT_EQ(loading->progressBar()->getPercentage(), 100.0f);
    EXPECT_TRUE(transitionRunning());
    EXPECT_EQ(loading->caption()->getPictureName(), "LD_Loading_4.png");
    // Without a host to answer, both delays keep their 60 s.
    EXPECT_FLOAT_EQ(Full_AD_Delay, 60.0f);
    EXPECT_FLOAT_EQ(Banner_AD_Delay, 60.0f);
    EXPECT_TRUE(runUntilScreen("MainScreen", 0.6));
}

TEST_F(LoadingScreenTest, TouchesChangeNothing)
{
    start(Loading_Screen::createScene());
    host.runFrames(1);
    host.audio().clear();
    for (int i = 0; i < 20; ++i) {
        host.tap({50.0f * i + 30, 30.0f * (i % 20) + 20});
        host.drag({100, 100}, {1000, 500}, 5);
    }
    EXPECT_EQ(screen(), "Loading_Screen");
    EXPECT_TRUE(host.audio().events().empty());
    EXPECT_FALSE(transitionRunning());
    EXPECT_TRUE(runUntilScreen("MainScreen", 6.1));
}

TEST(LoadingScreenAnswers, AHostAnswerIsReadAsPositiveDecimalSecondsElseTheDefaultStays)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* answer;
        float expected;  // nan: the fallback
    };
    const Case cases[] = {
        {"45", 45},  {"90", 90},  {"12.5", 12.5f}, {" 30", 30}, {"30\n", 30}, {"", nan},    {"   ", nan},
        {"abc", nan}, {"45s", nan}, {"4 5", nan},   {"inf", nan}, {"nan", nan},  {"1e999", nan}, {"0x1E", nan},
        {"0", nan},  {"0.0", nan}, {"-5", nan},    {"-0", nan},  {"+7", 7},     {"1e2", 100},
    };
    for (const Case& c : cases) {
        const float got = Loading_Screen::Ad_Delay_From_Answer(c.answer, 60.0f);
        EXPECT_FLOAT_EQ(got, std::isnan(c.expected) ? 60.0f : c.expected) << '"' << c.answer << '"';
    }
}

} // namespace
} // namespace tf::test
