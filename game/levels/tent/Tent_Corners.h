// The four corners of the tent's top view: where the rods wait and land,
// where the guy line grows, where the peg goes and where the hammering hand
// strikes it from. Corners 1 and 2 are on the left and are hammered with
// the hand turning one way, corners 3 and 4 the other way.
#pragma once

#include <array>

#include "engine/math/geometry.h"

namespace tent {

struct Corner {
    float angle;
    tf::Vec2 rodStart;
    tf::Vec2 firstRodTarget;
    tf::Vec2 secondRodTarget;
    tf::Vec2 line;
    tf::Vec2 peg;
    tf::Vec2 marker;
    tf::Vec2 hammer;
    float hammerRotation;
};

constexpr int kCornerCount = 4;

inline const std::array<Corner, kCornerCount> kCorners{{
    {60, {150, 82}, {463, 262}, {312, 177}, {559, 317}, {216, 153}, {236, 131}, {96, 8}, 15},
    {120, {147, 568}, {464, 376}, {312, 465}, {562, 321}, {211, 504}, {234, 508}, {209, 296}, -20},
    {240, {993, 568}, {658, 374}, {810, 461}, {560, 317}, {904, 488}, {890, 506}, {915, 302}, 20},
    {300, {992, 62}, {660, 259}, {813, 169}, {563, 315}, {914, 132}, {893, 122}, {1045, 0}, -20},
}};

// Corners 1 and 2 (index 0 and 1) are struck from the left.
constexpr bool Struck_From_Left(int index) { return index < 2; }

// The pump count the scene starts at, and the one the fourth pump reaches (tent frames 8 to 11).
constexpr int kPumpStart = 7;
constexpr int kPumpFull = 11;

} // namespace tent
