// A child is never stuck: from any moment of a level, after a burst of wild input (taps
// anywhere, drags, the back key, the corner buttons, also during waits and transitions), the bot
// can still take the level to its level-complete popup and back to level select. Every level
// the game routes takes part, each over its own seeds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/files/file_utils.h"
#include "engine/nodes/scene.h"
#include "engine/query/scene_query.h"
#include "game/app/Ad_Policy.h"
#include "game/app/LevelRouting.h"
#include "platform/headless/headless_host.h"
#include "tests/support/child_dice.h"
#include "tests/support/launched_game.h"
#include "tests/support/headless_input.h"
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

// Where the visible scene's corner buttons stand.
std::vector<Vec2> Corner_Buttons()
{
    std::vector<Vec2> points;
    for (const char* picture : {"BT_SETTING.png", "BT_Level.png"}) {
        for (Node* node : query::byPicture(query::visibleScene(), picture)) {
            const Rect box = query::worldBox(node);
            if (box.size.width > 0) points.push_back({box.getMidX(), box.getMidY()});
        }
    }
    return points;
}

class NeverStuck : public ::testing::TestWithParam<Level_Run> {};

// One frame of a child's wild input: taps and drags anywhere, the corner buttons, the back key.
class Child {
public:
    Child(HeadlessHost& host, uint64_t seed) : host_(host), dice_{seed} {}
    void act()
    {
        const uint32_t roll = dice_.next() % 100;
        if (!down_ && roll < 6) {
            finger_ = {dice_.within(-40, 1176), dice_.within(-40, 680)};
            host_.touchDown(finger_, kFinger);
            down_ = true;
        } else if (down_ && roll < 36) {
            finger_ += Vec2(dice_.within(-30, 30), dice_.within(-30, 30));
            host_.touchMove(finger_, kFinger);
        } else if (down_ && roll < 44) {
            lift();
        } else if (!down_ && roll < 48) {
            const std::vector<Vec2> corners = Corner_Buttons();
            if (!corners.empty()) {
                const Vec2 corner = corners[dice_.next() % corners.size()];
                host_.touchDown(corner, kFinger);
                host_.touchUp(corner, kFinger);
            }
        } else if (roll >= 97) {
            host_.releaseKey(KeyCode::Back);
        }
    }
    void lift()
    {
        if (down_) host_.touchUp(finger_, kFinger);
        down_ = false;
    }
    Child_Dice& dice() { return dice_; }

private:
    static constexpr int kFinger = 0;
    HeadlessHost& host_;
    Child_Dice dice_;
    Vec2 finger_;
    bool down_ = false;
};

TEST_P(NeverStuck, TheBotFinishesTheLevelThroughBurstsOfWildInput)
{
    const Level_Run run = GetParam();
    Set_Ad_Setting(run.familySafe ? Ad_Setting::Family_Safe : Ad_Setting::Default);
    Launched_Game game(run.seed, run.level);
    HeadlessHost& host = game.host;
    Headless_Input input(host);
    Child child(host, run.seed * 104729 + static_cast<uint64_t>(run.level));

    // The bot plays; the child takes over now and then, from whatever moment the level is at
    // (waits, transitions and popups included); after each burst a new bot carries on from there.
    auto bot = std::make_unique<Autoplay_Bot>(Autoplay_Bot::Options{{run.level}});
    int bursts = 0;
    long burstLeft = 0;
    for (long frame = 0; frame < kFinishSeconds * 60 && !bot->finished() && !host.director()->isEnded(); ++frame) {
        if (burstLeft == 0 && bursts < kBursts && child.dice().next() % 1000 < kBurstChancePerMille) {
            host.touchUp({0, 0});
            burstLeft = static_cast<long>(child.dice().within(kShortestBurst, kLongestBurst) * 60);
            ++bursts;
        }
        if (burstLeft > 0) {
            child.act();
            if (--burstLeft == 0) {
                child.lift();
                bot = std::make_unique<Autoplay_Bot>(Autoplay_Bot::Options{{run.level}});
            }
        } else {
            bot->Act(input);
        }
        host.runFrames(1);
    }
    // A burst that left the whole game (back, back, back and yes) has nothing left to be stuck in.
    if (host.director()->isEnded()) GTEST_SKIP() << "the child left the game";
    EXPECT_EQ(bot->failure(), "") << bot->status() << " after " << bursts << " bursts";
    EXPECT_TRUE(bot->finished()) << bot->status();
    EXPECT_EQ(bot->levelsCompleted(), std::vector<int>{run.level}) << bot->status();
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
