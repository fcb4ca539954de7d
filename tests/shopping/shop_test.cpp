// The shop on its own, pushed over an empty scene: the wished thing dragged
// into the trolley stays there, anything else goes back to its shelf, and
// after the last wish the boy pushes the trolley out and the scene pops.
#include "engine/media/sprite.h"
#include "engine/query/scene_query.h"
#include "game/app/Globals.h"
#include "game/furniture/Hand_Indication.h"
#include "game/levels/shopping/Shopping_View.h"
#include "tests/shopping/shopping_fixture.h"

using namespace tf;

class ShopShelves : public ShoppingLevel {
protected:
    void SetUp() override
    {
        // The empty scene underneath gives the shop something to pop back to, and waiting for the
        // wish lets a test read Wanted() from its first line.
        Push_Over_Base(&Shopping_View::createScene);
        Wait_Wish();
    }
    int Wanted() const { return shop()->wishes().wanted(); }
    // A shelf number sure to differ from the wish: a wish of 1 gives 2, a wish of 7 gives 1.
    int Some_Other() const { return Wanted() == 1 ? 2 : 1; }
};

TEST_F(ShopShelves, AWrongThingOrTheRightOneBesideTheTrolleyGoesBackToItsShelf)
{
    struct Case {
        const char* what;
        bool right;
        bool intoTrolley;
    };
    for (const Case& c : {Case{"wrong thing into the trolley", false, true}, Case{"right thing beside it", true, false}}) {
        SCOPED_TRACE(c.what);
        const int n = c.right ? Wanted() : Some_Other();
        Sprite* item = shop()->shelfItem(n);
        const Vec2 home = item->getPosition();
        Drag_Item(n, c.intoTrolley ? Trolley_Drop() : Vec2(1000, 100));
        // Has to come before the wait below, while the shelf picture is still hidden.
        EXPECT_FALSE(item->isVisible());
        ASSERT_TRUE(Wait_Until([&] { return item->isVisible() && !shop()->inHand()->isVisible(); }, 1));
        EXPECT_EQ(item->getPosition(), home);
        EXPECT_EQ(shop()->itemsInTrolley(), 0);
        EXPECT_TRUE(Wait_Until([&] { return Hand_Showing(SHV_Hand); }, 1));
    }
}

TEST_F(ShopShelves, FiveWishesInTheTrolleyPopTheShop)
{
    // Counted with the shop still on the stack, because Popped asks for a strictly smaller size.
    const std::size_t stack = host->director()->getSceneStackSize();
    std::vector<int> bought;
    for (int k = 1; k <= TOTAL_SHOPING_ITEM; ++k) {
        SCOPED_TRACE(k);
        Wait_Wish();
        const int n = Wanted();
        Drag_Item(n, Trolley_Drop());
        EXPECT_EQ(shop()->itemsInTrolley(), k);
        bought.push_back(n);
        // Goes through the whole list after each drop, so a thing bought first that shows again at
        // the third wish is caught.
        for (int earlier : bought) EXPECT_FALSE(shop()->shelfItem(earlier)->isVisible());
    }
    // What is in the trolley cannot be picked again, and nothing more can be picked at all.
    Press(Centre(shop()->shelfItem(bought.front())));
    Press(Centre(shop()->shelfItem(Some_Other())));
    EXPECT_FALSE(shop()->inHand()->isVisible());
    EXPECT_TRUE(Wait_Until([&] { return Popped(stack); }, 15));
}

TEST_F(ShopShelves, AFingerFollowingTheHandPutsTheWishInTheTrolley)
{
    const Vec2 start = Wait_Hint(SHV_Hand);
    // Just over a second of frames lets the hand travel, so the two readings of its tip serve as
    // the two ends of the drag.
    host->runFrames(62);
    const Vec2 end = Wait_Hint(SHV_Hand);
    EXPECT_TRUE(query::worldBox(shop()->shelfItem(Wanted())).containsPoint(start)) << start.x << "," << start.y;
    Stroke({start, end}, 20);
    Lift(end);
    EXPECT_EQ(shop()->itemsInTrolley(), 1) << end.x << "," << end.y;
}

TEST_F(ShopShelves, TheJuiceAndTheLampAreDrawnSmallerInTheBubble)
{
    struct Case {
        int item;
        float scale;
    };
    for (const Case& c : {Case{9, 0.7f}, Case{20, 0.5f}, Case{0, 1}}) {
        SCOPED_TRACE(c.item);
        bool seen = false;
        for (uint64_t seed = 1; seed < 200 && !seen; ++seed) {
            // Replaces the host that SetUp opened, so the shop has to be pushed again for each
            // seed tried.
            Open(seed);
            Push_Over_Base(&Shopping_View::createScene);
            Wait_Wish();
            const int wanted = Wanted();
            // Item 0 stands for a wish other than 9 and 20. A seed that wishes for 20 is passed
            // over by the cases 9 and 0 and used by the case 20.
            if (c.item != 0 ? wanted != c.item : wanted == 9 || wanted == 20) continue;
            seen = true;
            EXPECT_FLOAT_EQ(shop()->wishPicture()->getScaleX(), c.scale);
            EXPECT_EQ(shop()->wishPicture()->getName(), shop()->shelfItem(wanted)->getName());
        }
        // Without this, a wish that none of the 199 seeds brings up would pass unchecked.
        EXPECT_TRUE(seen);
    }
}
