// The bot's aim for the balloon archery level, which shows no hints after
// its first: from what the screen shows (the bow, the balloons' positions
// and opacities, the counters' texts) it plans the next shot as one drag
// that draws the bow fully and points it where the arrow's tip will meet
// the most rising balloons, or tells the bot to wait.
//
// Guarantees: it only reads the nodes it is given; the same screen gives
// the same plan. The plan assumes its events are given one per frame, the
// touch-down in the next frame, then every move, then the release (the
// release reaches the game kReleaseFrame frames from now). It waits (no
// plan) while a story or HUD popup is open, while the bow is coming in or
// reloading, while an arrow flies, when no arrow is left or the target is
// reached, and when no balloon will be in any arrow's path.
#pragma once

#include <optional>
#include <vector>

#include "engine/math/geometry.h"

namespace tf {
class Node;

namespace autoplay {

struct Balloon_Drag {
    Vec2 down;
    std::vector<Vec2> moves;
    Vec2 up;
};

// Frames from the call to the frame that receives the release, when the events go one per frame.
constexpr int kBalloonReleaseFrame = 8;

// The next shot at design points, or nothing when the bot should wait; scene is the visible scene.
std::optional<Balloon_Drag> Next_Balloon_Drag(Node* scene);

} // namespace autoplay
} // namespace tf
