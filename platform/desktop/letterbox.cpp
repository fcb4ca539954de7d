/*
 * Fits the surface into a window with one scale for both axes and maps points both ways through
 * the resulting rectangle. fit() makes the Letterbox that the other methods read, and fitWithin()
 * uses the same scale but never enlarges.
 */
#include "platform/desktop/letterbox.h"

#include <algorithm>
#include <cmath>

namespace tf {

namespace {
float scaleToFit(Size surface, Size room)
{
    if (surface.width <= 0 || surface.height <= 0) return 1;
    return std::min(room.width / surface.width, room.height / surface.height);
}
} // namespace

Letterbox Letterbox::fit(Size surface, Size window)
{
    float scale = scaleToFit(surface, window);
    float w = std::round(surface.width * scale), h = std::round(surface.height * scale);
    // A surface of 1136 x 640 in a 1920 x 1201 window is scaled by 1.69 to 1920 x 1082, at x 0 and
    // y 59.
    float x = std::floor((window.width - w) / 2), y = std::floor((window.height - h) / 2);
    return Letterbox{Rect(x, y, w, h), surface};
}

Vec2 Letterbox::toSurface(Vec2 windowPoint) const
{
    // An empty area gives a point outside the surface instead of a division by zero.
    if (area.size.width <= 0 || area.size.height <= 0) return {-1, -1};
    return {(windowPoint.x - area.origin.x) * surface.width / area.size.width,
            (windowPoint.y - area.origin.y) * surface.height / area.size.height};
}

Vec2 Letterbox::toWindow(Vec2 surfacePoint) const
{
    if (surface.width <= 0 || surface.height <= 0) return area.origin;
    return {area.origin.x + surfacePoint.x * area.size.width / surface.width,
            area.origin.y + surfacePoint.y * area.size.height / surface.height};
}

PixelArea Letterbox::glArea(float windowHeight) const
{
    auto whole = [](float f) { return static_cast<int>(std::lround(f)); };
    int h = whole(area.size.height);
    // GL counts rows from the bottom: in that window the area starts at 1201 - 59 - 1082 = 60.
    return PixelArea{whole(area.origin.x), whole(windowHeight) - whole(area.origin.y) - h, whole(area.size.width), h};
}

Size fitWithin(Size surface, Size room)
{
    float scale = std::min(1.0f, scaleToFit(surface, room));
    return Size(std::max(1.0f, std::floor(surface.width * scale)), std::max(1.0f, std::floor(surface.height * scale)));
}

} // namespace tf
