// Level 7 on a fresh install in the headless host, and what the tests read
// off its screen: the scene, its swimmers, the time-up popup's buttons.
#pragma once

#include <string>
#include <vector>

#include "tests/support/level_fixture.h"

namespace tf {
class Node;
class Sprite;
} // namespace tf
class FIshCathching_View;

class FishingLevel : public Level_Test {
protected:
    FishingLevel() : Level_Test(7) {}
    void SetUp() override { Run_First_Scene(); }

    // Past the story's first text: the countdown runs.
    void Start_Game();
    FIshCathching_View* scene() const;
    // The swimmers in the sea whose picture starts so ("FCV_Fish_", "FCV_Clock.png", "FCV_CoinBox.png"), in order.
    std::vector<tf::Sprite*> Swimmers(const std::string& prefix) const;
    // Every swimmer stopped and parked off screen, so a test can place one.
    void Park_Swimmers();
    // A touch down and up at the design point.
    void Tap(tf::Vec2 point);
    // Until the rod is idle again.
    bool Wait_Rod_Idle();
    // Waits for the time-up popup to stand ready.
    bool Wait_Time_Up();
    tf::Sprite* closeButton() const;
    tf::Sprite* videoButton() const;
    std::string Time_Label() const;
};
