/*
 * Pins down the loading screen to the frame: when the bar fills, when the caption stops and when
 * the title takes over. It also holds the lists of pictures decoded ahead against what the screens
 * really ask for, and tries the reading of a host's delay answer on its own, without a running
 * screen. The picture tests work on the one shared TextureCache, so they clear it or put its
 * setting back around their checks.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/media/progress_timer.h"
#include "engine/media/sprite.h"
#include "engine/media/texture.h"
#include "game/app/Globals.h"
#include "game/screens/Loading_Screen.h"
#include "game/screens/MainScreen.h"
#include "tests/screens/screen_test_support.h"

namespace tf::test {
namespace {

class LoadingScreenTest : public ScreenTest {};

TEST_F(LoadingScreenTest, BarFillsAtTheHandOverAndTheCaptionEndsEarlierOnItsLastFrame)
{
    start(Loading_Screen::createScene());
    auto* loading = screenLayer<Loading_Screen>();
    ASSERT_NE(loading, nullptr);

    // 5.6 s are 336 frames and the next stretch is 23, which makes 359. The single frame after
    // that is the 360th, where the bar reaches 100 and the transition begins.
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
    // Cleared after the first frame, so any sound found later was caused by the touches.
    host.audio().clear();
    for (int i = 0; i < 20; ++i) {
        // The taps run diagonally over the screen, from (30, 20) at the first to (980, 590) at the
        // last.
        host.tap({50.0f * i + 30, 30.0f * (i % 20) + 20});
        host.drag({100, 100}, {1000, 500}, 5);
    }
    EXPECT_EQ(screen(), "Loading_Screen");
    EXPECT_TRUE(host.audio().events().empty());
    EXPECT_FALSE(transitionRunning());
    EXPECT_TRUE(runUntilScreen("MainScreen", 6.1));
}

std::vector<std::string> sortedNames(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    // Only neighbouring duplicates are dropped by unique, so the sort has to come first. The lists
    // can then be compared as sets.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// What a screen asks the picture cache for as it is made, on its own.
std::vector<std::string> picturesAskedBy(Scene* (*create)())
{
    // Emptied first, so the names returned belong to this one creation and not to an earlier
    // screen.
    TextureCache& cache = TextureCache::instance();
    cache.clear();
    RefPtr<Scene> scene(create());
    return cache.names();
}

TEST_F(LoadingScreenTest, TheListsOfPicturesDecodedAheadAreWhatTheScreensAskFor)
{
    EXPECT_EQ(sortedNames(Loading_Screen::Pictures()), picturesAskedBy(&Loading_Screen::createScene));
    // The title asks for the story's pictures on a first visit only.
    std::vector<std::string> title = picturesAskedBy(&MainScreen::createScene);
    // Making the title once has already stored the flag, so the second creation below takes the
    // later-visit path. The two results together cover both kinds of visit.
    ASSERT_TRUE(host.store().getBoolForKey("Mainscreen_First_Effect", false));
    for (const std::string& later : picturesAskedBy(&MainScreen::createScene)) title.push_back(later);
    EXPECT_EQ(sortedNames(MainScreen::Pictures()), sortedNames(title));
}

TEST_F(LoadingScreenTest, WherePicturesAreDrawnTheTitlesAreCachedBeforeTheHandOverAndItAsksForNothingNew)
{
    TextureCache& cache = TextureCache::instance();
    cache.setDecodeAhead(true);
    start(Loading_Screen::createScene());
    host.runFrames(60);
    // Taken one second in, well before the hand over at six. The binary searches below need
    // names() to come back sorted.
    const std::vector<std::string> cached = cache.names();
    for (const std::string& name : MainScreen::Pictures())
        EXPECT_TRUE(std::binary_search(cached.begin(), cached.end(), name)) << name;
    ASSERT_TRUE(runUntilScreen("MainScreen", 6.6));
    // The opposite direction of the check above: a name in the cache now but not in the early copy
    // was loaded during or after the hand over.
    for (const std::string& name : cache.names())
        EXPECT_TRUE(std::binary_search(cached.begin(), cached.end(), name)) << name << " was asked for late";
    cache.setDecodeAhead(false);
}

TEST(LoadingScreenAnswers, AHostAnswerIsReadAsPositiveDecimalSecondsElseTheDefaultStays)
{
    // NaN marks the rows that fall back, because no real delay can be mistaken for it. It never
    // equals itself, hence the isnan test in the loop.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* answer;
        float expected;  // nan: the fallback
    };
    // White space around a number is accepted, but not inside it or any other trailing text: " 30"
    // gives 30, while "4 5" and "45s" keep the 60. Hexadecimal, zero, negative, infinite and
    // overflowing answers also fall back.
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
