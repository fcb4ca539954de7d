// The puncture repair played by touches: the jack's and the bolts' turns in
// their rings, the drags from the side plate, and the pop back to the drive.
#include <cmath>

#include "engine/media/sprite.h"
#include "game/app/Globals.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Thought_popup.h"
#include "game/levels/roadtrip/CarPuncher_View.h"
#include "tests/roadtrip/roadtrip_fixture.h"

using namespace tf;

TEST_F(RoadTrip_Test, TheWholeRepairByTouchesPopsBackAndLeavesNoMarker)
{
    Open_Repair();
    Jack_Up();
    Bolts_Off();
    Tyres();
    Bolts_Back();
    Bolts_Tight();
    // The height with the repair still on the stack; it has to be read before the last turn, which
    // sets off the pop.
    const std::size_t stack = host->director()->getSceneStackSize();
    Turn(repair()->jackArea(), 36);
    EXPECT_TRUE(Wait_Until([&] { return Popped(stack); }, 6));
    EXPECT_EQ(host->store().getIntegerForKey("Unlock_7", 0), 0) << "the drive completes the level";
}

TEST_F(RoadTrip_Test, TheJackTurnsInItsRingAndLiftingMidTurnKeepsTheAngle)
{
    Push_Over_Base(&CarPuncher_View::createScene);
    Text_Sequence[Thought_popup::Story_Entry(level)] = 0;
    Press(repair()->jackArea()->getPosition());
    Lift(repair()->jackArea()->getPosition());
    EXPECT_FALSE(repair()->busy()) << "the handle has not come yet";
    Close();
    Open(1);
    Open_Repair();

    // 20 counted moves give 200 degrees, so one is worth 10, and the 16 made after the pause bring
    // the marker to 360. Lifting in between must not reset it.
    Turn(repair()->jackArea(), 20);
    EXPECT_FLOAT_EQ(repair()->marker()->getRotation(), 200);
    EXPECT_FALSE(Hand_Showing(CPV_Hand));
    host->runSeconds(0.6);
    EXPECT_TRUE(Hand_Showing(CPV_Hand)) << "the swipe hint comes back after the release";

    const Vec2 ring = repair()->jackArea()->getPosition();
    Press(ring);
    // The finger is still down from the press in the ring, and y changes by 4 each time, so these
    // are real moves that only their place rules out.
    for (int i = 0; i < 5; ++i) Move_To({1000, 100 + 4.0f * i});
    EXPECT_FLOAT_EQ(repair()->marker()->getRotation(), 200) << "moves outside the ring do not count";
    Lift({1000, 100});
    // The `false` leaves the finger down after the 16th move, which the wandering below needs.
    Turn(repair()->jackArea(), 16, false);
    EXPECT_FLOAT_EQ(repair()->marker()->getRotation(), 360) << "36 counted moves are a full turn";
    EXPECT_FALSE(repair()->busy()) << "the finger lets go of the jack at the full turn";

    // The finger stays down while the plate brings the wrench in, and moves over the bolts:
    // nothing is placed until the wrench is picked up.
    ASSERT_TRUE(Wait_Until([&] { return repair()->step() == 1; }, 2));
    // Even passes go to the wrench's thumbnail and odd ones to the first bolt's drop point, so the
    // path of a real drag is covered 45 times without a new press.
    for (int i = 0; i < 90; ++i) Move_To(i % 2 ? Wrench_Drop(1) : On_Scene(repair()->wrenchThumb()));
    Lift(Wrench_Drop(1));
    EXPECT_EQ(repair()->step(), 1);
    EXPECT_EQ(repair()->bolt(1)->getTag(), -1);
}

TEST_F(RoadTrip_Test, TheWrenchSoundsAtMostEverySixTenthsOfASecond)
{
    Open_Repair();
    const Vec2 ring = repair()->jackArea()->getPosition();
    Press(ring);
    // Swings 3 units to either side of the ring's centre, so each move changes the position and
    // stays close to the middle. 35 is one short of the 36 that complete the turn, so the jack can
    // still be turned below.
    for (int i = 0; i < 35; ++i) Move_To(ring + Vec2(i % 2 ? 3.0f : -3.0f, 0));
    Lift(ring);
    EXPECT_EQ(Effects("wrench_SFX.mp3"), 1u) << "35 frames are under 0.6 s";
    host->runSeconds(0.6);
    Turn(repair()->jackArea(), 2);
    EXPECT_EQ(Effects("wrench_SFX.mp3"), 2u);
}

TEST_F(RoadTrip_Test, ThePlateSlidesInOnlyOnTheFirstVisitOfTheWrenchSteps)
{
    Open_Repair();
    Jack_Up();
    ASSERT_TRUE(Wait_Until([&] { return repair()->step() == 1; }, 3));
    // Counted after the plate's first arrival, so the later comparison shows only slides added by
    // the second visit.
    const std::size_t slides = Effects("Tool_Exit.mp3");
    Drag(On_Scene(repair()->wrenchThumb()), Wrench_Drop(1));
    Turn(repair()->boltArea(), 36);
    Wait_Step(1);
    EXPECT_EQ(repair()->wrenchThumb()->getName(), "SECOND");
    EXPECT_EQ(Effects("Tool_Exit.mp3"), slides) << "the plate stays where it is";
    EXPECT_EQ(repair()->plate()->getNumberOfRunningActions(), 0u);
}

TEST_F(RoadTrip_Test, ABoltGoesOnAFreeSpotOnlyAndAMissedOneComesBack)
{
    Open_Repair();
    Jack_Up();
    Bolts_Off();
    Tyres();
    // Read while the thumbnail is still on the plate; the drag and the hint check further down
    // both use it.
    const Vec2 first = On_Scene(repair()->boltThumb(1));
    Drag(first, {700, 150});
    EXPECT_FALSE(repair()->boltThumb(1)->isVisible());
    host->runSeconds(0.6);
    EXPECT_TRUE(repair()->boltThumb(1)->isVisible()) << "a missed bolt flies back to the plate";

    // Any bolt fits any spot; the hint then starts from the first bolt still on the plate.
    Drag(On_Scene(repair()->boltThumb(2)), Bolt_Drop(1));
    EXPECT_EQ(repair()->bolt(1)->getTag(), 2);
    const Vec2 from = Wait_Hint(CPV_Hand);
    EXPECT_LT(std::abs(from.x - first.x), 20) << "from the first thumbnail, not the used second one";

    Drag(On_Scene(repair()->boltThumb(1)), Bolt_Drop(2));
    Drag(On_Scene(repair()->boltThumb(3)), Bolt_Drop(3));
    Drag(On_Scene(repair()->boltThumb(4)), Bolt_Drop(4));
    // A taken spot carries tag 2 and a free one tag 1, as the checks on spots 4 and 5 show.
    // Thumbnails 2, 1, 3 and 4 have filled spots 1 to 4 by now.
    ASSERT_EQ(repair()->bolt(4)->getTag(), 2);
    // Spot 5 is the only one free, and spot 3 is far enough from it.
    Drag(On_Scene(repair()->boltThumb(5)), Bolt_Drop(3));
    EXPECT_EQ(repair()->bolt(5)->getTag(), 1);
    EXPECT_EQ(repair()->boltThumb(5)->getTag(), -1) << "the spot holds a bolt already";
    // The refused bolt needs this time to fly back; it has to be on the plate again before it can
    // be dragged to spot 5.
    host->runSeconds(0.6);
    EXPECT_TRUE(repair()->boltThumb(5)->isVisible());
    Drag(On_Scene(repair()->boltThumb(5)), Bolt_Drop(5));
    Wait_Step(6);
}
