// The bonnet: the garage pushes the engine bay and takes up its own settings
// again on the way back; in the bay, oil before water, and the wires in order.
#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "engine/media/sprite.h"
#include "engine/nodes/scene.h"
#include "engine/query/scene_query.h"
#include "game/app/Globals.h"
#include "game/levels/garage/Bonet_View.h"
#include "game/levels/garage/Garage_View.h"
#include "tests/garage/garage_fixture.h"

using namespace tf;

namespace {

// Starts with the engine bay pushed over a base scene, so the garage's earlier jobs are skipped
// and the bay still has a scene to pop back to.
class Bay : public GarageLevel {
protected:
    void SetUp() override { Push_Over_Base(&Bonet_View::createScene); }
    Bonet_View* bay() const { return static_cast<Bonet_View*>(query::firstByClass(Root(), "Bonet_View")); }
};

// The step counts finished jobs: 1 after the oil, 2 after the water, 3 after the first wire; the
// second wire pops the bay. A tag of -1 marks a part not yet used and 1 a part that was accepted.
TEST_F(Bay, WaterOnlyAfterOilAndTheWiresInTheirOrder)
{
    // Taken while the bay is on top, so the end of the test can tell that the bay has left the
    // stack.
    const std::size_t stack = host->director()->getSceneStackSize();
    host->runSeconds(2);
    EXPECT_EQ(bay()->step(), 0);
    Tap_Wire(0);
    EXPECT_EQ(Picture("BONT_Wire1_2.png")->getTag(), -1);

    Sprite* oil = Sprite_Of("BONT_caroil.png");
    const Vec2 home = oil->getPosition();
    // This drop misses the filler, so the can must return home with its tag unset and be ready for
    // another try.
    Pour("BONT_caroil.png", {330, 250});
    host->runSeconds(0.55);
    EXPECT_TRUE(oil->isVisible()) << "let go before the filler, the can is back";
    EXPECT_EQ(oil->getPosition(), home);
    EXPECT_EQ(oil->getTag(), -1);

    Pour("BONT_caroil.png", kOverOilFiller);
    EXPECT_EQ(oil->getTag(), 1);
    host->runSeconds(1);
    Tap_Wire(0);
    EXPECT_EQ(Picture("BONT_Wire1_2.png")->getTag(), -1) << "no touch arrives while the oil pours";
    ASSERT_TRUE(Wait_Until([&] { return bay()->step() == 1; }, 4));
    host->runSeconds(2);
    Pour("BONT_WaterCan.png", kOverWaterFiller);
    EXPECT_EQ(Sprite_Of("BONT_WaterCan.png")->getTag(), 1);
    ASSERT_TRUE(Wait_Until([&] { return bay()->step() == 2; }, 5));
    host->runSeconds(1);

    // The wires are open to touch from step 2 on, so this tap is refused for its order alone.
    Tap_Wire(1);
    EXPECT_EQ(Picture("BONT_Wire2_2.png")->getTag(), -1) << "the first wire comes first";
    Tap_Wire(0);
    EXPECT_EQ(Picture("BONT_Wire1_2.png")->getTag(), 1);
    EXPECT_TRUE(Picture("BONT_Wire1_1.png")->isVisible());
    ASSERT_TRUE(Wait_Until([&] { return bay()->step() == 3; }, 2));
    host->runSeconds(1);
    Tap_Wire(1);
    EXPECT_EQ(Picture("BONT_Wire2_2.png")->getTag(), 1);
    EXPECT_TRUE(Wait_Until([&] { return Popped(stack); }, 3));
    EXPECT_FALSE(SUB_VIEW_BANNER);
}

using Bonnet = GarageLevel;

// A tap right of the car still opens the bonnet; back in the garage the bonnet closes and the
// garage's banner and direction return.
TEST_F(Bonnet, TheBayIsPushedAndTheGarageTakesUpItsSettingsOnReturn)
{
    // These jobs come before the engine in the garage, and the bonnet is tapped once they are
    // done.
    Clean_Garage();
    Wash_Car();
    Fit_Windscreen();
    Tap({1100, 300});
    // The node is kept because opening and closing swap the picture on the same node; the later
    // checks look a picture up by name and compare it with this pointer.
    Node* bonnet = Picture("GRG_Car_1_Bonet_2.png");
    ASSERT_NE(bonnet, nullptr);
    ASSERT_TRUE(Wait_Until([&] { return query::firstByClass(Root(), "Bonet_View") != nullptr; }, 2));
    // The push runs through a transition, and the bay is worked on only once that has ended.
    ASSERT_TRUE(Wait_Until([&] { return !host->director()->getRunningTransition(); }, 2));
    EXPECT_EQ(Direction, 1);

    Repair_Engine();
    EXPECT_EQ(Picture("GRG_Car_1_Bonet_2.png"), bonnet) << "still open just after the bay pops";
    ASSERT_TRUE(Wait_Until([&] { return Picture("GRG_Car_1_Bonet_1.png") == bonnet; }, 2));
    EXPECT_TRUE(SUB_VIEW_BANNER);
    // The bay had set the direction to 1; the garage has to put its own 6 back when it is
    // uncovered.
    EXPECT_EQ(Direction, 6);
    EXPECT_TRUE(Wait_Until([&] { return scene()->step() == 9; }, 2));
}

} // namespace
