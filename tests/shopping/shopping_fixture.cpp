/*
 * Finds the level's three scenes and moves a test through them by touches, waiting on the game's
 * state before going on. The travelling helpers form a chain: the street at step 3, then the mall,
 * then the shop, each starting where the one before it stopped. A wait that runs out fails the
 * test.
 */
#include "tests/shopping/shopping_fixture.h"

#include "engine/media/skeleton_animation.h"
#include "engine/media/sprite.h"
#include "engine/nodes/scene.h"
#include "engine/query/scene_query.h"
#include "game/app/Globals.h"
#include "game/furniture/Hand_Indication.h"
#include "game/levels/shopping/MallIndside_View.h"
#include "game/levels/shopping/ShoppingCar_View.h"
#include "game/levels/shopping/Shopping_View.h"

using namespace tf;

ShoppingCar_View* ShoppingLevel::street() const
{
    // Looks in the visible scene only, so the result is null while another scene covers the
    // street.
    return static_cast<ShoppingCar_View*>(query::firstByClass(Root(), "ShoppingCar_View"));
}

MallIndside_View* ShoppingLevel::mall() const
{
    return static_cast<MallIndside_View*>(query::firstByClass(Root(), "MallIndside_View"));
}

Shopping_View* ShoppingLevel::shop() const
{
    return static_cast<Shopping_View*>(query::firstByClass(Root(), "Shopping_View"));
}

void ShoppingLevel::Tap_Hint(Hand_Indication* const& hand)
{
    const Vec2 tip = Wait_Hint(hand);
    Press(tip);
    Lift(tip);
}

void ShoppingLevel::Street_To_Step(int step)
{
    Run_First_Scene();
    Close_Story(SCV_THINK);
    Wait_Hint(SCV_Hand);
    for (int next = 1; next <= step; ++next) {
        // Step 2 gets no tap of its own: the tap made at step 1 is followed until step 3 shows its
        // hint. A call with 2 therefore stops at step 1.
        if (next == 2) continue;
        Tap_Hint(SCV_Hand);
        ASSERT_TRUE(Wait_Until([&] { return street()->step() == next && Hand_Showing(SCV_Hand); }, 60));
    }
}

void ShoppingLevel::Street_To_Mall()
{
    Tap_Hint(SCV_Hand);
    ASSERT_TRUE(Wait_Until([&] { return mall() != nullptr && Introduction; }, 20));
    Close_Story(MIV_THINK);
    Wait_Hint(MIV_Hand);
}

void ShoppingLevel::Mall_To_Shop()
{
    Tap_Hint(MIV_Hand);
    ASSERT_TRUE(Wait_Until([&] { return shop() != nullptr; }, 30));
    Wait_Wish();
}

void ShoppingLevel::Wait_Wish()
{
    ASSERT_TRUE(Wait_Until([&] { return shop()->wishes().isOpen() && Hand_Showing(SHV_Hand); }, 20));
}

void ShoppingLevel::Drag_Item(int n, Vec2 to)
{
    const Vec2 from = Centre(shop()->shelfItem(n));
    Stroke({from, to}, 10);
    Lift(to);
}

Vec2 ShoppingLevel::Trolley_Drop() const
{
    const Rect box = shop()->trolley()->getBoundingBox();
    // A top edge at y 400 gives a drop at y 310.
    return {box.getMidX(), box.getMaxY() - 90};
}
