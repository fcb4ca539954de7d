// Level 2 on a fresh install in the headless host: the street, the mall and
// the shop, each reached the way a child reaches it, and the moves a child
// makes there.
#pragma once

#include "tests/support/level_fixture.h"

class ShoppingCar_View;
class MallIndside_View;
class Shopping_View;

class ShoppingLevel : public Level_Test {
protected:
    ShoppingLevel() : Level_Test(2) {}

    ShoppingCar_View* street() const;
    MallIndside_View* mall() const;
    Shopping_View* shop() const;

    // Waits for the hand's tap hint and taps where its fingertip points.
    void Tap_Hint(Hand_Indication* const& hand);
    // The street from its first story text to the step the child is asked for (its hint shown).
    void Street_To_Step(int step);
    // From the street's step 3 (the car at the mall): the door tapped, until the mall is the
    // visible scene, its story has closed and its hint shows.
    void Street_To_Mall();
    // From the mall's hint to the shop with its first wish open.
    void Mall_To_Shop();
    // Waits for the shop's wish bubble to be open and its hint to show.
    void Wait_Wish();
    // Drags shelf item n by its centre and lets go at the point.
    void Drag_Item(int n, tf::Vec2 to);
    // The middle of the trolley's drop zone.
    tf::Vec2 Trolley_Drop() const;
};
