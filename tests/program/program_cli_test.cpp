// The built program from the outside: exit statuses, the one error line,
// --help and the one line of JSON at the end of a run.
#include <gtest/gtest.h>

#include <filesystem>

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

TEST(Program, HelpListsEveryOption)
{
    BinaryRun run = runTumblefern({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* option : {"--headless", "--frames", "--seconds", "--screenshot", "--every", "--seed", "--data-dir",
                               "--assets", "--record", "--replay", "--level", "--autoplay", "--demo", "--no-jvm", "--size",
                               "--fullscreen", "--help"})
        EXPECT_NE(run.out.find(std::string(option) + " "), std::string::npos) << option;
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
