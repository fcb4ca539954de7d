// The scenes' own aims: for a scene whose play the hand hints do not lead
// all the way (the balloon level's archery, the dress-up choices, the
// garage's mop, broom and customisation, the tea party's stones, sticks
// and logs; later the fishing, the tent's choices), a function that reads the visible scene and gives the bot's next
// gesture, or nothing to wait. A scene adds its aim by adding one row to the map, keyed by its class
// name; the bot's general code has no branch for any scene.
//
// Guarantees: an aim only reads the nodes it is given; the bot asks a scene's
// aim only after the scene's hints (if it has a hand indication at all) have
// nothing to say, and before a ring or an arrow, which an aim with nothing to
// do leaves to the bot.
#pragma once

#include <optional>
#include <string>

#include "tools/autoplay/gesture.h"

namespace tf {
class Node;
}

namespace tf::autoplay {

using Scene_Aim = std::optional<Gesture> (*)(Node* scene);

// The aim of the scene class, or null when the scene has none.
Scene_Aim Aim_Of(const std::string& sceneClass);

} // namespace tf::autoplay
