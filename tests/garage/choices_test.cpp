// The new look: each choice changes the car and its global at once, the next
// button waits for all four categories, a second tap on the sticker takes it
// off, and the level completes after the story bubble.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/director/director.h"
#include "engine/media/sprite.h"
#include "engine/query/scene_query.h"
#include "engine/store/key_value_store.h"
#include "game/app/Globals.h"
#include "game/levels/garage/Garage_View.h"
#include "tests/garage/garage_fixture.h"

using namespace tf;

namespace {

// Each test first plays the whole level up to the choices, so a failure in an earlier step also
// shows up here, before the test body runs.
class Choices : public GarageLevel {
protected:
    void SetUp() override
    {
        GarageLevel::SetUp();
        Reach_Choices();
    }
    Node* Next() const { return Picture("BT_NextBtn.png"); }
};

TEST_F(Choices, TheNextButtonWaitsForAllFourAndTheStickerTogglesOff)
{
    Choose_Category(1);
    Choose_Thumb(3);
    EXPECT_EQ(CAR_INDEX, 3);
    EXPECT_NE(Picture("GRG_MainCar_3.png"), nullptr);
    EXPECT_NE(Picture("GRG_Tank_3_1.png"), nullptr);
    Choose_Category(2);
    Choose_Thumb(2);
    Choose_Category(3);
    Choose_Thumb(5);
    EXPECT_EQ(TAYER_INDEX, 2);
    EXPECT_EQ(LIGHT_INDEX, 5);
    EXPECT_FALSE(Next()->isVisible()) << "three categories are not enough";

    Choose_Category(4);
    Choose_Thumb(4);
    EXPECT_TRUE(Next()->isVisible());
    // Both nodes are looked up in one flat list, and the button must come later than the wall. A
    // wall that is not found would give end(), which nothing exceeds, so the check would then
    // fail.
    const std::vector<Node*> drawn = query::allNodes(scene());
    const auto wall = std::find(drawn.begin(), drawn.end(), Picture("GRG_BgUp.png"));
    EXPECT_GT(std::find(drawn.begin(), drawn.end(), Next()), wall)
        << "on a wide screen the button stands over the wall beside the doorway";
    // The node is looked up once, while it shows picture 4, and the pointer is kept. The checks
    // below follow this same node as it is hidden and then shown again for thumbnail 1.
    Node* sticker = Picture("GRG_Sticker_4.png");
    EXPECT_TRUE(sticker->isVisible());
    Choose_Thumb(4);
    EXPECT_FALSE(sticker->isVisible()) << "the same sticker again takes it off";
    EXPECT_EQ(STICKER_INDEX, 0);
    Choose_Thumb(1);
    EXPECT_TRUE(sticker->isVisible());
    EXPECT_EQ(STICKER_INDEX, 1);
    EXPECT_TRUE(Next()->isVisible());
}

TEST_F(Choices, TheLevelCompletesAfterTheStoryBubble)
{
    for (int category = 1; category <= 4; ++category) {
        Choose_Category(category);
        Choose_Thumb(2);
    }
    Tap(Centre(Next()));
    ASSERT_TRUE(Wait_Until([] { return GRGV_THINK && Introduction; }, 3));
    EXPECT_EQ(GRGV_THINK->currentText(), "YEAHH!!!! \n Car is ready");
    // The store returns the default 0 for a key that is not set, so this proves that nothing is
    // unlocked while the bubble is still up. The value 105 must appear only afterwards, within the
    // next 8 seconds, when Introduction has gone false as well.
    EXPECT_EQ(Director::getInstance()->getStore()->getIntegerForKey("Unlock_5", 0), 0);
    ASSERT_TRUE(Wait_Until([] { return Director::getInstance()->getStore()->getIntegerForKey("Unlock_5", 0) == 105; },
                           8));
    EXPECT_FALSE(Introduction);
}

} // namespace
