// The car's arrival and wash: what the breakdown leaves, the sponge's foam,
// the hose, and the tyres scrubbed in either order.
#include <gtest/gtest.h>

#include "engine/media/progress_timer.h"
#include "engine/media/sprite.h"
#include "engine/query/scene_query.h"
#include "game/furniture/Thought_popup.h"
#include "game/levels/garage/Garage_View.h"
#include "tests/garage/garage_fixture.h"

using namespace tf;

namespace {

class Wash : public GarageLevel {
protected:
    void SetUp() override
    {
        GarageLevel::SetUp();
        Clean_Garage();
    }
};

TEST_F(Wash, TheCarComesInBrokenAndTheFoamTakesItsMudAllAtOnce)
{
    Node* car = Picture("GRG_MainCar_1.png");
    EXPECT_TRUE(car->isVisible());
    EXPECT_FLOAT_EQ(car->getPositionX(), 582);
    EXPECT_FLOAT_EQ(car->getPositionY(), 177);
    // The flat and the sound tyre are told apart by opacity and not by visibility: the flat one is
    // opaque and the sound one fully transparent.
    EXPECT_EQ(Picture("GRG_NoAirTayer_1.png")->getOpacity(), 255);
    EXPECT_EQ(Picture("GRG_Tayer_1.png")->getOpacity(), 0);
    EXPECT_TRUE(Picture("GRG_GlassMove_4.png")->isVisible());
    EXPECT_EQ(Effects("Glass_Broken.mp3"), 1u);
    EXPECT_EQ(Effects("Car_Puncher.mp3"), 2u);
    EXPECT_EQ(scene()->step(), 3);

    Node* mud = Picture("GRG_CarDirt_3.png");
    Node* foam = Picture("GRG_CarFoam.png");
    Node* sponge = Picture("GRG_Sponge.png");
    Press(Centre(sponge));
    // The finger alternates between x 500 and 501, so each move differs from the last. The loop
    // stops at opacity 252, just short of the full 255, to look at the mud before the foam is
    // whole. The limit of 300 moves ends it if the foam stops growing.
    for (int i = 0; i < 300 && foam->getOpacity() < 252; ++i) Move_To(kOnCar + Vec2(static_cast<float>(i % 2), 0));
    EXPECT_EQ(mud->getOpacity(), 255) << "the mud stays until the foam is whole";
    // The finger is still down from the press on the sponge, so this carries on the same rub until
    // the foam is complete.
    Rub_Over(kOnCar, [foam] { return foam->getTag() == 1; });
    EXPECT_EQ(mud->getOpacity(), 0);
    Lift(kOnCar);
    Wait_Step(4);

    Rinse_Car();
    EXPECT_EQ(foam->getOpacity(), 0);
    EXPECT_TRUE(Wait_Until([&] { return scene()->step() == 5; }, 3));
}

// Each tyre, whichever comes first, gives one appreciation; the second ends the step.
class TyreOrder : public Wash, public ::testing::WithParamInterface<int> {};

TEST_P(TyreOrder, TheTyresComeCleanInEitherOrder)
{
    Soap_Car();
    Wait_Step(4);
    Rinse_Car();
    Wait_Step(5);
    const int firstSide = GetParam();
    // The pair is built from the parameter: 1 gives right then left, 0 gives left then right.
    for (int side : {firstSide, 1 - firstSide}) {
        // Earlier steps may already have played voices, so the count is taken afresh before each
        // tyre and only the difference is tested.
        const std::size_t voices = Appreciations();
        Scrub_Tyre(side);
        EXPECT_EQ(Appreciations(), voices + 1) << "tyre " << side;
        host->runSeconds(0.6);
    }
    Wait_Step(6);
    EXPECT_FALSE(Picture("GRG_Brush.png")->isVisible());
}

INSTANTIATE_TEST_SUITE_P(LeftOrRightFirst, TyreOrder, ::testing::Values(0, 1));

} // namespace
