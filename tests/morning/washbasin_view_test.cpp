// The tooth brushing: putting the brush and the glass back, the pace of the
// brushing, and the room's height under the banner.
#include <gtest/gtest.h>

#include "engine/query/scene_query.h"
#include "engine/media/progress_timer.h"
#include "engine/media/sprite.h"
#include "game/furniture/Hand_Indication.h"
#include "game/levels/morning/Washbasin_View.h"
#include "tests/morning/morning_fixture.h"

using namespace tf;

namespace {

// Every test starts with the first two hints tapped and the brush waiting to be picked up. The
// scene is pushed over a base because it ends by popping itself.
class Washbasin_Test : public Morning_Test {
protected:
    void SetUp() override
    {
        Push_Over_Base(&Washbasin_View::createScene);
        host->tap(Wait_Hint(Wash_Hand));
        host->tap(Wait_Hint(Wash_Hand));
        Wait_Hint(Wash_Hand);
        brush_ = static_cast<Sprite*>(Picture("WB_BrushUse.png"));
        teeth_[0] = Picture("WB_Yellow_Teeth_1.png");
        teeth_[1] = Picture("WB_Yellow_Teeth_2.png");
    }
    // Picks the brush up by its middle; the finger's offset to the brush head follows.
    void Pick_Brush()
    {
        // Works again after a lift: the copy in the hand is told from the resting brush by
        // pointer, not by its picture, which both share. The frame after the touch lets the scene
        // react before the search.
        grip_ = Centre(brush_);
        host->touchDown(grip_);
        host->runFrames(1);
        for (Node* n : query::byPicture(Root(), "WB_BrushUse.png"))
            if (n != brush_) inHand_ = n;
        const Rect box = query::worldBox(inHand_);
        headFromFinger_ = Vec2(box.getMinX() + 15, box.getMinY() + 25) - grip_;
    }
    // One move of the brush head over a row, `frames` frames after the last one.
    void Brush_Over(int row, int frames, int move)
    {
        host->touchMove(Centre(teeth_[row]) + Vec2(static_cast<float>(move % 40 - 20) * 5, 0) - headFromFinger_);
        host->runFrames(frames);
    }
    // A step takes 5 from one row's opacity, and two untouched rows add up to 510, hence 102 steps
    // in all. Opacities of 235 and 255 give (510 - 490) / 5 = 4.
    int Steps() const { return (510 - teeth_[0]->getOpacity() - teeth_[1]->getOpacity()) / 5; }

    Sprite* brush_ = nullptr;
    Node* teeth_[2] = {};
    Node* inHand_ = nullptr;
    Vec2 grip_;
    Vec2 headFromFinger_;
};

TEST_F(Washbasin_Test, LiftingTheBrushPutsItBackAndKeepsTheTeethAndTheBar)
{
    Pick_Brush();
    // Seven frames between moves let the running progress action end, so each of the four moves
    // counts as a step.
    for (int move = 0; move < 4; ++move) Brush_Over(0, 7, move);
    ASSERT_EQ(Steps(), 4);
    const float percent = Bar()->getPercentage();
    Lift(grip_);
    host->runSeconds(0.25);
    EXPECT_FALSE(query::effectivelyVisible(inHand_));
    EXPECT_TRUE(brush_->isVisible());
    EXPECT_EQ(inHand_->getPosition(), brush_->getPosition());
    EXPECT_EQ(Steps(), 4);
    EXPECT_FLOAT_EQ(Bar()->getPercentage(), percent);
    EXPECT_EQ(Bar()->getParent()->getName(), "OPEN");
    Wait_Hint(Wash_Hand, 1.1);

    Pick_Brush();
    Brush_Over(0, 7, 0);
    // The count goes on from four, so putting the brush back has lost no work.
    EXPECT_EQ(Steps(), 5);
}

TEST_F(Washbasin_Test, AFastStrokeAddsAtMostOneStepPerProgressAction)
{
    Pick_Brush();
    for (int move = 0; move < 60; ++move) Brush_Over(0, 1, move);
    // A step holds the next one back for about 6 frames: 60 moves, one per frame, allow 10 steps
    // plus the one made at the very start. The lower bound shows that fast brushing still gets
    // somewhere.
    EXPECT_LE(Steps(), 60 / 6 + 1);
    EXPECT_GE(Steps(), 5);
}

TEST_F(Washbasin_Test, The102BrushingStepsReach99Point45BeforeTheBarIsSetTo100)
{
    Pick_Brush();
    // Brushes the first row until it is clear, then the second, 51 steps each, and stops one short
    // of the end. The cap on moves keeps a stuck row from looping for ever.
    for (int move = 0; Steps() < 101 && move < 400; ++move) Brush_Over(teeth_[0]->getOpacity() > 0 ? 0 : 1, 7, move);
    ASSERT_EQ(Steps(), 101);
    EXPECT_NEAR(Bar()->getPercentage(), 101 * 0.975f, 1e-3);
    EXPECT_NEAR(Bar()->getPercentage() + 0.975f, 99.45f, 1e-3);
    // The last step alone would bring the bar to 99.45; the scene sets it to exactly 100 and gives
    // the brush tag 1.
    Brush_Over(1, 1, 0);
    EXPECT_EQ(Steps(), 102);
    EXPECT_EQ(Bar()->getPercentage(), 100);
    EXPECT_EQ(brush_->getTag(), 1);
}

TEST_F(Washbasin_Test, LiftingTheGlassAwayFromTheTapPutsItBack)
{
    Pick_Brush();
    // The glass gets its turn only after all 102 steps, so the brushing is finished first.
    for (int move = 0; Steps() < 102 && move < 400; ++move) Brush_Over(teeth_[0]->getOpacity() > 0 ? 0 : 1, 7, move);
    Lift(grip_);
    Wait_Hint(Wash_Hand);
    Sprite* glass = static_cast<Sprite*>(Picture("WB_Empty_Glass.png"));
    const Vec2 home = glass->getPosition();
    Stroke({Centre(glass), Vec2(400, 300)});
    EXPECT_FALSE(glass->isVisible());
    Lift(Vec2(400, 300));
    host->runSeconds(0.25);
    EXPECT_TRUE(glass->isVisible());
    EXPECT_EQ(glass->getPosition(), home);
    // Tag -1 means the glass is still to be placed, so it can be dragged again. Under the tap the
    // tag turns 1, which is checked before any lift.
    EXPECT_EQ(glass->getTag(), -1);
    Wait_Hint(Wash_Hand, 1.1);
    Stroke({Centre(glass), Vec2(728, 77)});
    EXPECT_EQ(glass->getTag(), 1);
}

// The result is the product of the two scales, held at a minimum. A 100-unit banner on 640 leaves
// 0.84375; one of 900 would give -0.40625 and turn the room upside down, so the minimum applies.
TEST(Washbasin_Banner, TheRoomShrinksForTheBannerButNeverToNothing)
{
    struct Case {
        float maxScaleY, bannerFactor, expected;
    };
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f},                             // no banner
        {1.0f, 1 - 100 / 640.0f, 1 - 100 / 640.0f},     // a 100-unit banner
        {0.9f, 0.5f, 0.45f},                            // with the screen fit of a tall screen
        {1.0f, 0.0f, Washbasin_View::kMinScaleY},       // a banner of 640
        {1.0f, 1 - 900 / 640.0f, Washbasin_View::kMinScaleY},  // taller than the screen
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Washbasin_View::Banner_Scale_Y(c.maxScaleY, c.bannerFactor), c.expected)
            << c.maxScaleY << " x " << c.bannerFactor;
}

} // namespace
