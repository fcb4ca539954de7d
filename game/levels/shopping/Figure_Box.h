// Where a tap finds the boy: his figure's box, or, when his figure could not
// be loaded, the place a standing boy of his scale would fill, so that the
// child (and the hint's fingertip) still finds him.
#pragma once

#include "engine/math/geometry.h"

namespace tf {
class SkeletonAnimation;
}

tf::Rect Figure_Box(const tf::SkeletonAnimation* figure);
