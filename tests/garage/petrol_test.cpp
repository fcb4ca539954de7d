// The petrol: the tank opens with the nozzle in hand, fills once for 5.2 s
// whatever the finger does, and the car comes down from the lift after.
#include <gtest/gtest.h>

#include "engine/media/sprite.h"
#include "engine/query/scene_query.h"
#include "game/levels/garage/Garage_View.h"
#include "tests/garage/garage_fixture.h"

using namespace tf;

namespace {

using Petrol = GarageLevel;

TEST_F(Petrol, TheTankFillsOnceAndTheCarComesDown)
{
    Reach_Petrol();

    Sprite* pipe = Sprite_Of("GRG_PetrolPipe_1.png");
    Press(Centre(pipe));
    EXPECT_NE(Picture("GRG_Tank_1_2.png"), nullptr) << "the tank opens with the nozzle in hand";
    Lift(Centre(pipe));
    host->runSeconds(0.6);
    EXPECT_NE(Picture("GRG_Tank_1_1.png"), nullptr) << "and closes when it goes back";

    Stroke({Centre(pipe), kOverFiller, kOverFiller + Vec2(5, 5), kOverFiller}, 6);
    host->runSeconds(1);
    EXPECT_EQ(Effects("petrol_filling.mp3"), 1u);
    Node* gauge = Picture("GRG_Petrol.png");
    EXPECT_TRUE(query::effectivelyVisible(gauge));
    Lift(kOverFiller);
    EXPECT_EQ(scene()->step(), 9) << "the filling goes on after the finger lifts";
    ASSERT_TRUE(Wait_Until([&] { return scene()->step() == 10; }, 5));
    EXPECT_FALSE(gauge->isVisible());
    EXPECT_EQ(Effects("petrol_filling.mp3"), 1u);
    host->runSeconds(2.5);
    EXPECT_FLOAT_EQ(Picture("GRG_MainCar_1.png")->getPositionY(), 112);
}

} // namespace
