// The turning gesture: the finger moves inside an invisible ring, and every
// counted move turns the tool and its marker by 10 degrees, whichever way the
// finger goes, so 36 counted moves are a full turn (the marker reads 360).
// A move counts only inside the area and while the tool runs no action (a
// short delay on the tool makes the turn pause). The turning sound plays at
// most once per interval, spaced by the throttle node. Lifting the finger
// changes nothing: the next touch goes on from the marker's angle.
#pragma once

#include "engine/math/geometry.h"

namespace tf {
class Node;
}

struct Ring_Turn {
    static constexpr float kStep = 10;

    tf::Node* area = nullptr;
    tf::Node* tool = nullptr;
    tf::Node* marker = nullptr;
    tf::Node* throttle = nullptr;
    const char* sound = "wrench_SFX.mp3";
    float soundEvery = 0.6f;
    unsigned soundId = 0;

    // One move of the finger at the point (in the area's parent's space); true when it counted.
    bool Turn(tf::Vec2 point);
    // The marker's angle, to compare with the milestones (90, 180, 360).
    float angle() const;
};
