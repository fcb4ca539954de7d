// The part of a rectangle swept clockwise from twelve o'clock about a centre:
// the shape of radial progress timers and of the radial wipe.
//
// Guarantees: the result is a fan (the centre first, then points on the
// rectangle's edge in clockwise order) covering fraction (clamped to 0..1)
// of the full turn; it is empty at 0 and the whole rectangle at 1. Angles are
// measured in the rectangle's own units, so a quarter is a quarter turn on
// screen. The centre is clamped into the rectangle.
#pragma once

#include <vector>

#include "engine/math/geometry.h"

namespace tf {

std::vector<Vec2> clockwiseSweep(const Rect& area, Vec2 centre, float fraction);

} // namespace tf
