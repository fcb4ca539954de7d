// Level 8 on a fresh install in the headless host, and a child's moves in
// it: choose in a popup, tap the bag, drag a rod, a peg, the hammer or a
// plate's thumbnail to a spot, pump; each step of the level can be reached
// by playing the steps before it.
#pragma once

#include "tests/support/level_fixture.h"

namespace tf {
class Node;
} // namespace tf
class Tent_Making;

class TentLevel : public Level_Test {
protected:
    TentLevel() : Level_Test(8) {}
    void SetUp() override;

    Tent_Making* scene() const;
    // The screen point of a node's centre, or of a point in the scene's space.
    tf::Vec2 At(const tf::Node* node) const { return Centre(node); }
    tf::Vec2 Scene_To_Screen(tf::Vec2 point) const;

    // Waits for the step (and for the scene to take touches again).
    bool Wait_Step(int step, double maxSeconds = 10);
    // Waits until the hint of the current step shows, so touches are taken.
    void Wait_Ready();
    // Finger down on the node, moved to the scene point in steps, lifted there.
    void Drag(const tf::Node* from, tf::Vec2 toScene);

    // The tent popup is open (story closed); Choose_Tent taps option i (0 taps outside the picture).
    void Open_Tent_Popup();
    void Choose_Tent(int option);
    // Plays from the start up to the first step of each phase.
    void Play_To_Rods();
    void Stake_Corner(int corner);
    void Play_To_Pegs();
    void Play_To_Hammer();
    void Play_To_Pump();
    void Play_To_Plate();
    void Play_To_Flag();
};
