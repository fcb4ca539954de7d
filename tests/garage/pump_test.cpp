// The air pump: each scrubbed flat tyre is pumped once, in either order, and
// the second ends the repairs.
#include <gtest/gtest.h>

#include "engine/media/sprite.h"
#include "engine/query/scene_query.h"
#include "game/levels/garage/Garage_View.h"
#include "tests/garage/garage_fixture.h"

using namespace tf;

namespace {

class Pump : public GarageLevel, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        GarageLevel::SetUp();
        Reach_Pump();
    }
};

// Six spray sounds belong to one tyre, so the total shows which visits counted: 6 after the first,
// still 6 after the repeat, and 12 after the other tyre.
TEST_P(Pump, EachTyreIsPumpedOnceInEitherOrder)
{
    const int first = GetParam();
    Pump_Tyre(first);
    EXPECT_EQ(Effects("snd_spray.mp3"), 6u);
    EXPECT_EQ(scene()->step(), 10);
    Pump_Tyre(first);
    EXPECT_EQ(Effects("snd_spray.mp3"), 6u) << "a pumped tyre is not pumped again";
    Pump_Tyre(1 - first);
    EXPECT_EQ(Effects("snd_spray.mp3"), 12u);
    EXPECT_TRUE(Wait_Until([&] { return scene()->step() == 11; }, 2));
    // The flat tyres share one picture, so they are checked together as a list.
    for (Node* flat : query::byPicture(Root(), "GRG_NoAirTayer_1.png")) EXPECT_EQ(flat->getOpacity(), 0);
}

// The parameter is the side pumped first, and 1 - first gives the other, so the two runs cover 0
// then 1 and 1 then 0.
INSTANTIATE_TEST_SUITE_P(LeftOrRightFirst, Pump, ::testing::Values(0, 1));

} // namespace
