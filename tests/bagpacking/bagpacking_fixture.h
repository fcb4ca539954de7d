// Level 5 on a fresh install in the headless host, and the child's moves in
// it: past the story, a thing dragged from its place to a point.
#pragma once

#include "tests/support/level_fixture.h"

namespace tf {
class Sprite;
}
class BagPacking_View;

class BagPackingLevel : public Level_Test {
protected:
    // Where a thing let go is over the bag's mouth.
    static constexpr tf::Vec2 kInBag{812, 210};

    BagPackingLevel() : Level_Test(5) {}
    void SetUp() override { Run_First_Scene(); }

    BagPacking_View* scene() const;
    tf::Sprite* thing(int n) const;
    // The thing wished now (0 while none is asked).
    int wanted() const;
    // Past the story's first text, until the first wish is asked.
    void Start_Packing();
    // Finger down on thing n, moved in a few frames to the point, and lifted there.
    void Drag(int n, tf::Vec2 to);
    // The wished thing into the bag, then the wait for the next wish (or the finish).
    void Pack_Wanted();
};
