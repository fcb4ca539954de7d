// The street: taps only in their order, the door hit while it is still
// invisible, a stray tap that leaves the hint showing, and the whole level
// played by touches from the first story to the level-complete popup.
#include "engine/media/skeleton_animation.h"
#include "engine/media/sprite.h"
#include "game/app/Globals.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Setting_Panel.h"
#include "game/levels/shopping/ShoppingCar_View.h"
#include "game/levels/shopping/Shopping_View.h"
#include "tests/shopping/shopping_fixture.h"

using namespace tf;

class ShoppingStreet : public ShoppingLevel {};

TEST_F(ShoppingStreet, TapsCountOnlyInTheirOrderAndAMissLeavesTheHint)
{
    Street_To_Step(0);
    EXPECT_FALSE(street()->door()->isVisible());
    const std::size_t presses = Effects("Button_Press.mp3");
    struct Stray {
        const char* what;
        Vec2 point;
    };
    for (const Stray& s : {Stray{"the boy before the door", Centre(street()->frontBoy())}, Stray{"the sky", {900, 600}}}) {
        SCOPED_TRACE(s.what);
        Press(s.point);
        Lift(s.point);
        EXPECT_EQ(street()->step(), 0);
        EXPECT_TRUE(Hand_Showing(SCV_Hand));
    }
    EXPECT_EQ(Effects("Button_Press.mp3"), presses);

    const Vec2 door = Wait_Hint(SCV_Hand);
    Press(door);
    Lift(door);
    EXPECT_TRUE(street()->door()->isVisible());
    EXPECT_EQ(street()->door()->getTag(), 1);
    ASSERT_TRUE(Wait_Until([&] { return street()->step() == 1; }, 2));
    // The open door again does nothing until the car has reached the mall.
    Press(door);
    Lift(door);
    EXPECT_EQ(street()->door()->getTag(), 1);
    EXPECT_EQ(Effects("Button_Press.mp3"), presses + 1);
}

TEST_F(ShoppingStreet, TheLevelPlayedByTouchesFromTheStreetToItsCompletion)
{
    Street_To_Step(3);
    const float mallX = street()->street()->getPositionX();
    EXPECT_LE(mallX, -3300);
    EXPECT_GT(mallX, -3300 - 12);
    Street_To_Mall();
    Mall_To_Shop();
    for (int k = 1; k <= TOTAL_SHOPING_ITEM; ++k) {
        SCOPED_TRACE(k);
        Wait_Wish();
        EXPECT_EQ(Effects("Character_Laugh_4.mp3") >= static_cast<std::size_t>(k / 2), true);
        Drag_Item(shop()->wishes().wanted(), Trolley_Drop());
        EXPECT_EQ(shop()->itemsInTrolley(), k);
    }
    EXPECT_GE(Appreciations(), 2u);
    EXPECT_EQ(host->store().getIntegerForKey("Unlock_3", 0), 0);

    // Back on the street the story bubble holds the car at the mall; then the drive goes on.
    ASSERT_TRUE(Wait_Until([&] { return street() != nullptr && Introduction; }, 20));
    EXPECT_EQ(SCV_THINK->currentText(), "Let’s go Camping");
    host->runFrames(60);
    EXPECT_EQ(street()->street()->getPositionX(), mallX);
    ASSERT_TRUE(Wait_Until([&] { return street()->street()->getPositionX() < mallX; }, 5));
    ASSERT_TRUE(Wait_Until([&] { return SCV_STN->isResultPopupOpen(); }, 30));
    EXPECT_LE(street()->street()->getPositionX(), -5650);
    EXPECT_EQ(host->store().getIntegerForKey("Unlock_3", 0), 103);
}
