// Packing the bag by touch: five wished things go in, wrong drops come back,
// packed things stay packed, and the level completes with the bag closed.
#include <algorithm>

#include "engine/query/scene_query.h"
#include "engine/media/sprite.h"
#include "engine/media/widget.h"
#include "game/app/Globals.h"
#include "game/furniture/Setting_Panel.h"
#include "game/levels/bagpacking/BagPacking_View.h"
#include "tests/bagpacking/bagpacking_fixture.h"

using namespace tf;

TEST_F(BagPackingLevel, FiveWishedThingsPackedCompleteTheLevel)
{
    EXPECT_EQ(Selected_Level, 5);
    std::vector<int> order = scene()->order();
    std::sort(order.begin(), order.end());
    for (int n = 1; n <= BagPacking_View::kThings; ++n) EXPECT_EQ(order[static_cast<std::size_t>(n - 1)], n);
    EXPECT_FLOAT_EQ(scene()->bag()->getPositionY(), -860);

    Start_Packing();
    EXPECT_FLOAT_EQ(scene()->bag()->getPositionY(), 140) << "the bag has risen";
    for (int i = 1; i <= TOTAL_SHOP_ITEM; ++i) {
        SCOPED_TRACE(testing::Message() << "wish " << i);
        const int wish = scene()->order()[static_cast<std::size_t>(i)];
        ASSERT_EQ(wanted(), wish) << "entry 0 of the order is never asked";
        Pack_Wanted();
        EXPECT_EQ(thing(wish)->getTag(), 1);
        EXPECT_FALSE(thing(wish)->isVisible());
    }
    EXPECT_EQ(Appreciations(), static_cast<std::size_t>(TOTAL_SHOP_ITEM));
    ASSERT_TRUE(Wait_Until([] { return BGPKV_STN->isResultPopupOpen(); }, 20));
    EXPECT_EQ(host->store().getIntegerForKey("Unlock_6"), 106);
    EXPECT_EQ(BGPKV_THINK->currentText(), "EXCITED for camp!!!!");
    EXPECT_EQ(scene()->bubble()->getName(), "CLOSE") << "no sixth wish";
    EXPECT_FLOAT_EQ(scene()->bubble()->getScaleX(), 0);
}

TEST_F(BagPackingLevel, WrongDropsComeBackAndShowTheHintAgain)
{
    Start_Packing();
    const int wish = wanted();
    const int other = wish == 1 ? 2 : 1;
    struct Case {
        int thing;
        Vec2 to;
    };
    // Not wished, over the bag; wished, beside the bag.
    for (const Case& c : {Case{other, kInBag}, Case{wish, {300, 500}}}) {
        SCOPED_TRACE(testing::Message() << "thing " << c.thing);
        const std::size_t misses = Effects("Tool_Exit.mp3");
        const Vec2 home = thing(c.thing)->getPosition();
        Drag(c.thing, c.to);
        EXPECT_EQ(scene()->packed(), 0);
        EXPECT_EQ(Effects("Tool_Exit.mp3"), misses + 1);
        host->runSeconds(0.3);
        EXPECT_TRUE(thing(c.thing)->isVisible());
        EXPECT_EQ(thing(c.thing)->getPosition(), home);
        EXPECT_EQ(thing(c.thing)->getTag(), -1);
        Wait_Hint(BGPKV_Hand, 2);
    }
    Pack_Wanted();
}

TEST_F(BagPackingLevel, OneThingAtATimeAndAPackedThingStaysInTheBag)
{
    Start_Packing();
    const int wish = wanted();
    const int other = wish == 1 ? 2 : 1;
    // A second finger on another thing while one is held picks nothing.
    Press(thing(wish)->getPosition());
    host->touchDown(thing(other)->getPosition(), 1);
    host->runFrames(1);
    EXPECT_TRUE(thing(other)->isVisible());
    host->touchUp(thing(other)->getPosition(), 1);
    Move_To(kInBag);
    Lift(kInBag);
    ASSERT_EQ(scene()->packed(), 1);

    // The packed thing's place is empty: a tap there picks nothing.
    const std::size_t presses = Effects("Button_Press.mp3");
    Press(thing(wish)->getPosition());
    Lift(thing(wish)->getPosition());
    EXPECT_EQ(Effects("Button_Press.mp3"), presses);
}

TEST_F(BagPackingLevel, NothingIsPickedOnceTheBagIsFull)
{
    Start_Packing();
    for (int i = 1; i < TOTAL_SHOP_ITEM; ++i) Pack_Wanted();
    Drag(wanted(), kInBag);
    ASSERT_EQ(scene()->packed(), TOTAL_SHOP_ITEM);
    // A child grabs another thing while the bag closes: it stays, and the HUD buttons stay hidden.
    const int spare = scene()->order()[static_cast<std::size_t>(TOTAL_SHOP_ITEM + 1)];
    host->runSeconds(1.1);
    Press(thing(spare)->getPosition());
    EXPECT_TRUE(thing(spare)->isVisible());
    Lift(thing(spare)->getPosition());
    EXPECT_FALSE(query::effectivelyVisible(BGPKV_STN->settingButton()));
    ASSERT_TRUE(Wait_Until([] { return BGPKV_STN->isResultPopupOpen(); }, 20));
}

TEST_F(BagPackingLevel, OfTwoOverlappingThingsTheNearestIsPicked)
{
    Start_Packing();
    // The bottle (8) lies over a corner of the knife (7): a finger on the bottle, inside both, takes it.
    const Vec2 onBottle = thing(8)->getPosition() + Vec2(12, 18);
    ASSERT_TRUE(thing(7)->getBoundingBox().containsPoint(onBottle));
    Press(onBottle);
    EXPECT_FALSE(thing(8)->isVisible());
    EXPECT_TRUE(thing(7)->isVisible());
    Lift(onBottle);
}
