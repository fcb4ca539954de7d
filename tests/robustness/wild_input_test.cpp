// Wild input: a child who taps, drags and presses the back key anywhere, at any moment. Nothing
// may crash or ask for a missing asset, and the game keeps running frames. Each run starts
// somewhere else (launch, or straight into a level) with its own seed.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/random.h"
#include "engine/files/file_utils.h"
#include "engine/query/scene_query.h"
#include "game/app/Ad_Policy.h"
#include "game/app/Globals.h"
#include "platform/headless/headless_host.h"
#include "tests/support/child_dice.h"
#include "tests/support/launched_game.h"

namespace tf {
namespace {

struct Start {
    int level;  // 0: from launch
    uint64_t seed;
    bool familySafe = false;
};

class WildInput : public ::testing::TestWithParam<Start> {};

TEST_P(WildInput, NothingBreaks)
{
    const Start start = GetParam();
    Set_Ad_Setting(start.familySafe ? Ad_Setting::Family_Safe : Ad_Setting::Default);
    Launched_Game game(start.seed, start.level);
    HeadlessHost& host = game.host;

    Child_Dice dice{start.seed * 7919 + 17};
    const double seconds = 240;
    Vec2 finger;
    bool down = false;
    for (int frame = 0; frame < seconds * 60 && !host.director()->isEnded(); ++frame) {
        uint32_t roll = dice.next() % 100;
        if (!down && roll < 6) {
            finger = {dice.within(-50, 1186), dice.within(-50, 690)};
            host.touchDown(finger);
            down = true;
        } else if (down && roll < 40) {
            finger += Vec2(dice.within(-40, 40), dice.within(-40, 40));
            host.touchMove(finger);
        } else if (down && roll < 48) {
            host.touchUp(finger);
            down = false;
        } else if (roll == 99 && dice.next() % 4 == 0) {
            host.releaseKey(KeyCode::Back);
        }
        host.runFrames(1);
    }
    EXPECT_EQ(FileUtils::instance().missingAssetCount(), 0u);
    if (!host.director()->isEnded()) {
        EXPECT_FALSE(query::visibleSceneClass().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, WildInput,
                         ::testing::Values(Start{0, 1}, Start{0, 2}, Start{0, 3}, Start{1, 4}, Start{1, 5},
                                           Start{3, 8}, Start{3, 9}, Start{10, 6}, Start{10, 7},
                                           Start{0, 10, true}, Start{3, 11, true}, Start{7, 12, true}),
                         [](const ::testing::TestParamInfo<Start>& run) {
                             return (run.param.level ? "Level" + std::to_string(run.param.level) : std::string("Launch")) +
                                    "Seed" + std::to_string(run.param.seed) + (run.param.familySafe ? "FamilySafe" : "");
                         });

} // namespace
} // namespace tf
