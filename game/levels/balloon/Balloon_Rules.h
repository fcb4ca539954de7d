// The fixed numbers and rules of the balloon archery game: the balloon
// columns and colours, the counters' start values, the bow's drawing and
// aiming limits, the arrow's flight and the balloons' hit boxes.
// Everything here is data or a pure function, so the scene and the
// autoplay bot's aim read the same rules.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/geometry.h"

namespace balloon {

constexpr int kBalloonCount = 13;
constexpr int kArrows = 25;
constexpr int kTarget = 20;

// Balloon i (1..13) rises from (x, y - 700) of its column.
constexpr std::array<tf::Vec2, kBalloonCount> kColumns = {{
    {459, 470}, {943, 400}, {627, 351}, {1107, 468}, {801, 481}, {1061, 202}, {724, 198},
    {903, 125}, {456, 192}, {1159, 62}, {994, 6}, {800, 0}, {574, 68},
}};
constexpr float kRiseStartDrop = 700;
constexpr float kRiseHeight = 1500;
constexpr float kRiseSeconds = 8;
constexpr float kSwayDegrees = 5;
constexpr float kSwayHalfSeconds = 0.5f;
constexpr int kSwayCount = 8;
constexpr float kRiseStagger = 0.5f;
constexpr float kRisePause = 0.5f;

// Picture "Balloon_balloon_%d.png" number c (1..10) has the colour of row c.
constexpr std::array<tf::Color3B, 10> kColours = {{
    {135, 122, 238}, {238, 128, 109}, {229, 140, 57}, {231, 106, 180}, {138, 208, 237},
    {206, 114, 247}, {78, 134, 247}, {235, 81, 201}, {235, 80, 86}, {159, 110, 196},
}};

inline tf::Color4F Burst_Colour(int pictureNumber)
{
    const tf::Color3B& c = kColours[static_cast<std::size_t>(pictureNumber - 1)];
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f};
}

// The bow draws in six steps (stages 2 to 7), each needing a move of 5 units from the last step.
constexpr int kFirstStage = 1;
constexpr int kLastStage = 7;
constexpr float kDrawStepUnits = 5;
constexpr float kArrowPullPerStage = 45;
constexpr float kDrawSoundGap = 0.5f;

// The nocked arrow's rest and start places and the aim point, in the bow's own space.
constexpr tf::Vec2 kArrowRest{491, 291};
constexpr float kArrowSlideIn = 1000;
constexpr float kAimPointX = 2500;

constexpr double kPi = 3.14159265358979323846;
constexpr float kMinRotation = -54;
constexpr float kMaxRotation = 40;

// The bow points at the finger (finger minus bow = (dx, dy)), within its turning limits.
inline float Bow_Rotation(float dx, float dy)
{
    const float degrees = static_cast<float>(std::atan2(dx, dy) * 180.0 / kPi) - 90.0f;
    return std::clamp(degrees, kMinRotation, kMaxRotation);
}

// A drawing step is due when the finger has gone 5 units from the last step, in x or in y.
inline bool Is_Draw_Step(tf::Vec2 point, tf::Vec2 reference)
{
    return std::fabs(point.x - reference.x) >= kDrawStepUnits || std::fabs(point.y - reference.y) >= kDrawStepUnits;
}

constexpr float kFlightSeconds = 1;
constexpr float kShotRelease = 0.05f;
constexpr float kShotReload = 0.95f;
// The tip sits 50 units short of the arrow's head.
constexpr float kTipSetBack = 50;

// What an arrow tip can burst: the body of a balloon, from its bounding box.
inline tf::Rect Balloon_Hit_Box(const tf::Rect& box)
{
    return {box.getMinX(), box.getMidY() - 20, 197, 130};
}

// Only a balloon whose height is on the screen (with the screen-fit margin) can burst.
inline bool Within_Height_Limits(float y, float gapHeight)
{
    return y >= -100 - gapHeight && y <= 640 + gapHeight;
}

} // namespace balloon
