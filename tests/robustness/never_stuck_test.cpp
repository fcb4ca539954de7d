// A child is never stuck: from any moment of a level, after a burst of wild input (taps
// anywhere, drags, the back key, the corner buttons, also during waits and transitions), the bot
// can still take the level to its level-complete popup and back to level select. Every level
// the game routes takes part, each over its own seeds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/file_utils.h"
#include "engine/query/scene_query.h"
#include "game/app/Ad_Policy.h"
#include "game/app/LevelRouting.h"
#include "platform/headless/headless_host.h"
#include "tests/support/launched_game.h"
#include "tests/support/wild_child.h"
#include "tools/autoplay/autoplay_bot.h"

namespace tf::autoplay {
namespace {

constexpr int kSeedsPerLevel = 20;
// The family-safe edition's runs per level (its question before a video, its fewer banners).
constexpr int kFamilySafeSeedsPerLevel = 2;
// While the bot plays, the child grabs the screen now and then: about every few seconds, for a
// short while, at most this many times.
constexpr int kBursts = 12;
constexpr unsigned kBurstChancePerMille = 1;
constexpr double kShortestBurst = 0.3, kLongestBurst = 4;
constexpr double kFinishSeconds = 25 * 60;

struct Level_Run {
    int level;
    uint64_t seed;
    bool familySafe = false;
};

std::vector<Level_Run> Runs()
{
    std::vector<Level_Run> runs;
    for (int level = 1; level <= 10; ++level) {
        if (!Level_First_Scene(level)) continue;
        for (uint64_t seed = 1; seed <= kSeedsPerLevel; ++seed) runs.push_back({level, seed});
        for (uint64_t seed = 1; seed <= kFamilySafeSeedsPerLevel; ++seed)
            runs.push_back({level, kSeedsPerLevel + seed, true});
    }
    return runs;
}

class NeverStuck : public ::testing::TestWithParam<Level_Run> {};

TEST_P(NeverStuck, TheBotFinishesTheLevelThroughBurstsOfWildInput)
{
    const Level_Run run = GetParam();
    Set_Ad_Setting(run.familySafe ? Ad_Setting::Family_Safe : Ad_Setting::Default);
    Launched_Game game(run.seed, run.level);
    HeadlessHost& host = game.host;
    Interrupted_Bot player(host, {run.level}, run.seed * 104729 + static_cast<uint64_t>(run.level),
                           {kBursts, kBurstChancePerMille, kShortestBurst, kLongestBurst});
    for (long frame = 0; frame < kFinishSeconds * 60 && !player.finished() && !host.director()->isEnded(); ++frame) {
        player.act();
        host.runFrames(1);
    }
    // A burst that left the whole game (back, back, back and yes) has nothing left to be stuck in.
    if (host.director()->isEnded()) GTEST_SKIP() << "the child left the game";
    const Autoplay_Bot& bot = player.bot();
    EXPECT_EQ(bot.failure(), "") << bot.status() << " after " << player.bursts() << " bursts";
    EXPECT_TRUE(bot.finished()) << bot.status();
    EXPECT_EQ(bot.levelsCompleted(), std::vector<int>{run.level}) << bot.status();
    EXPECT_EQ(query::visibleSceneClass(), "LevelScreen");
    EXPECT_EQ(FileUtils::instance().missingAssetCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryRoutedLevel, NeverStuck, ::testing::ValuesIn(Runs()),
                         [](const ::testing::TestParamInfo<Level_Run>& run) {
                             return "Level" + std::to_string(run.param.level) + "Seed" +
                                    std::to_string(run.param.seed) + (run.param.familySafe ? "FamilySafe" : "");
                         });

} // namespace
} // namespace tf::autoplay
