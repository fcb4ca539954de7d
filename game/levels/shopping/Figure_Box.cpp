#include "game/levels/shopping/Figure_Box.h"

#include <cmath>

#include "engine/media/skeleton_animation.h"

using namespace tf;

namespace {
// A standing boy in his figure's own units, feet at the origin.
constexpr float kHeight = 1650;
constexpr float kWidth = 600;
} // namespace

Rect Figure_Box(const SkeletonAnimation* figure)
{
    if (figure->isLoaded()) return figure->getBoundingBox();
    const Vec2 at = figure->getPosition();
    const float width = kWidth * std::fabs(figure->getScaleX());
    return {at.x - width / 2, at.y, width, kHeight * std::fabs(figure->getScaleY())};
}
