// The car of the road trip, as the player built it in the garage, and the
// small picture helpers both scenes of the level lay out with.
#pragma once

#include <string>

#include "engine/math/geometry.h"

namespace tf {
class Node;
class Sprite;
} // namespace tf

namespace roadtrip {

// A sprite of the picture added to the parent at the point, scale and z-order.
tf::Sprite* Add_Sprite(tf::Node* parent, const std::string& picture, tf::Vec2 at, float scale = 1, int z = 0);
// The picture's name with its number filled in ("CV_Tyre_%d.png" and 2 give "CV_Tyre_2.png").
std::string Numbered(const char* pattern, int n);

// The car of CAR_INDEX with its bottom centre at the point, and the parts that do not change on
// the road: its shadow, the sticker of STICKER_INDEX, and over the wheels (added before this)
// lamp 5, the window, the bonnet and the tank.
tf::Sprite* Create_Road_Car(tf::Vec2 at, float scale);
void Add_Car_Trim(tf::Sprite* car);

} // namespace roadtrip
