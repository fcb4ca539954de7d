// Clouds that drift across a scene's sky for ever. A scene describes its
// sky as data: the picture, each cloud's start (and return) x, scale,
// mirroring and first wait, the band of heights, where a pass goes and how
// long it takes. Every random value is drawn once, when the clouds are made,
// so each pass of a cloud repeats the same path at the same pace.
#pragma once

#include <string>
#include <vector>

#include "engine/math/geometry.h"

namespace tf {
class Node;
class Sprite;
} // namespace tf

struct Cloud {
    float x;      // where the cloud starts and where each pass jumps back to
    float scale;
    bool mirrored;
    float wait;   // before the first pass
};

struct Cloud_Sky {
    // The picture; a "%d" in it is the cloud's number, from 1.
    std::string picture;
    std::vector<Cloud> clouds;
    int opacity = 170;
    // Heights are whole numbers drawn from this closed band.
    int lowY = 400;
    int highY = 600;
    // A pass moves to (passX, a drawn height), or, with passBy, by (passX, 0) at the same height.
    float passX = 1500;
    bool passBy = false;
    // A pass lasts seconds + spread * u, u a fraction in [0, 1).
    float seconds = 18;
    float spread = 0;
    // One set of heights and one pace drawn for all the clouds together, instead of one per cloud.
    bool oneDrawForAll = false;
};

// Adds the clouds to the parent at z 0, in order, and sets them drifting.
std::vector<tf::Sprite*> Drifting_Clouds(tf::Node* parent, const Cloud_Sky& sky);
