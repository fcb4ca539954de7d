// Level 3 on a fresh install in the headless host: the story closed, the
// panels opened, taps on the scene's pictures, and what the tests read back
// (the boy's slots, the thumbnails' locks).
#pragma once

#include <string>

#include "tests/support/level_fixture.h"

namespace tf {
class Node;
}
class Dressup_View;

class DressupLevel : public Level_Test {
protected:
    DressupLevel() : Level_Test(3) {}
    // The advertisement callbacks reach the scene as in the game: at the start of a frame.
    void SetUp() override;

    Dressup_View* scene() const;
    // Past the story: the main panel is in and its pictures have grown.
    void Start();
    // A tap at the node's centre, then frames until nothing the player can tap moves.
    void Tap(const tf::Node* node);
    void Settle();
    void Open_Category(int category);
    void Tap_Item(int item);
    float Slot_Alpha(const std::string& slot) const;
    // The thumbnail shows the item locked: grey, with its video badge.
    bool Shown_Locked(int item) const;
};
