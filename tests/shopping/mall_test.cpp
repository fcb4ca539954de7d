// The mall entrance: the boy answers one tap, only once he stands at the
// escalator, and the shop that replaces the mall pops back to the street.
#include "engine/media/skeleton_animation.h"
#include "game/furniture/Hand_Indication.h"
#include "game/app/Globals.h"
#include "game/levels/shopping/MallIndside_View.h"
#include "game/levels/shopping/ShoppingCar_View.h"
#include "game/levels/shopping/Shopping_View.h"
#include "tests/shopping/shopping_fixture.h"

using namespace tf;

class MallEntrance : public ShoppingLevel {};

TEST_F(MallEntrance, TheBoyAnswersOneTapOnlyOnceHeStandsAtTheEscalator)
{
    Street_To_Step(3);
    Tap_Hint(SCV_Hand);
    ASSERT_TRUE(Wait_Until([&] { return mall() != nullptr && Introduction; }, 20));
    Close_Story(MIV_THINK);
    host->runFrames(60);
    const std::size_t presses = Effects("Button_Press.mp3");
    Press(Centre(mall()->boy()));
    Lift(Centre(mall()->boy()));
    EXPECT_EQ(mall()->step(), -1);
    EXPECT_EQ(mall()->boy()->getTag(), -1);
    EXPECT_EQ(Effects("Button_Press.mp3"), presses);

    const Vec2 tip = Wait_Hint(MIV_Hand);
    for (int tap = 0; tap < 2; ++tap) {
        Press(tip);
        Lift(tip);
    }
    EXPECT_EQ(mall()->boy()->getTag(), 1);
    EXPECT_EQ(Effects("Button_Press.mp3"), presses + 1);
    EXPECT_TRUE(Wait_Until([&] { return shop() != nullptr; }, 30));
}
