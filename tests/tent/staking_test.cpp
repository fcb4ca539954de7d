// Staking the corners: any order, the second rod only at its own corner, a
// staked corner takes no rod, pegs and hammers refuse done spots, and
// touches wait while a rod lands or a hammer strikes. The field under the
// opaque top view is left out only while the top view covers it all.
#include "engine/media/sprite.h"
#include "engine/query/scene_query.h"
#include "game/furniture/Hand_Indication.h"
#include "game/levels/tent/Tent_Corners.h"
#include "game/levels/tent/Tent_Making.h"
#include "tests/tent/tent_fixture.h"

using namespace tf;

class TentStaking : public TentLevel {};

TEST_F(TentStaking, CornersInAnyOrderAndEachSecondRodAtItsOwnCorner)
{
    Play_To_Rods();
    Drag(scene()->rodTool(1), tent::kCorners[2].marker);
    ASSERT_TRUE(Wait_Until([&] { return scene()->rodTool(2)->isVisible() && Hand_Showing(TM_Hand); }, 5));
    // The second rod over another corner is not taken: it goes back to its place.
    Drag(scene()->rodTool(2), tent::kCorners[0].marker);
    host->runSeconds(1);
    EXPECT_FALSE(scene()->secondRod(1)->isVisible());
    EXPECT_FALSE(scene()->secondRod(3)->isVisible());
    EXPECT_TRUE(scene()->rodTool(2)->isVisible());
    Drag(scene()->rodTool(2), tent::kCorners[2].marker);
    EXPECT_TRUE(scene()->secondRod(3)->isVisible());
    ASSERT_TRUE(Wait_Until([&] { return scene()->line(3)->getTag() == 1; }, 1));

    // A staked corner takes no first rod.
    Wait_Ready();
    Drag(scene()->rodTool(1), tent::kCorners[2].marker);
    host->runSeconds(1);
    EXPECT_TRUE(scene()->rodTool(1)->isVisible());
    EXPECT_FALSE(scene()->line(1)->isVisible());

    for (int k : {4, 1, 2}) {
        Wait_Ready();
        Stake_Corner(k);
    }
    EXPECT_TRUE(Wait_Step(3, 4));
}

TEST_F(TentStaking, TouchesWaitWhileARodLands)
{
    Play_To_Rods();
    Drag(scene()->rodTool(1), tent::kCorners[0].marker);
    // Within the 1.7 s the second rod (grown in after 1.8 s) cannot be taken, nor anything else.
    host->runSeconds(1.0);
    host->tap(At(scene()->rodTool(1)));
    EXPECT_FALSE(scene()->inUse()->isVisible());
    EXPECT_TRUE(Wait_Until([&] { return scene()->rodTool(2)->isVisible(); }, 3));
}

TEST_F(TentStaking, PegsAndHammersRefuseDoneSpots)
{
    Play_To_Pegs();
    Drag(scene()->pegTool(), scene()->peg(2)->getPosition());
    ASSERT_TRUE(scene()->peg(2)->isVisible());
    Wait_Ready();
    Drag(scene()->pegTool(), scene()->peg(2)->getPosition());
    host->runSeconds(1);
    EXPECT_TRUE(scene()->pegTool()->isVisible());
    EXPECT_EQ(scene()->step(), 3);
    for (int k : {1, 3, 4}) {
        Wait_Ready();
        Drag(scene()->pegTool(), scene()->peg(k)->getPosition());
    }
    ASSERT_TRUE(Wait_Step(4));
    Wait_Ready();

    // Peg 4's way passes over no other peg.
    Drag(scene()->hammerTool(), scene()->peg(4)->getPosition());
    EXPECT_EQ(scene()->peg(4)->getTag(), 1);
    // During the 2 s of the strikes the hammer cannot be taken again.
    host->runSeconds(1);
    host->tap(At(scene()->hammerTool()));
    EXPECT_FALSE(scene()->inUse()->isVisible());
    ASSERT_TRUE(Wait_Until([&] { return Hand_Showing(TM_Hand); }, 6));
    EXPECT_EQ(query::pictureOf(scene()->peg(4)), "TM_Nail_4.png");
    EXPECT_TRUE(scene()->hammerTool()->isVisible());

    Drag(scene()->hammerTool(), scene()->peg(4)->getPosition());
    host->runSeconds(1);
    EXPECT_EQ(query::pictureOf(scene()->peg(4)), "TM_Nail_4.png");
    EXPECT_EQ(scene()->peg(1)->getTag(), -1);
    EXPECT_EQ(scene()->step(), 4);
}

TEST_F(TentStaking, TheFieldIsLeftOutOnlyWhileTheTopViewCoversIt)
{
    const Node* topView = Picture("TM_Top_View_Bg.png");
    const auto fieldShows = [&] {
        for (const char* picture : {"TM_SKY.png", "TM_BG.png", "Balloon_Cloud.png"}) {
            if (!query::effectivelyVisible(Picture(picture))) return false;
        }
        return true;
    };
    bool uncovered = false;
    const auto watching = [&](const std::function<bool()>& until) {
        return [&, until] {
            uncovered |= !fieldShows() && topView->getOpacity() < 255;
            return until();
        };
    };
    Play_To_Hammer();
    EXPECT_FALSE(fieldShows());
    EXPECT_EQ(topView->getOpacity(), 255);
    for (int k = 1; k <= tent::kCornerCount; ++k) {
        Drag(scene()->hammerTool(), scene()->peg(k)->getPosition());
        ASSERT_TRUE(Wait_Until(watching([&] { return Hand_Showing(TM_Hand) || scene()->step() == 5; }), 6));
    }
    ASSERT_TRUE(Wait_Until(watching([&] { return scene()->step() == 5 && topView->getOpacity() == 0; }), 6));
    EXPECT_TRUE(fieldShows());
    EXPECT_FALSE(uncovered);
}
