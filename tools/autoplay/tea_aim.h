// The bot's aim for the tea party where its arrows do not lead: at the
// stones, the sticks and the logs an arrow only marks a loose thing, so the
// aim takes the first loose one that rests in view and drags it to its own
// place, letting go there.
//
// Guarantees: it only reads the scene it is given; it waits (no gesture)
// while a popup or the story is open, while the touches are off, while the
// thing to take still moves, and at every other step, where the scene's hand
// hints lead.
#pragma once

#include <optional>

#include "tools/autoplay/gesture.h"

namespace tf {
class Node;

namespace autoplay {

// The next gesture at design points, or nothing; scene is the visible scene.
std::optional<Gesture> Next_Tea_Gesture(Node* scene);

} // namespace autoplay
} // namespace tf
