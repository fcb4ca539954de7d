// The dress-up's panels and its end: categories, pages, dressing, the praise's pace and Done.
#include "engine/media/sprite.h"
#include "engine/query/scene_query.h"
#include "game/app/Globals.h"
#include "game/furniture/Setting_Panel.h"
#include "game/furniture/Thought_popup.h"
#include "game/levels/dressup/Dressup_View.h"
#include "tests/dressup/dressup_fixture.h"

using namespace tf;

namespace {

// The first slot of each category's item 1, as the boy wears it.
const char* const kFirstSlots[Dressup_View::kCategories] = {"Top_1", "Bottom_1", "L_Shoes_1", "Specs_1", "Cap_1"};

} // namespace

TEST_F(DressupLevel, TouchesPlayTheLevelToItsCompletePopupAndDoneShowsOnceAfterAllFive)
{
    EXPECT_EQ(Slot_Alpha("Top_1"), 0) << "the boy starts in his base figure";
    Start();
    for (int c = 1; c <= Dressup_View::kCategories; ++c) {
        // Done may be hidden or still faded before the last category is dressed; only visible and
        // fully opaque together count as shown.
        EXPECT_FALSE(scene()->doneButton()->isVisible() && scene()->doneButton()->getOpacity() == 255);
        Open_Category(c);
        EXPECT_EQ(scene()->currentCategory(), c);
        Tap_Item(1);
        // Categories count from 1 and the array from 0, so category 3 reads index 2, "L_Shoes_1".
        EXPECT_EQ(Slot_Alpha(kFirstSlots[c - 1]), 1) << "category " << c;
    }
    EXPECT_EQ(scene()->doneButton()->getOpacity(), 255);
    EXPECT_EQ(Effects("Button_Scale.mp3"), 1u);
    // Category 5 is still open and all five are dressed, so this changes an item without bringing
    // Done in again.
    Tap_Item(3);
    EXPECT_EQ(Effects("Button_Scale.mp3"), 1u) << "Done shows once";

    Tap(scene()->doneButton());
    EXPECT_TRUE(Wait_Until([] { return Introduction; }, 2));
    EXPECT_EQ(DV_THINK->currentText(), "Ready for Camping");
    Tap(scene()->doneButton());
    ASSERT_TRUE(Wait_Until([] { return !Introduction; }, 5));
    Tap(scene()->categoryPicture(2));
    // 5 is the category the loop opened last; a tap that was taken would have made it 2.
    EXPECT_EQ(scene()->currentCategory(), 5) << "nothing is taken while the panels leave";
    EXPECT_TRUE(Wait_Until([] { return DV_STN->isResultPopupOpen(); }, 10));
    EXPECT_FALSE(scene()->sidePanel()->isVisible());
    EXPECT_EQ(host->store().getIntegerForKey("Unlock_4"), 104);
}

TEST_F(DressupLevel, AnItemReplacesTheCategorysOtherItemsWithTheSlotsThatGoWithIt)
{
    Start();
    Open_Category(1);
    Tap_Item(1);
    // The items tapped here have odd numbers, because even ones start locked and would not dress
    // the boy at once.
    Tap_Item(3);
    for (const char* slot : {"Top_3", "L_3", "R_3"}) EXPECT_EQ(Slot_Alpha(slot), 1) << slot;
    for (const char* slot : {"Top_1", "L_1", "R_1"}) EXPECT_EQ(Slot_Alpha(slot), 0) << slot;
    Open_Category(3);
    Tap_Item(5);
    // Top_3 belongs to category 1 and has to survive a change in category 3.
    for (const char* slot : {"L_Shoes_5", "R_Shoes_5", "Top_3"}) EXPECT_EQ(Slot_Alpha(slot), 1) << slot;
}

TEST_F(DressupLevel, ACategoryTapDuringTheCloseAndReopenSlideDoesNothing)
{
    Start();
    Open_Category(1);
    // Both points are read before any touch, so the later presses do not depend on where the
    // sliding panel has carried the pictures.
    const Vec2 bottoms = query::worldBox(scene()->categoryPicture(2)).center();
    const Vec2 caps = query::worldBox(scene()->categoryPicture(5)).center();
    // Press and Lift are used directly because Tap would settle first, and the slide would be over
    // before the second touch.
    Press(bottoms);
    Lift(bottoms);
    Press(caps);
    Lift(caps);
    host->runSeconds(0.3);
    Press(caps);
    Lift(caps);
    Settle();
    // The first tap wins; either of the two taps on the caps would have led to 5.
    EXPECT_EQ(scene()->currentCategory(), 2);
    EXPECT_EQ(query::pictureOf(scene()->thumbnail(1)), "DV_Bottom_Thumb_1.png");
}

TEST_F(DressupLevel, TheDimmedArrowDoesNothingAndTheOtherTurnsThePage)
{
    Start();
    Open_Category(4);
    // Later checks compare with this count, so sounds played while opening the category do not
    // matter.
    const std::size_t presses = Effects("Button_Press.mp3");
    Tap(scene()->upButton());
    EXPECT_EQ(scene()->page(), 1);
    EXPECT_EQ(Effects("Button_Press.mp3"), presses) << "the up arrow is dimmed on page 1";
    Tap(scene()->downButton());
    host->runSeconds(0.5);
    EXPECT_EQ(scene()->page(), 2);
    EXPECT_TRUE(scene()->thumbnail(6)->isVisible());
    EXPECT_FALSE(scene()->thumbnail(1)->isVisible());
    Tap(scene()->downButton());
    // Of the two down taps only the first, made on page 1, may add a press sound.
    EXPECT_EQ(Effects("Button_Press.mp3"), presses + 1) << "the down arrow is dimmed on page 2";
    Tap(scene()->upButton());
    EXPECT_EQ(scene()->page(), 1);
}

TEST_F(DressupLevel, ThePraiseVoicePlaysAtMostOnceEveryFiveSeconds)
{
    Start();
    Open_Category(2);
    const std::size_t before = Appreciations();
    // Each tap settles before the next, and the five together have to fit within five seconds for
    // a single voice to be the right answer.
    for (int item : {1, 3, 5, 1, 3}) Tap_Item(item);
    EXPECT_EQ(Appreciations(), before + 1);
    host->runSeconds(5);
    Tap_Item(5);
    EXPECT_EQ(Appreciations(), before + 2);
}
