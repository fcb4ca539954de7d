// The reward of a finished action: the appreciation voice, at most once per
// cool-down (none, 5, 10 or 15 s; the scene's own), and the small particle
// every time. The cool-down is a delay that an empty node of the scene runs.
#pragma once

#include "engine/math/geometry.h"

namespace tf {
class Node;
}

class Reward_Cooldown {
public:
    // Adds the cool-down node to the owner.
    void Set_Up(tf::Node* owner, float seconds);
    // The voice, unless the last one is younger than the cool-down; true when it played.
    bool Voice();
    // The voice under the cool-down and the small particle at the point in the parent.
    void Reward(tf::Node* parent, tf::Vec2 point);

private:
    tf::Node* node_ = nullptr;
    float seconds_ = 0;
};
