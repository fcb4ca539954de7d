// The demo the program runs while the game's application is not in the
// library: two screens of coloured boxes that wander at random, with a
// button.
//
// Guarantees: every motion draws on the seeded random source, so a seed and
// the same input give the same run; a tap on the button squashes it and
// swaps to the other screen (a scene change, with its own class name); a
// tap anywhere else calls the nearest box to the finger; the back key ends
// the program. Built from engine nodes only, with no pictures, so it runs
// without any assets.
#pragma once

#include <vector>

#include "engine/nodes/scene.h"

namespace tf {

class DemoLayer : public Layer {
public:
    // Screen 0 is "Demo_Meadow", screen 1 "Demo_Pond".
    static Scene* createScene(int screen);
    const char* className() const override;
    int screen() const { return screen_; }
    int tapsOnButton() const { return buttonTaps_; }

    DemoLayer() = default;

private:
    void build(int screen);
    void wander(Node* box);
    void listen();
    Node* nearestBox(Vec2 point) const;

    int screen_ = 0;
    int buttonTaps_ = 0;
    Node* button_ = nullptr;
    std::vector<Node*> boxes_;
};

} // namespace tf
