/*
 * Builds the fan from two rays, one straight up and one at the end of the sweep. The rectangle's
 * corners that lie between them are added in order of angle. Both helpers count angles clockwise
 * from up with y growing upwards, so a corner's angle can be compared directly with the sweep.
 */
#include "engine/render/radial_sweep.h"

#include <algorithm>
#include <cmath>

namespace tf {

namespace {

constexpr double kTurn = 2 * 3.14159265358979323846;

// Clockwise angle from straight up, in [0, one turn).
double clockwiseAngle(Vec2 from, Vec2 to)
{
    double a = std::atan2(static_cast<double>(to.x - from.x), static_cast<double>(to.y - from.y));
    return a < 0 ? a + kTurn : a;
}

// Where the ray from the centre at that clockwise angle leaves the rectangle.
Vec2 edgePoint(const Rect& area, Vec2 centre, double angle)
{
    double dx = std::sin(angle), dy = std::cos(angle);
    double t = 1e30;
    // The nearest side the ray heads for ends it; a component near zero is skipped, as that side
    // would lie too far off to matter.
    if (dx > 1e-12) t = std::min(t, (area.getMaxX() - centre.x) / dx);
    if (dx < -1e-12) t = std::min(t, (area.getMinX() - centre.x) / dx);
    if (dy > 1e-12) t = std::min(t, (area.getMaxY() - centre.y) / dy);
    if (dy < -1e-12) t = std::min(t, (area.getMinY() - centre.y) / dy);
    return {static_cast<float>(centre.x + dx * t), static_cast<float>(centre.y + dy * t)};
}

} // namespace

std::vector<Vec2> clockwiseSweep(const Rect& area, Vec2 centre, float fraction)
{
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (fraction <= 0 || area.size.width <= 0 || area.size.height <= 0) return {};
    centre = Vec2(std::clamp(centre.x, area.getMinX(), area.getMaxX()), std::clamp(centre.y, area.getMinY(), area.getMaxY()));
    double sweep = fraction * kTurn;
    struct Corner {
        double angle;
        Vec2 point;
    };
    std::vector<Corner> corners;
    for (Vec2 p : {Vec2(area.getMinX(), area.getMinY()), Vec2(area.getMaxX(), area.getMinY()),
                   Vec2(area.getMinX(), area.getMaxY()), Vec2(area.getMaxX(), area.getMaxY())}) {
        if (p == centre) continue;
        double a = clockwiseAngle(centre, p);
        if (a > 0 && a < sweep) corners.push_back({a, p});
    }
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.angle < b.angle; });
    std::vector<Vec2> fan{centre, edgePoint(area, centre, 0)};
    for (const Corner& c : corners) fan.push_back(c.point);
    // For a quarter turn about the middle of a 200 by 100 area at the origin, the fan is (100,
    // 50), (100, 100), the corner (200, 100) at about 63 degrees, and (200, 50).
    fan.push_back(edgePoint(area, centre, sweep));
    return fan;
}

} // namespace tf
