// The bot asked to play in the middle of a run (the page's test does so once its own taps
// have opened a level): it plays on from the screen that shows, and the run ends with the level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/headless/headless_host.h"
#include "tumblefern/session.h"

TEST(AutoplayTakeover, TheBotPlaysOnFromTheScreenShowingAndTheRunEndsWithTheLevel)
{
    tf::ProgramOptions options;
    options.headless = true;
    options.level = 10;
    options.noJvm = true;
    options.seed = 4;
    options.frames = 20000;
    options.dataDir = tf::makeTempFolder("tf-takeover");
    options.assetDir = std::getenv("TF_ASSET_DIR") ? std::getenv("TF_ASSET_DIR") : "";
    std::string error;
    int status = 0;
    auto session = tf::Session::create(options, error, status);
    ASSERT_TRUE(session) << error;
    session->launch(nullptr, [](const std::string& title) { return tf::GLView::createPlain(title, {1136, 640}); });
    // The level's story is up, and nobody plays: the run would go on to its frame limit.
    for (int i = 0; i < 180; ++i) session->frame();
    EXPECT_FALSE(session->done(true));
    EXPECT_EQ(session->runningSceneClass(), "Balloon_Popup");

    session->startAutoplay(10);
    while (!session->done(true)) session->frame();
    EXPECT_EQ(session->autoplayFailure(), "");
    EXPECT_LT(session->framesRun(), *options.frames) << "the bot ended the run, not the frame limit";
    EXPECT_NE(session->summaryJson().find("\"levels_completed\":[10]"), std::string::npos) << session->summaryJson();
    session.reset();
    std::filesystem::remove_all(options.dataDir);
}
