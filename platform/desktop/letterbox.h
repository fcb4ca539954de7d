// Where the game's surface stands in a window of another size.
//
// Guarantees: the game keeps the surface it started with; a window of any
// size shows it whole, as the largest rectangle of the surface's shape that
// fits, centred, with black bars beside it or above and below (never a
// stretched picture); a point of the window maps to the surface pixel under
// it (points on a bar fall outside the surface and hit nothing).
#pragma once

#include "engine/math/geometry.h"
#include "engine/render/renderer.h"

namespace tf {

struct Letterbox {
    // In window pixels, origin at the top left.
    Rect area;
    Size surface;

    static Letterbox fit(Size surface, Size window);
    Vec2 toSurface(Vec2 windowPoint) const;
    // The window point over a surface pixel (toSurface undone).
    Vec2 toWindow(Vec2 surfacePoint) const;
    // The area in whole pixels as GL counts them, rows from the bottom of a window `height` high.
    PixelArea glArea(float windowHeight) const;
};

// The window size, of the surface's shape, that fits within `room` (the
// surface itself when it fits).
Size fitWithin(Size surface, Size room);

} // namespace tf
