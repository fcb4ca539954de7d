// Level 10 on a fresh install in the headless host, and what the tests read
// off its screen: the bow, its arrows, the balloons and the counters.
#pragma once

#include <string>
#include <vector>

#include "tests/support/level_fixture.h"
#include "tools/autoplay/balloon_aim.h"

namespace tf {
class Node;
class Sprite;
} // namespace tf
class Balloon_Popup;

class BalloonLevel : public Level_Test {
protected:
    BalloonLevel() : Level_Test(10) {}
    void SetUp() override { Run_First_Scene(); }

    // A fresh install at level 10 with this seed, the scene created and running.
    void Open_Game(uint64_t seed);
    // Past the story's first text: the popup is closed with a tap and the bow is ready.
    void Start_Game();

    Balloon_Popup* scene() const;
    tf::Sprite* bow() const;
    tf::Sprite* nockedArrow() const;
    tf::Sprite* flyingArrow() const;
    std::vector<tf::Sprite*> balloons() const;
    std::string counter(const char* name) const;  // "Arrow:", "Target:" or "Score:" with its number

    // Touch events, one per frame; the finger is given relative to the bow.
    void Down(tf::Vec2 fromBow);
    void Move(tf::Vec2 fromBow);
    void Up(tf::Vec2 fromBow);
    // Draws the bow fully along the line at this angle (degrees above the horizon), and lets go.
    void Draw(float degrees);
    void Shoot(float degrees);
    void Play(const tf::autoplay::Balloon_Drag& drag);
    // Waits until the bow is ready for the next shot.
    void Reload();

    // Balloons held still out of the way (their rise stopped), so a test can place one.
    void Park_Balloons();
    // Puts a parked balloon, whole and visible, so that its hit box is centred on the point.
    void Put_Balloon(tf::Sprite* balloon, tf::Vec2 hitBoxCentre);
    // The tip's centre, in the layer's space, in every frame of a flight at this angle.
    std::vector<tf::Vec2> Tip_Path(float degrees);
};
