// Whole games in the headless host: the bot's aim wins, a careless archer
// loses, and the same seed always ends the same way in the same frame.
#include <filesystem>
#include <functional>

#include "engine/query/scene_query.h"
#include "engine/media/sprite.h"
#include "engine/nodes/scene.h"
#include "game/furniture/Setting_Panel.h"
#include "game/levels/balloon/Balloon_Popup.h"
#include "platform/headless/offscreen_gl.h"
#include "tests/balloon/balloon_fixture.h"

using namespace tf;

namespace {

struct Outcome {
    bool won = false;
    bool lost = false;
    uint64_t frame = 0;
    std::string score;
    std::string arrows;
    bool operator==(const Outcome&) const = default;
};

} // namespace

class BalloonGame : public BalloonLevel {
protected:
    // Plays until a result popup opens; the shooter takes one shot or lets a frame pass.
    Outcome Play_To_The_End(const std::function<void()>& shooter)
    {
        Start_Game();
        Outcome outcome;
        while (host->frame() < 60 * 600) {
            outcome.won = Balloon_STN->isResultPopupOpen();
            outcome.lost = Balloon_STN->isGameOverOpen();
            if (outcome.won || outcome.lost) break;
            shooter();
        }
        outcome.frame = host->frame();
        outcome.score = counter("Score:");
        outcome.arrows = counter("Arrow:");
        return outcome;
    }

    void Aimed_Shot()
    {
        if (auto drag = autoplay::Next_Balloon_Drag(query::visibleScene())) {
            Play(*drag);
        } else {
            host->runFrames(1);
        }
    }

    // Always up at the steepest the bow allows, whatever the balloons do.
    void Careless_Shot()
    {
        Shoot(54);
        Reload();
    }
};

TEST_F(BalloonGame, TheAimWinsAndTheSameSeedEndsTheSameWay)
{
    for (uint64_t seed : {1u, 7u, 2024u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Open_Game(seed);
        const Outcome first = Play_To_The_End([this] { Aimed_Shot(); });
        EXPECT_TRUE(first.won);
        EXPECT_EQ(first.score, "Score:20");
        EXPECT_EQ(host->store().getIntegerForKey("Unlock_11"), 111);
        // Once the game is over the balloons stop at the end of their rise.
        host->runSeconds(10);
        for (Sprite* balloon : balloons()) EXPECT_FALSE(query::runsAction(balloon));

        Open_Game(seed);
        EXPECT_EQ(Play_To_The_End([this] { Aimed_Shot(); }), first);
    }
}

TEST_F(BalloonGame, ACarelessArcherLosesTheSameWayEveryTime)
{
    const Outcome first = Play_To_The_End([this] { Careless_Shot(); });
    EXPECT_TRUE(first.lost);
    EXPECT_EQ(first.arrows, "Arrow:0");

    Open_Game(1);
    EXPECT_EQ(Play_To_The_End([this] { Careless_Shot(); }), first);
}

// Pictures to look at: the bow drawn, and a balloon bursting.
// Drawn through the GL driver: a Frame test.
class BalloonFrame : public BalloonLevel {};

TEST_F(BalloonFrame, ScreenshotsOfTheBowDrawnAndABurst)
{
    OffscreenGl gl;
    if (!gl.open()) GTEST_SKIP() << "no GL context here";
    const std::string folder = std::string(TF_BINARY_DIR) + "/screens/";
    std::filesystem::create_directories(folder);
    Start_Game();
    host->runSeconds(5);
    Park_Balloons();
    const std::vector<Vec2> path = Tip_Path(15);
    const std::vector<Sprite*> all = balloons();
    for (std::size_t i = 0; i < all.size(); ++i)
        Put_Balloon(all[i], {300.0f + 70.0f * static_cast<float>(i), 480.0f - 25.0f * static_cast<float>(i % 5)});
    Put_Balloon(all[4], path[16]);

    Draw(15);
    EXPECT_TRUE(gl.screenshot(folder + "balloon_bow_drawn.png"));
    Up({260, 70});
    for (int frame = 0; frame < 60 && all[4]->getOpacity() == 255; ++frame) host->runFrames(1);
    host->runFrames(6);
    EXPECT_EQ(all[4]->getOpacity(), 0);
    EXPECT_TRUE(gl.screenshot(folder + "balloon_burst.png"));
}
