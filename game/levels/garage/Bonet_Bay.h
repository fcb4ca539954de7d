// The engine bay under the garage car's bonnet, in the bonnet scene's space:
// the fillers the cans pour into, and where each loose wire goes.
#pragma once

#include "engine/math/geometry.h"

namespace bonet_bay {

// One can: its filler, where it tips to pour, where its reward bursts, and its hint's end.
struct Pour {
    tf::Rect filler;
    tf::Vec2 tipAt;
    tf::Vec2 reward;
    tf::Vec2 hintTo;
};
constexpr Pour kOil{{259, 406, 58, 50}, {400, 500}, {288.11f, 390.83f}, {325, 427}};
constexpr Pour kWater{{643, 395, 58, 50}, {709, 535}, {664.43f, 425.82f}, {715, 455}};

// One wire: where its loose end lies, where it is joined, its reward, and the arrow's offset (the
// arrow hangs 100 above its tip, which comes down on the loose end).
struct Wire {
    const char* joined;
    const char* loose;
    tf::Vec2 joinedAt;
    tf::Vec2 looseAt;
    tf::Vec2 reward;
    tf::Vec2 arrow;
};
constexpr Wire kWires[2] = {
    {"BONT_Wire1_1.png", "BONT_Wire1_2.png", {680.64f, 185.17f}, {835.1f, 241.49f}, {546.67f, 162.13f}, {40, 100}},
    {"BONT_Wire2_1.png", "BONT_Wire2_2.png", {563.73f, 179.2f}, {767.68f, 201.39f}, {459.63f, 159.57f}, {40, 100}},
};

} // namespace bonet_bay
