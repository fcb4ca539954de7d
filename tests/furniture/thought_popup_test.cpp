// The story popup: the texts of every level, the counters, the opening timing and its touch rules.
#include <gtest/gtest.h>

#include "engine/media/label.h"
#include "engine/media/skeleton_animation.h"
#include "furniture_fixture.h"
#include "game/app/Globals.h"

using namespace tf;

namespace {

// The fishing result changes the text for level 7 only; its three rows cover failed, done and not
// played. The null rows ask for a text past a level's last one, or for level 0, which has none.
TEST(StoryTexts, Table)
{
    struct Row {
        int level, v, fishing;
        const char* text;  // null: the cell reads none
    };
    const Row rows[] = {
        {1, 0, -1, "GOOD MORNING!!! \n It’s already 7’o \n clock"},
        {1, 3, -1, "Time to get ready"},
        {2, 1, -1, "WUHOO!! \n It’s SALE here…."},
        {2, 3, -1, nullptr},
        {3, 2, -1, nullptr},
        {6, 2, -1, "OH NOO!!! \n Let's fix \n this puncture."},
        {7, 1, 0, "Let’ try again"},
        {7, 1, 1, "Enjoyed fishing?"},
        {7, 1, -1, nullptr},
        {8, 0, -1, "   Reached Camping site.. \n Let’s arrange tent"},
        {9, 2, -1, "Join for Tea Party… \n YEAH!!!!!"},
        {10, 1, -1, "Camping Is \n Real Fun!!!"},
        {-1, 0, -1, "It’s Wubo’s \n most  adventurous \n Camping Day…"},
        {-1, 2, -1, nullptr},
        {0, 0, -1, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "level " << r.level << " v " << r.v);
        FISHING_DONE = r.fishing;
        const char* text = Thought_popup::Story_Text(r.level, r.v);
        if (r.text) EXPECT_STREQ(text, r.text);
        else EXPECT_EQ(text, nullptr);
    }
    // The result is a global, so it is put back for the tests that run after this one in the same
    // process.
    FISHING_DONE = -1;
}

// The first tap comes at about 4.05 s, with the second text already up but the dimmer still held
// until 4.2 s, so it is ignored. The second tap at about 5.25 s closes the popup. The counter ends
// at 2 because this one popup shows two texts.
TEST(StoryPopup, LevelOnesFirstPopupChangesTextAfterThreeSecondsAndRefusesToCloseAt42)
{
    Furniture_Stage stage(1, 1, true);
    Thought_popup* t = stage.think();
    EXPECT_TRUE(Introduction);
    stage.host.runSeconds(1.0);
    EXPECT_EQ(t->currentText(), "GOOD MORNING!!! \n It’s already 7’o \n clock");
    EXPECT_EQ(Text_Sequence[1], 1);
    stage.host.runSeconds(3.05);
    EXPECT_EQ(t->currentText(), "Tap on clock \n to wakeup");
    EXPECT_EQ(query::textOf(t->label()), "Tap on clock \n to wakeup");
    stage.host.tap({1000, 600});
    EXPECT_TRUE(Introduction) << "4.1 s after opening it does not close";
    stage.host.runSeconds(1.2);  // the dimmer holds 4.2 s after opening
    stage.host.tap({1000, 600});
    stage.host.runSeconds(1.5);
    EXPECT_FALSE(Introduction);
    EXPECT_EQ(Text_Sequence[1], 2);
}

// The dimmer's tag is the closing latch. It stays -1 after taps on the hero and the bubble, and
// the first tap outside them sets it, so the second tap cannot play the closing sound again.
TEST(StoryPopup, TapsOnTheHeroOrTheBubbleDoNotCloseItTwoQuickTapsCloseOnce)
{
    Furniture_Stage stage(5, 1, true);
    Thought_popup* t = stage.think();
    stage.host.runSeconds(3.0);
    stage.tapNode(t->character());
    stage.tapNode(t->bubble());
    EXPECT_TRUE(Introduction);
    EXPECT_EQ(t->dimmer()->getTag(), -1);
    stage.host.audio().clear();
    stage.host.tap({1100, 50});
    stage.host.tap({1100, 50});
    EXPECT_EQ(stage.host.audio().countEffects("PanelOut.mp3"), 1u);
    stage.host.runSeconds(1.5);
    EXPECT_FALSE(Introduction);
}

TEST(StoryPopup, APopupCreatedWhenItsTextsAreUsedUpStillOpensAndCloses)
{
    Text_Sequence[3] = 0;
    Furniture_Stage stage(3, 1, false);
    // Set after the stage is built, because its constructor zeroes every counter. The stage is
    // made without a story, so the popup created below is the one that reads the 5.
    Text_Sequence[3] = 5;
    Thought_popup* t = Thought_popup::create();
    stage.host.director()->getRunningScene()->addChild(t, 10);
    stage.host.runSeconds(3.0);
    EXPECT_EQ(t->currentText(), "");
    EXPECT_EQ(Text_Sequence[3], 6) << "the counter still advances";
    // With no text to show, the popup must still clear Introduction, or the scene would stay in
    // its story state.
    stage.host.tap({1100, 50});
    stage.host.runSeconds(1.5);
    EXPECT_FALSE(Introduction);
}

} // namespace
