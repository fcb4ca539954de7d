// The built program from the outside: exit statuses, the one error line,
// --help and the one line of JSON at the end of a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "run_binary.h"

namespace {

namespace fs = std::filesystem;

std::string dataDir() { return (fs::temp_directory_path() / ("tf-cli-" + std::to_string(::getpid()))).string(); }

TEST(Program, WrongCommandLinesExitWithStatusTwoAndOneLine)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--size", "0x0"},
        {"--level", "12"},
        {"--headless"},
        {"--headless", "--replay", "/nonexistent/recording.txt"},
    };
    for (const auto& args : cases) {
        BinaryRun run = runTumblefern(args);
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_EQ(run.out, "");
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.rfind("tumblefern: ", 0), 0u) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

TEST(Program, HelpAndVersionAnswerAsUsersExpect)
{
    BinaryRun help = runTumblefern({"-h"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, runTumblefern({"--help"}).out);
    BinaryRun version = runTumblefern({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("tumblefern ", 0), 0u) << version.out;
    EXPECT_EQ(version.out.find('\n'), version.out.size() - 1);
}

// Stopped by SIGTERM (a CI timeout) or SIGINT (Ctrl-C), a run still ends as a run
// ends: the summary line, the recording's end line, and the signal's exit status.
TEST(ProgramFrame, AHeadlessRunStoppedByASignalStillWritesItsSummaryAndItsRecording)
{
    const struct {
        int signal;
        bool screenshots;
    } cases[] = {{SIGTERM, false}, {SIGTERM, true}, {SIGINT, false}};
    for (const auto& c : cases) {
        fs::path folder = fs::path(dataDir()) / ("signal-" + std::to_string(c.signal) + (c.screenshots ? "-shots" : ""));
        std::vector<std::string> args = {"--demo", "--headless", "--seconds", "100000", "--seed", "3", "--data-dir",
                                         folder.string(), "--record", (folder / "run.txt").string()};
        if (c.screenshots) args.insert(args.end(), {"--screenshot", (folder / "shots").string(), "--every", "20"});
        fs::create_directories(folder);
        BinaryRun run = runTumblefernAndSignal(args, c.signal, 1.0);
        EXPECT_EQ(run.status, 128 + c.signal) << run.err;
        ASSERT_EQ(run.out.find('\n'), run.out.size() - 1) << run.out;
        auto summary = nlohmann::json::parse(run.out);
        EXPECT_EQ(summary["stopped_by"], c.signal == SIGTERM ? "SIGTERM" : "SIGINT");
        std::ifstream recording(folder / "run.txt");
        std::string line, last;
        while (std::getline(recording, line)) last = line;
        EXPECT_EQ(last, "end " + std::to_string(summary["frames"].get<uint64_t>()));
    }
    fs::remove_all(dataDir());
}

// The recording's header carries the level, the seed, the surface and the Java VM's absence:
// the replay is asked for nothing but the file (and a fresh data folder of its own).
TEST(Program, ALevelRecordingReplaysWithNoOptionsToTheSameState)
{
    fs::path folder = fs::path(dataDir()) / "level";
    fs::path file = folder / "level10.txt";
    fs::create_directories(folder);
    BinaryRun recorded = runTumblefern({"--headless", "--level", "10", "--autoplay", "--seconds", "12", "--seed", "11",
                                        "--size", "2340x1080", "--no-jvm", "--data-dir", (folder / "a").string(),
                                        "--record", file.string()});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    BinaryRun replayed = runTumblefern({"--headless", "--replay", file.string(), "--data-dir", (folder / "b").string()});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    auto a = nlohmann::json::parse(recorded.out), b = nlohmann::json::parse(replayed.out);
    EXPECT_EQ(a["scene"], "Balloon_Popup");
    EXPECT_EQ(b["frames"], a["frames"]);
    EXPECT_EQ(b["seed"], 11);
    EXPECT_EQ(b["state_hash"], a["state_hash"]);
    fs::remove_all(dataDir());
}

// Recorded and replayed in the same data folder: the replay starts from the settings the
// recorded run found (none: the title's first visit, with its story), not from what that run
// saved (the story told), and leaves the player's settings file as it was.
TEST(Program, AReplayStartsFromTheRecordedSettingsAndLeavesThePlayersAlone)
{
    fs::path data = fs::path(dataDir()) / "game-data";
    fs::path file = fs::path(dataDir()) / "title.txt";
    BinaryRun recorded = runTumblefern({"--headless", "--no-jvm", "--seed", "3", "--seconds", "12", "--data-dir",
                                        data.string(), "--record", file.string()});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    auto text = [](const fs::path& path) {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    std::string saved = text(data / "settings.txt");
    BinaryRun replayed = runTumblefern({"--headless", "--replay", file.string(), "--data-dir", data.string()});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(nlohmann::json::parse(replayed.out)["state_hash"], nlohmann::json::parse(recorded.out)["state_hash"]);
    EXPECT_EQ(text(data / "settings.txt"), saved);
    EXPECT_NE(text(file).find("\nsettings none\n"), std::string::npos) << "it found no settings file";
    EXPECT_TRUE(fs::exists(data / "replay-settings.txt"));
    fs::remove_all(dataDir());
}

// The family-safe choice is part of the run's setup, also without a Java VM: the replay of the
// bot's dress-up, where a locked item asks its question instead of a video, follows the recording.
TEST(Program, AFamilySafeRecordingReplaysFamilySafe)
{
    fs::path file = fs::path(dataDir()) / "family.txt";
    BinaryRun recorded = runTumblefern({"--headless", "--no-jvm", "--family-safe", "--level", "3", "--autoplay",
                                        "--seed", "3", "--seconds", "20", "--data-dir", dataDir(), "--record",
                                        file.string()});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    BinaryRun replayed = runTumblefern({"--headless", "--replay", file.string(), "--data-dir", dataDir()});
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(nlohmann::json::parse(replayed.out)["state_hash"], nlohmann::json::parse(recorded.out)["state_hash"]);
    fs::remove_all(dataDir());
}

// The host stand-ins' settings (here one given to the VM from outside) go into the header,
// and the replay's VM is started with them.
TEST(Program, AJavaVmRecordingCarriesTheStandInsSettingsIntoItsReplay)
{
    // The VM handles SIGSEGV itself and the leak checker cannot follow it (sanitizer builds).
    ::setenv("ASAN_OPTIONS", "handle_segv=0:detect_leaks=0", 1);
    fs::path folder = fs::path(dataDir()) / "jvm";
    fs::path file = folder / "run.txt";
    fs::create_directories(folder);
    ::setenv("JAVA_TOOL_OPTIONS", "-Dtumblefern.ad.interstitialDelay=45", 1);
    BinaryRun recorded = runTumblefern({"--headless", "--seconds", "7", "--seed", "5", "--data-dir",
                                        (folder / "a").string(), "--record", file.string()});
    ::unsetenv("JAVA_TOOL_OPTIONS");
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    std::ifstream in(file);
    std::string header((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(header.find("\njvm yes\nhost "), std::string::npos) << header;
    EXPECT_NE(header.find(" tumblefern.ad.interstitialDelay=45 "), std::string::npos) << header;
    EXPECT_NE(header.find(" tumblefern.ad.bannerDelay=60 "), std::string::npos) << "defaults are kept too";
    BinaryRun replayed = runTumblefern({"--headless", "--replay", file.string(), "--data-dir", (folder / "b").string()});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_NE(replayed.err.find("Java VM started"), std::string::npos) << replayed.err;
    EXPECT_EQ(nlohmann::json::parse(replayed.out)["state_hash"], nlohmann::json::parse(recorded.out)["state_hash"]);
    fs::remove_all(dataDir());
}

TEST(Program, HelpListsEveryOption)
{
    BinaryRun run = runTumblefern({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* option : {"--headless", "--frames", "--seconds", "--screenshot", "--every", "--seed", "--data-dir",
                               "--assets", "--record", "--replay", "--level", "--autoplay", "--demo", "--no-jvm",
                               "--family-safe", "--size",
                               "--fullscreen", "--help", "--version"})
        EXPECT_NE(run.out.find(std::string(option) + " "), std::string::npos) << option;
}

// The bot over every level with the host stand-ins, in each policy: the summary lists every
// advertisement the game asked for, so that a run's placements can be audited from outside.
TEST(Program, TheSummaryListsTheAdvertisementsAskedForInEachPolicy)
{
    // The VM handles SIGSEGV itself and the leak checker cannot follow it (sanitizer builds).
    ::setenv("ASAN_OPTIONS", "handle_segv=0:detect_leaks=0", 1);
    auto ads = [](const std::vector<std::string>& extra) {
        std::vector<std::string> args{"--headless", "--autoplay", "--seed", "1", "--data-dir", dataDir()};
        args.insert(args.end(), extra.begin(), extra.end());
        BinaryRun run = runTumblefern(args);
        EXPECT_EQ(run.status, 0) << run.err;
        fs::remove_all(dataDir());
        return nlohmann::json::parse(run.out)["ads"];
    };
    auto kinds = [](const nlohmann::json& list) {
        std::vector<std::string> all;
        for (const auto& ad : list) {
            EXPECT_TRUE(ad["second"].is_number());
            all.push_back(ad["kind"].get<std::string>());
        }
        return all;
    };
    auto has = [](const std::vector<std::string>& all, const char* kind) {
        return std::find(all.begin(), all.end(), kind) != all.end();
    };

    const nlohmann::json byDefault = ads({});
    const std::vector<std::string> defaultKinds = kinds(byDefault);
    EXPECT_TRUE(has(defaultKinds, "overlay")) << byDefault.dump();
    EXPECT_TRUE(has(defaultKinds, "interstitial")) << byDefault.dump();
    EXPECT_TRUE(has(defaultKinds, "rewarded_video")) << byDefault.dump();

    const nlohmann::json familySafe = ads({"--family-safe"});
    const std::vector<std::string> familyKinds = kinds(familySafe);
    EXPECT_FALSE(has(familyKinds, "overlay")) << familySafe.dump();
    EXPECT_FALSE(has(familyKinds, "rectangle")) << familySafe.dump();
    EXPECT_TRUE(has(familyKinds, "rewarded_video")) << "the bot said yes to a loaded video: " << familySafe.dump();
    EXPECT_LT(familySafe.size(), byDefault.size());
    for (const auto& ad : familySafe) EXPECT_GE(ad["second"].get<double>(), 60.0) << ad.dump();
}

// Draws PNG frames through the GL driver: a Frame test.
TEST(ProgramFrame, AHeadlessRunEndsWithOneLineOfJson)
{
    fs::path shots = fs::path(dataDir()) / "shots";
    BinaryRun run = runTumblefern({"--demo", "--headless", "--seconds", "0.5", "--seed", "3", "--data-dir", dataDir(),
                                   "--screenshot", shots.string(), "--every", "0.25"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.out.find('\n'), run.out.size() - 1) << run.out;
    auto summary = nlohmann::json::parse(run.out);
    EXPECT_EQ(summary["frames"], 30);
    EXPECT_DOUBLE_EQ(summary["seconds"].get<double>(), 0.5);
    EXPECT_EQ(summary["scene"], "Demo_Meadow");
    EXPECT_EQ(summary["missing_assets"], 0);
    EXPECT_EQ(summary["levels_completed"], nlohmann::json::array());
    EXPECT_EQ(summary["seed"], 3);
    EXPECT_EQ(summary["state_hash"].get<std::string>().size(), 16u);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(shots)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"frame-000001-Demo_Meadow.png", "frame-000015-Demo_Meadow.png",
                                               "frame-000030-Demo_Meadow.png"}));
    fs::remove_all(dataDir());
}

} // namespace
