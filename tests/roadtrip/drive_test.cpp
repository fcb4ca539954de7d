// The drive: the car arrives, the door and the two boys, the road, the
// puncture once, the repair pushed and the drive on to the level's end.
#include "game/levels/roadtrip/Car_View.h"
#include "tests/roadtrip/roadtrip_fixture.h"
