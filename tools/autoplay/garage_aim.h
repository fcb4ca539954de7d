// The bot's aim for the garage where its arrows do not lead all the way: the
// mop and the broom are taken and rubbed over each stain and web still dirty
// in one long stroke (an arrow only marks the tool), and the customisation
// picks the first thumbnail of each category not chosen yet, then presses
// next.
//
// Guarantees: it only reads the scene it is given; it waits (no gesture)
// while a popup or the story is open, while the tool or a panel moves, and at
// every other step, where the scene's hand hints lead.
#pragma once

#include <optional>

#include "tools/autoplay/gesture.h"

namespace tf {
class Node;

namespace autoplay {

// The next gesture at design points, or nothing; scene is the visible scene.
std::optional<Gesture> Next_Garage_Gesture(Node* scene);

} // namespace autoplay
} // namespace tf
