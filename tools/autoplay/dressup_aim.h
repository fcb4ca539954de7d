// The bot's aim for the dress-up level, which shows no hints: it opens the
// first category not dressed yet, puts on an unlocked item (turning the page
// when the page shows none), asks once for the video of a locked top, and
// presses Done once it shows.
//
// Guarantees: it only reads the scene it is given; it waits (no tap) while a
// popup or the story is open, while a panel, the background or the picture
// it would tap runs an action, and after Done was pressed. It never waits for
// the video it asked for, so a host without videos still finishes.
#pragma once

#include <optional>

#include "engine/math/geometry.h"

namespace tf {
class Node;

namespace autoplay {

// The next tap at design points, or nothing when the bot should wait; scene is the visible scene.
std::optional<Vec2> Next_Dressup_Tap(Node* scene);

} // namespace autoplay
} // namespace tf
