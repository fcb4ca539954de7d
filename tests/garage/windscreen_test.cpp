// The broken windscreen: its pieces tapped away in any order, each tap
// locking input a moment, and the new glass fitted only over the frame.
#include <gtest/gtest.h>

#include "engine/media/sprite.h"
#include "game/levels/garage/Garage_View.h"
#include "tests/garage/garage_fixture.h"

using namespace tf;

namespace {

class Windscreen : public GarageLevel {
protected:
    void SetUp() override
    {
        GarageLevel::SetUp();
        Clean_Garage();
        Wash_Car();
    }
    Node* Piece(int n) const { return Picture("GRG_GlassMove_" + std::to_string(n) + ".png"); }
};

TEST_F(Windscreen, PiecesGoInAnyOrderAndEachTapLocksInputAMoment)
{
    // The position is read before the first tap so that the second tap can follow with no time
    // passing in between. A tag of -1 marks a piece still in place, and 1 one that has been taken.
    const Vec2 second = Piece(2)->getPosition();
    Tap(Piece(1)->getPosition());
    EXPECT_EQ(Piece(1)->getTag(), 1);
    Tap(second);
    EXPECT_EQ(Piece(2)->getTag(), -1) << "a tap within 0.2 s of the last is not taken";
    host->runSeconds(0.25);
    // Piece 2 comes first because its earlier tap was refused, and now that the lock has run out
    // the same tap has to work.
    for (int n : {2, 4, 3}) {
        const Vec2 at = Piece(n)->getPosition();
        Tap(at);
        EXPECT_EQ(Piece(n)->getTag(), 1) << "piece " << n;
        host->runSeconds(0.25);
        // This holds even after the last piece, so the step does not change at once when the frame
        // is empty.
        EXPECT_EQ(scene()->step(), 6);
    }
    Wait_Step(7);
    EXPECT_FALSE(Piece(1)->isVisible());
    EXPECT_TRUE(Picture("GRG_GlassThumb.png")->isVisible());
}

TEST_F(Windscreen, TheNewGlassFitsOnlyOverTheFrameAndNotWhileItSlidesIn)
{
    for (int n : {4, 3, 2, 1}) {
        Tap(Piece(n)->getPosition());
        host->runSeconds(0.25);
    }
    // Wait_Step would add 1.8 s and the glass would have arrived, so only the step is awaited. The
    // tap then falls 0.4 s into the slide, and the further 1.5 s lets it finish.
    ASSERT_TRUE(Wait_Until([&] { return scene()->step() == 7; }, 3));
    Sprite* thumb = Sprite_Of("GRG_GlassThumb.png");
    host->runSeconds(0.4);
    Tap(Centre(thumb));
    EXPECT_TRUE(thumb->isVisible()) << "the glass is not taken while it slides in";
    host->runSeconds(1.5);

    Stroke({Centre(thumb), {400, 500}}, 6);
    Lift({400, 500});
    host->runSeconds(1.1);
    EXPECT_TRUE(thumb->isVisible()) << "dropped away from the frame, it goes back to the panel";
    Node* windows = Picture("GRG_Full_Glass.png");
    EXPECT_FALSE(windows->isVisible());

    Stroke({Centre(thumb), kOverGlassFrame}, 8);
    // The new windows already show while the finger holds the glass over the frame. Lifting it is
    // what removes the thumbnail.
    EXPECT_TRUE(windows->isVisible());
    EXPECT_EQ(windows->getOpacity(), 255);
    Lift(kOverGlassFrame);
    EXPECT_FALSE(thumb->isVisible());
    Wait_Step(8);
    EXPECT_EQ(Effects("HammerTap.mp3"), 1u);
}

} // namespace
