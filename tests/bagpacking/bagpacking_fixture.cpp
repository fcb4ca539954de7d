/*
 * Drives the level by touch and reads its state from the running scene, which is looked up again
 * on each call. To pack, the wished number becomes a drag into the bag, followed by a wait for the
 * next wish.
 */
#include "tests/bagpacking/bagpacking_fixture.h"

#include "engine/query/scene_query.h"
#include "engine/media/sprite.h"
#include "game/app/Globals.h"
#include "game/levels/bagpacking/BagPacking_View.h"

using namespace tf;

BagPacking_View* BagPackingLevel::scene() const
{
    return static_cast<BagPacking_View*>(query::firstByClass(query::visibleScene(), "BagPacking_View"));
}

Sprite* BagPackingLevel::thing(int n) const
{
    return scene()->things()[static_cast<std::size_t>(n - 1)];
}

int BagPackingLevel::wanted() const
{
    const BagPacking_View* view = scene();
    // The order is read from entry 1: with nothing packed the wish is order()[1], after two packs
    // order()[3].
    return view->bubble()->getName() == "OPEN" ? view->order()[static_cast<std::size_t>(view->packed() + 1)] : 0;
}

void BagPackingLevel::Start_Packing()
{
    Close_Story(BGPKV_THINK);
    ASSERT_TRUE(Wait_Until([this] { return wanted() != 0; }, 10));
}

void BagPackingLevel::Drag(int n, Vec2 to)
{
    const Vec2 from = thing(n)->getPosition();
    Press(from);
    for (int f = 1; f <= 6; ++f) Move_To(from + (to - from) * (static_cast<float>(f) / 6));
    Lift(to);
}

void BagPackingLevel::Pack_Wanted()
{
    const int packed = scene()->packed();
    Drag(wanted(), kInBag);
    ASSERT_EQ(scene()->packed(), packed + 1);
    host->runSeconds(1.2);
}
