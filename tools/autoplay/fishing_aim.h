// The bot's aim for the fishing level, which shows no hints: from what the
// screen shows it taps the water where a coin box, a fish or a clock swims
// inside the band a cast reaches (and not under a HUD button), once the rod is idle, until the score
// reaches the target; when the time-up
// popup is open and ready it presses close, never the video.
//
// Guarantees: it only reads the nodes it is given; it waits (no tap) while
// a story, HUD or coin popup is open, while the rod is out, and when
// nothing catchable swims in the band.
#pragma once

#include <optional>

#include "engine/math/geometry.h"

namespace tf {
class Node;

namespace autoplay {

// The next tap at design points, or nothing when the bot should wait; scene is the visible scene.
std::optional<Vec2> Next_Fishing_Tap(Node* scene);

} // namespace autoplay
} // namespace tf
