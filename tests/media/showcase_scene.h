// The media showcase: one scene with each kind of media node, drawn headless and checked at a few pixels.
#pragma once

#include "engine/math/geometry.h"

namespace tf {
class Scene;
}

namespace tf::testing {

class MediaAssets;

// Where the showcase puts things (design coordinates), so checks can look there.
struct Showcase {
    static constexpr Vec2 kTinted{200, 420};         // rotated, red tint, half transparent, over a white square
    static constexpr Vec2 kLabel{700, 500};          // bold yellow label, centred here
    static constexpr Vec2 kBarLeft{368, 150};        // left end of the 400 by 40 progress bar at 40 percent
    static constexpr Vec2 kTilted{950, 300};         // a picture turned 40 degrees about x
    static constexpr float kTiltedHalfWidth = 100;   // half its width
    static constexpr Vec2 kParticles{850, 450};      // running particles under a parent at opacity 0
    static constexpr Vec2 kSkeleton{1000, 120};      // a skeleton's feet, mid-animation
};

// Writes the pictures the showcase needs into the asset folder.
void addShowcaseAssets(const MediaAssets& assets);

// Builds the showcase scene, a section per media node kind.
Scene* buildShowcaseScene();

} // namespace tf::testing
