// Level 6 on a fresh install in the headless host, and the child's moves in
// its two scenes: the taps of the drive, and in the puncture repair the turns
// inside a ring, the drags from the side plate and the whole repair.
#pragma once

#include "engine/math/geometry.h"
#include "tests/support/level_fixture.h"

class Car_View;
class CarPuncher_View;

class RoadTrip_Test : public Level_Test {
protected:
    RoadTrip_Test() : Level_Test(6) {}

    Car_View* drive() const;
    CarPuncher_View* repair() const;

    // The drive scene's taps, each once its hint is showing.
    void Tap(tf::Vec2 point);
    void Board_Both();

    // The repair scene over an empty one, its story closed and the jack in place.
    void Open_Repair();
    // Finger down inside the ring, `moves` small moves to and fro, then (when lift) up again.
    void Turn(tf::Node* area, int moves, bool lift = true);
    // Picks up at `from` and carries it straight to `to` (over no other target), then lets go.
    void Drag(tf::Vec2 from, tf::Vec2 to);
    // The plate child's place in the scene.
    tf::Vec2 On_Scene(tf::Node* plateChild) const;
    // Waits until the repair scene is at the step and takes touches.
    void Wait_Step(int step);
    // Where the finger puts a held bolt onto bolt k's spot (the bolt shows above the finger).
    tf::Vec2 Bolt_Drop(int k) const;
    // Where the finger puts the held wrench's head on bolt k (the wrench hangs above the finger).
    tf::Vec2 Wrench_Drop(int k) const;

    void Jack_Up();
    void Bolts_Off();
    void Tyres();
    void Bolts_Back();
    void Bolts_Tight();
};
