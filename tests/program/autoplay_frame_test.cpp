// Leaving out what changes no pixel changes no pixel: the bot plays the morning level twice with
// the same seed, once with everything drawn and once without what is unseen, and every frame
// drawn along the way is the same to the byte, while the second run paints less.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/director/director.h"
#include "engine/render/draw_list.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/offscreen_gl.h"
#include "tumblefern/session.h"

namespace {

constexpr int kWidth = 1136, kHeight = 640;
constexpr uint64_t kEveryFrames = 90;

struct Played {
    std::vector<std::vector<uint8_t>> frames;
    double paintedScreens = 0;
};

Played playMorning(bool skipsUnseen)
{
    tf::ProgramOptions options;
    options.headless = true;
    options.autoplay = true;
    options.level = 1;
    options.noJvm = true;
    options.seed = 26;
    options.dataDir = tf::makeTempFolder("tf-unseen");
    options.assetDir = std::getenv("TF_ASSET_DIR") ? std::getenv("TF_ASSET_DIR") : "";
    std::string error;
    int status = 0;
    auto session = tf::Session::create(options, error, status);
    EXPECT_TRUE(session) << error;
    Played played;
    if (!session) return played;
    const tf::Size surface(kWidth, kHeight);
    session->launch(nullptr, [surface](const std::string& title) { return tf::GLView::createPlain(title, surface); });
    tf::Director* director = tf::Director::getInstance();
    director->setSkipsUnseen(skipsUnseen);
    tf::OffscreenGl gl;
    while (!session->done(true)) {
        session->frame();
        if (session->framesRun() % kEveryFrames != 0) continue;
        played.frames.emplace_back();
        EXPECT_TRUE(gl.capture(played.frames.back(), kWidth, kHeight));
        tf::DrawList list;
        director->buildDrawList(list);
        played.paintedScreens += list.paintedScreens(tf::Rect(0, 0, kWidth, kHeight));
    }
    EXPECT_EQ(session->autoplayFailure(), "");
    session.reset();
    std::filesystem::remove_all(options.dataDir);
    return played;
}

} // namespace

TEST(AutoplayFrame, IsTheSameWithAndWithoutLeavingOutWhatChangesNoPixel)
{
    const Played all = playMorning(false);
    const Played seen = playMorning(true);
    ASSERT_GT(all.frames.size(), 20u);
    ASSERT_EQ(all.frames.size(), seen.frames.size());
    for (std::size_t i = 0; i < all.frames.size(); ++i)
        EXPECT_TRUE(all.frames[i] == seen.frames[i]) << "frame " << (i + 1) * kEveryFrames << " differs";
    EXPECT_LT(seen.paintedScreens, all.paintedScreens * 0.8);
}
