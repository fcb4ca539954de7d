// The garage's clean-up: the trash into the dustbin, the mop over the floor,
// the broom over the webs, and how each step ends.
#include <gtest/gtest.h>

#include "engine/media/progress_timer.h"
#include "engine/media/sprite.h"
#include "engine/query/scene_query.h"
#include "game/levels/garage/Garage_View.h"
#include "tests/garage/garage_fixture.h"

using namespace tf;

namespace {

using Cleanup = GarageLevel;

TEST_F(Cleanup, APieceDroppedAwayGoesBackAndTheSeventhInTheBinBringsTheMop)
{
    Wait_Step(0);
    Sprite* can = Sprite_Of("GRG_Trash_1.png");
    const Vec2 home = can->getPosition();
    // The point lies far from kOverBin at (117, 190), so the drop has to miss.
    Drop_Trash(1, {600, 400});
    host->runSeconds(1.1);
    EXPECT_TRUE(can->isVisible()) << "a piece let go away from the bin lies where it was";
    EXPECT_EQ(can->getPosition(), home);
    EXPECT_EQ(scene()->step(), 0);

    Bin_All_Trash();
    EXPECT_FALSE(can->isVisible());
    Press(Centre(can));
    Lift(Centre(can));
    host->runSeconds(0.2);
    EXPECT_FALSE(can->isVisible()) << "a piece in the bin cannot be taken again";
    Wait_Step(1);
    // Eight drops and one press on a binned piece have been made by now, yet only seven sounds are
    // counted, so neither the miss nor the press on the hidden piece makes one.
    EXPECT_EQ(Effects("Trash_Object.mp3"), 7u);
    EXPECT_TRUE(Sprite_Of("GRG_MopTool_1.png")->isVisible());
    EXPECT_FALSE(Sprite_Of("GRG_Trash_Back.png")->isVisible());
}

TEST_F(Cleanup, TheMopStaysBelowTheWallAndEndsOnTheRubThatFillsTheBar)
{
    Wait_Step(0);
    Bin_All_Trash();
    Wait_Step(1);
    Sprite* mop = Sprite_Of("GRG_MopTool_1.png");
    Press(Centre(mop));
    Move_To({500, 600});
    // With the mop in hand two nodes carry its picture, the one in the scene and the one that
    // follows the finger. Comparing with the pointer taken earlier picks out the held one,
    // whatever their order.
    const std::vector<Node*> mops = query::byPicture(Root(), "GRG_MopTool_1.png");
    ASSERT_EQ(mops.size(), 2u);
    const Node* held = mops[0] == mop ? mops[1] : mops[0];
    // The finger is at height 600 but the held mop stops at 425, while its x still follows the
    // finger to 500.
    EXPECT_FLOAT_EQ(held->getPositionY(), 425);
    EXPECT_FLOAT_EQ(held->getPositionX(), 500);
    Lift({500, 600});
    host->runSeconds(1);

    Mop_Floor();
    host->runFrames(2);
    EXPECT_GT(Bar()->getPercentage(), 99.99f) << "the 102nd rub fills the bar and ends the step";
    Wait_Step(2);
    EXPECT_TRUE(Sprite_Of("GRG_BroomTool_1.png")->isVisible());
}

TEST_F(Cleanup, TheBroomEndsAtNinetyNinePercent)
{
    Wait_Step(0);
    Bin_All_Trash();
    Wait_Step(1);
    Mop_Floor();
    // Mop_Floor leaves the finger down, so it is lifted here before Sweep_Webs presses on the
    // broom.
    Lift({0, 0});
    Wait_Step(2);
    Sweep_Webs();
    EXPECT_TRUE(Wait_Until([&] { return scene()->step() == 3; }, 3)) << "51 sweeps make 99.96 percent: enough";
    // Each sweep adds 1.96, so 51 of them give 99.96, and the step must end although the bar never
    // reaches 100.
    EXPECT_NEAR(Bar()->getPercentage(), 99.96f, 0.01f);
}

} // namespace
