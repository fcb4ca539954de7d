// The soak: one process, a long run. The bot plays every routed level in turn while a wild child
// (taps and drags anywhere, the corner buttons, the back key) grabs the screen every few seconds;
// a level the pair does not finish in its share of frames is left for level select, and a child
// who leaves the whole game gets it launched again. Between levels, at level select, the live
// heap and the resident memory are read; after warm-up (the first half of the run) neither may
// grow past a small margin. Afterwards the bot alone plays every routed level in the same process.
//
// TF_SOAK_FRAMES sets the length (50000 frames by default; tools/soak runs a million) and the
// series of readings is printed, one every twentieth of the run.
#include <gtest/gtest.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizer runtime's count of the bytes the program holds (its header is not shipped with GCC).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "engine/files/file_utils.h"
#include "engine/query/scene_query.h"
#include "game/app/LevelRouting.h"
#include "tests/support/launched_game.h"
#include "tests/support/wild_child.h"
#include "tools/autoplay/autoplay_bot.h"

namespace tf::autoplay {
namespace {

constexpr long kDefaultFrames = 50000;
constexpr int kReadings = 20;
// A level's share: the run spread over the routed levels, at most twenty minutes of game time (the
// bot alone needs up to seven for the longest level; the child's bursts set it back).
constexpr long kLongestLevelFrames = 20 * 60 * 60;
// The child grabs the screen about every eight seconds of the bot's play, for 0.3 to 4 s.
constexpr Interrupted_Bot::Bursts kSoakBursts{-1, 2, 0.3, 4};
// Growth allowed from the first half's highest reading to the last half's highest. Under the
// address sanitizer the resident memory also holds its quarantine of freed blocks (256 MiB), which
// takes some 25,000 frames to fill and then comes and goes by up to a hundred MiB (two runs alike
// in every other figure read 8 and 72 MiB of growth): there the live heap is the exact measure,
// and the resident memory is judged only in a run long enough for its first half to be far past
// that filling, where it must not climb by half the quarantine.
constexpr double kFlatHeapMiB = 1;
#if defined(__SANITIZE_ADDRESS__)
constexpr double kFlatResidentMiB = 128;
constexpr long kShortestRunJudgingResident = 200000;
#else
constexpr double kFlatResidentMiB = 8;
constexpr long kShortestRunJudgingResident = 0;
#endif
constexpr double kFinishSeconds = 60 * 60;

long Soak_Frames()
{
    const char* text = std::getenv("TF_SOAK_FRAMES");
    const long frames = text ? std::atol(text) : kDefaultFrames;
    return frames > 0 ? frames : kDefaultFrames;
}

double Heap_MiB()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    const double bytes = static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    const double bytes = static_cast<double>(info.uordblks + info.hblkhd);
#endif
    return bytes / (1024.0 * 1024.0);
}

double Resident_MiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Reading {
    uint64_t frame;
    double heapMiB, residentMiB;
};

// The highest reading of each half: how much the last half's exceeds the first's.
struct Growth {
    double heapMiB, residentMiB;
};

Growth Last_Half_Growth(const std::vector<Reading>& readings)
{
    const std::size_t half = readings.size() / 2;
    Growth first{0, 0}, last{0, 0};
    for (std::size_t i = 0; i < readings.size(); ++i) {
        Growth& side = i < half ? first : last;
        side.heapMiB = std::max(side.heapMiB, readings[i].heapMiB);
        side.residentMiB = std::max(side.residentMiB, readings[i].residentMiB);
    }
    return {last.heapMiB - first.heapMiB, last.residentMiB - first.residentMiB};
}

std::vector<int> Routed_Levels()
{
    std::vector<int> levels;
    for (int level = 1; level <= Level_Count; ++level)
        if (Level_First_Scene(level)) levels.push_back(level);
    return levels;
}

// Runs frames until level select shows with no transition running.
void Settle_At_Level_Select(HeadlessHost& host)
{
    Leave_To(Level_Select_Scene());
    for (int frame = 0; frame < 10 * 60; ++frame) {
        host.runFrames(1);
        if (query::visibleSceneClass() == "LevelScreen" && !host.director()->getRunningTransition()) return;
    }
}

TEST(Soak, WildInputOverEveryRoutedLevelKeepsMemoryFlatAndTheBotThenFinishesThemAll)
{
    const long total = Soak_Frames();
    const std::vector<int> levels = Routed_Levels();
    ASSERT_FALSE(levels.empty());
    const long levelShare =
        std::min(kLongestLevelFrames, std::max(60L * 60L, total / static_cast<long>(levels.size())));
    const auto start = std::chrono::steady_clock::now();

    auto game = std::make_unique<Launched_Game>(1, 0);
    long frames = 0;
    int played = 0, finished = 0, gaveUp = 0, relaunched = 0, bursts = 0;
    std::map<int, std::pair<int, int>> byLevel;  // level: played, finished
    std::vector<Reading> readings;
    uint64_t seed = 1;
    while (frames < total) {
        const int level = levels[static_cast<std::size_t>(played) % levels.size()];
        ++played;
        ++byLevel[level].first;
        Start_Level(level);
        Interrupted_Bot player(game->host, {level}, seed++ * 7919, kSoakBursts);
        for (long f = 0; f < levelShare && frames < total && !player.finished(); ++f, ++frames) {
            if (game->host.director()->isEnded()) break;
            player.act();
            game->host.runFrames(1);
        }
        bursts += player.bursts();
        if (!player.bot().failure().empty()) {
            ++gaveUp;
            std::printf("soak: the bot gave up in level %d: %s\n", level, player.bot().failure().c_str());
        } else if (player.finished()) {
            ++finished;
            ++byLevel[level].second;
        } else {
            std::printf("soak: level %d not finished in its share: %s\n", level, player.bot().status().c_str());
        }
        if (game->host.director()->isEnded()) {
            ++relaunched;
            game.reset();
            game = std::make_unique<Launched_Game>(seed, 0);
        }
        // The test host's own log of audio calls is no part of the game's memory.
        game->host.audio().clear();
        Settle_At_Level_Select(game->host);
        if (frames * kReadings >= static_cast<long>(readings.size() + 1) * total)
            readings.push_back({static_cast<uint64_t>(frames), Heap_MiB(), Resident_MiB()});
    }

    std::printf("soak: %ld frames (%.0f s of game time) in %.0f s, %zu routed levels, %d levels played, %d "
                "finished, %d bursts of wild input, %d times the bot gave up, %d relaunches\n",
                frames, static_cast<double>(frames) / 60.0,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), levels.size(),
                played, finished, bursts, gaveUp, relaunched);
    std::string tally;
    for (const auto& [level, count] : byLevel)
        tally += " " + std::to_string(level) + ":" + std::to_string(count.second) + "/" + std::to_string(count.first);
    std::printf("soak: finished/played by level:%s\n", tally.c_str());
    std::printf("soak: %10s %10s %14s\n", "frame", "heap MiB", "resident MiB");
    for (const Reading& r : readings)
        std::printf("soak: %10llu %10.2f %14.1f\n", static_cast<unsigned long long>(r.frame), r.heapMiB,
                    r.residentMiB);
    const Growth growth = Last_Half_Growth(readings);
    const bool judgeResident = frames >= kShortestRunJudgingResident;
    std::printf("soak: last half's growth: heap %.2f MiB (flat below %.0f), resident %.1f MiB (%s %.0f)\n",
                growth.heapMiB, kFlatHeapMiB, growth.residentMiB,
                judgeResident ? "flat below" : "not judged in a run this short under the sanitizer; flat below",
                kFlatResidentMiB);
    EXPECT_EQ(gaveUp, 0) << "the bot found the game stuck between two bursts";
    EXPECT_LT(growth.heapMiB, kFlatHeapMiB);
    if (judgeResident) {
        EXPECT_LT(growth.residentMiB, kFlatResidentMiB);
    }
    EXPECT_EQ(FileUtils::instance().missingAssetCount(), 0u);

    // The bot alone, from level select, in the same process.
    Headless_Input input(game->host);
    Autoplay_Bot bot(Autoplay_Bot::Options{levels});
    for (long frame = 0; frame < kFinishSeconds * 60 && !bot.finished(); ++frame) {
        bot.Act(input);
        game->host.runFrames(1);
    }
    std::printf("soak: afterwards the bot completed %zu of %zu routed levels\n", bot.levelsCompleted().size(),
                levels.size());
    EXPECT_EQ(bot.failure(), "") << bot.status();
    EXPECT_EQ(bot.levelsCompleted(), levels) << bot.status();
    EXPECT_EQ(FileUtils::instance().missingAssetCount(), 0u);
}

} // namespace
} // namespace tf::autoplay
