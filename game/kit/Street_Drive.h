// The street seen from the side (the shopping street and the road trip): a
// layer of street pictures that scrolls left 12 design units a frame, a car
// whose wheels turn while it drives, and the taps that fill it: the door
// opens, and a boy walks round and gets in.
//
// Scroll() is the scene's per-frame street step; it does nothing while
// halted. Stops are met in their order, each once, when the street's x has
// come down to theirs; the street's end halts it for good and the car drives
// off the screen before `ended` runs.
#pragma once

#include <functional>
#include <vector>

#include "engine/math/geometry.h"

namespace tf {
class Node;
class SkeletonAnimation;
class Sprite;
} // namespace tf

class Street_Drive {
public:
    struct Stop {
        float x;
        std::function<void()> reached;
        bool passed = false;
    };

    static constexpr float kSpeed = 12;

    void Set_Up(tf::Node* street, tf::Node* car, std::vector<tf::Node*> wheels, std::vector<Stop> stops, float endX,
                std::function<void()> ended);
    bool halted() const { return halted_; }
    void Halt() { halted_ = true; }
    void Resume() { halted_ = false; }

    void Turn_Wheels();
    void Stop_Wheels();
    // "CarDrivingSFX.mp3" looping and the wheels turning; and both stopped.
    void Engine_On();
    void Engine_Off();

    void Scroll();

    // The door tap: when the car-space point is on the door and its tag is -1, the door shows
    // (tag 1) and the reward plays in the scene at the car's side; true then.
    static bool Open_Door(tf::Node* scene, tf::Sprite* door, tf::Vec2 carPoint);
    // A boy gets in: the side figure appears mirrored at `from` 2 s later, walks to the car in
    // 3 s, stops the walking sound, turns round to its idle clip, and 0.2 s later the door and
    // the figure hide, with the reward; then `inside`.
    static void Board(tf::SkeletonAnimation* side, tf::Vec2 from, const char* idle, unsigned walkSound,
                      tf::Sprite* door, std::function<void()> inside);

private:
    tf::Node* street_ = nullptr;
    tf::Node* car_ = nullptr;
    std::vector<tf::Node*> wheels_;
    std::vector<Stop> stops_;
    float endX_ = 0;
    std::function<void()> ended_;
    bool halted_ = false;
    unsigned driveSound_ = 0;
};
