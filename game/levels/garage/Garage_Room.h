// Where the garage's clean-up things lie and what cleaning them takes, in the
// garage scene's space. The pieces are searched in this order while rubbing.
#pragma once

#include "engine/math/geometry.h"

namespace garage_room {

constexpr tf::Vec2 kWebs[3] = {{1045.87f, 462.51f}, {689.17f, 445.44f}, {420.37f, 366.94f}};
constexpr tf::Vec2 kFloorDirt[6] = {{594.45f, 201.39f}, {750.61f, 110.08f}, {500.68f, 112.64f},
                                    {922.14f, 150.19f}, {375.92f, 51.2f},   {575.23f, 51.2f}};
constexpr tf::Vec2 kTrash[7] = {{316.27f, 208.21f}, {891.42f, 115.2f},  {582.51f, 221.87f}, {736.96f, 201.39f},
                                {920.43f, 220.16f}, {1045.02f, 129.71f}, {422.08f, 159.57f}};

// The dustbin's mouth, where a held piece drops in, and where the pieces fall inside it.
constexpr tf::Rect kBinMouth{75, 205, 85, 45};
constexpr tf::Vec2 kIntoBin{130, 250};
constexpr tf::Vec2 kCopyTop{130, 400};
constexpr tf::Vec2 kCopyBottom{130, 300};
constexpr tf::Vec2 kBinReward{130, 217};

// Each rub takes this much opacity off a piece (17 rubs clear one) and fills this share of the bar.
constexpr int kRubOpacity = 15;
constexpr float kMopPercent = 0.9803921569f;
constexpr float kBroomPercent = 1.96f;
// 51 broom rubs make 99.96 percent: the broom's step ends at 99.
constexpr float kBroomDone = 99;
// The mop stays below the wall.
constexpr float kMopTop = 425;

} // namespace garage_room
