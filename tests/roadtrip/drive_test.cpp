// The drive: the car arrives, the door and the two boys, the road, the
// puncture once, the repair pushed and the drive on to the level's end.
#include "game/levels/roadtrip/Car_View.h"
#include "tests/roadtrip/roadtrip_fixture.h"

#include "engine/media/sprite.h"
#include "engine/query/scene_query.h"
#include "game/app/Globals.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Setting_Panel.h"
#include "game/levels/roadtrip/CarPuncher_View.h"

using namespace tf;

class Drive_Test : public RoadTrip_Test {
protected:
    void SetUp() override { Run_First_Scene(); }

    Node* Door() const { return Picture("CV_Door_Open_1.png"); }

    // The hint's fingertip, tapped once the step takes taps.
    void Tap_Hint(int step)
    {
        // A failed ASSERT returns only from this helper: the tap is skipped, but the calling test
        // runs on to its next check.
        ASSERT_TRUE(Wait_Until([&] { return drive()->step() == step; }, 20)) << "step " << step;
        Tap(Wait_Hint(CV_Hand));
    }
};

TEST_F(Drive_Test, TapsBeforeTheCarArrivesOrOutOfTurnDoNothing)
{
    // The same point is tapped with the story still open and again 3 seconds after it closes; the
    // step has to stay at -1 through both.
    Tap({249, 160});
    Close_Story(CV_THINK);
    host->runSeconds(3);
    Tap({249, 160});
    host->runSeconds(1);
    EXPECT_EQ(drive()->step(), -1);
    EXPECT_FALSE(Door()->isVisible()) << "the car is not there yet";

    ASSERT_TRUE(Wait_Until([&] { return drive()->step() == 0; }, 10));
    // Kept so that the second tap on the door lands on the very same point as the first.
    const Vec2 door = Wait_Hint(CV_Hand);
    // (585, 250) is the boy and (685, 250) the friend, who is tapped out of turn once more at step
    // 1.
    Tap({585, 250});
    Tap({685, 250});
    host->runSeconds(1);
    EXPECT_EQ(drive()->step(), 0) << "the boys wait for the door";
    Tap(door);
    EXPECT_TRUE(Door()->isVisible());
    EXPECT_EQ(Effects("Button_Press.mp3"), 1u);
    Tap(door);
    EXPECT_EQ(Effects("Button_Press.mp3"), 1u) << "the door opens once";
    ASSERT_TRUE(Wait_Until([&] { return drive()->step() == 1; }, 2));
    Tap({685, 250});
    host->runSeconds(1);
    EXPECT_EQ(drive()->step(), 1) << "the friend waits for the boy";
}

TEST_F(Drive_Test, TheLevelPlayedByTouchesBurstsOneTyreAndEndsWithItsMarker)
{
    Close_Story(CV_THINK);
    Tap_Hint(0);
    Tap_Hint(1);
    Tap_Hint(2);
    ASSERT_TRUE(Wait_Until([&] { return Introduction; }, 12)) << "the friend says they are off";
    // Read only once Introduction is set, so that the whole 2 seconds measured fall within the
    // story.
    const float roadX = drive()->road()->getPositionX();
    host->runSeconds(2);
    EXPECT_FLOAT_EQ(drive()->road()->getPositionX(), roadX) << "the road waits while the story is told";

    ASSERT_TRUE(Wait_Until([&] { return drive()->punctured(); }, 30));
    EXPECT_EQ(Effects("Car_Puncher.mp3"), 1u);
    EXPECT_FALSE(Looping("CarDrivingSFX.mp3"));
    ASSERT_TRUE(Wait_Until([&] { return repair() != nullptr; }, 5)) << "the repair is pushed";
    Close_Story(CPV_THINK);
    Wait_Step(0);
    ASSERT_TRUE(Wait_Until([this] { return repair()->marker()->getOpacity() == 255; }, 5));
    Jack_Up();
    Bolts_Off();
    Tyres();
    Bolts_Back();
    Bolts_Tight();
    Turn(repair()->jackArea(), 36);

    // drive() is tested first because it can still be null while the repair is on top; the order
    // also keeps an earlier Introduction from counting.
    ASSERT_TRUE(Wait_Until([&] { return drive() != nullptr && Introduction; }, 8)) << "back, and the hurray";
    EXPECT_FALSE(Picture("CV_CarPuncher.png")->isVisible());
    EXPECT_FALSE(Picture("CV_CarStop.png")->isVisible());
    EXPECT_EQ(Picture("CV_Tyre_1_1.png")->getOpacity(), 0) << "the front wheel is whole again";
    // The first operand guards the call: the marker's pointer can be null until the level ends.
    ASSERT_TRUE(Wait_Until([] { return CV_STN && CV_STN->isResultPopupOpen(); }, 40));
    EXPECT_EQ(Effects("Car_Puncher.mp3"), 1u) << "the road passes the puncture's place again without one";
    // The road moves towards negative x, so a position of at most -5650 means it has been driven
    // at least that far.
    EXPECT_LE(drive()->road()->getPositionX(), -5650);
    // The repair alone leaves this key at 0, as its own test checks, so the value has to come from
    // finishing the drive.
    EXPECT_EQ(host->store().getIntegerForKey("Unlock_7", 0), 107);
}
