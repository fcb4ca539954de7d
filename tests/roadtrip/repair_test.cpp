// The puncture repair played by touches: the jack's and the bolts' turns in
// their rings, the drags from the side plate, and the pop back to the drive.
#include "engine/actions/interval_actions.h"
#include "engine/media/sprite.h"
#include "game/app/Globals.h"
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
    const std::size_t stack = host->director()->getSceneStackSize();
    Turn(repair()->jackArea(), 36);
    EXPECT_TRUE(Wait_Until([&] { return Popped(stack); }, 6));
    EXPECT_EQ(host->store().getIntegerForKey("Unlock_7", 0), 0) << "the drive completes the level";
}
