// How the game ends: the 20th point, or the last arrow spent short of it.
#include "engine/query/scene_query.h"
#include "engine/media/sprite.h"
#include "engine/media/widget.h"
#include "game/app/Globals.h"
#include "game/furniture/Setting_Panel.h"
#include "game/furniture/Thought_popup.h"
#include "game/levels/balloon/Balloon_Popup.h"
#include "tests/balloon/balloon_fixture.h"

using namespace tf;

namespace {

struct Last_Arrow {
    int scoreBefore;
    bool hits;
    bool wins;
};

class BalloonEnding : public BalloonLevel, public testing::WithParamInterface<Last_Arrow> {
protected:
    // Spends 24 arrows, hits with the given number of them, and leaves the bow ready for the last.
    void Spend_All_But_One(int hits)
    {
        Start_Game();
        Park_Balloons();
        path_ = Tip_Path(0);
        for (int shot = 2; shot <= 24; ++shot) {
            Park_Balloons();
            if (shot - 1 <= hits) Put_Balloon(balloons()[static_cast<std::size_t>(shot % 13)], path_[20]);
            Shoot(0);
            Reload();
        }
        ASSERT_EQ(counter("Arrow:"), "Arrow:1");
        ASSERT_EQ(counter("Score:"), "Score:" + std::to_string(hits));
        Park_Balloons();
    }

    std::vector<Vec2> path_;
};

} // namespace

TEST_P(BalloonEnding, TheLastArrowDecides)
{
    const Last_Arrow& c = GetParam();
    Spend_All_But_One(c.scoreBefore);
    if (c.hits) Put_Balloon(balloons()[0], path_[20]);
    Shoot(0);
    host->runSeconds(1.0);
    EXPECT_EQ(counter("Arrow:"), "Arrow:0");
    EXPECT_EQ(counter("Score:"), "Score:" + std::to_string(c.scoreBefore + c.hits));

    if (c.wins) {
        EXPECT_EQ(Balloon_THINK->currentText(), "Camping Is \n Real Fun!!!");
        EXPECT_TRUE(Introduction);
        host->runSeconds(6.5);
        EXPECT_EQ(host->store().getIntegerForKey("Unlock_11"), 111);
        host->runSeconds(3);
        EXPECT_TRUE(Balloon_STN->isResultPopupOpen());
        EXPECT_FALSE(Balloon_STN->isGameOverOpen());
    } else {
        host->runSeconds(3);
        EXPECT_TRUE(Balloon_STN->isGameOverOpen());
        EXPECT_FALSE(Balloon_STN->isResultPopupOpen());
        EXPECT_EQ(host->store().getIntegerForKey("Unlock_11"), 0);
    }
    EXPECT_FALSE(Balloon_STN->settingButton()->isVisible());

    // Nothing more is shot, and the count never goes below zero, also with the panel and its
    // result popup gone (the level's own rule, not the popup, refuses the shot).
    const std::size_t swooshes = Effects("ArrowSwoosh.mp3");
    Balloon_STN->removeFromParent();
    ASSERT_FALSE(PopupOpen);
    Shoot(0);
    host->runSeconds(1.5);
    EXPECT_EQ(Effects("ArrowSwoosh.mp3"), swooshes);
    EXPECT_EQ(counter("Arrow:"), "Arrow:0");
}

INSTANTIATE_TEST_SUITE_P(Endings, BalloonEnding,
                         testing::Values(Last_Arrow{19, true, true}, Last_Arrow{19, false, false},
                                         Last_Arrow{18, true, false}),
                         [](const testing::TestParamInfo<Last_Arrow>& param) {
                             const Last_Arrow& c = param.param;
                             return std::string(c.hits ? "Hits" : "Misses") + "At" + std::to_string(c.scoreBefore);
                         });
