// The bot's answer to the question before a rewarded video (the family-safe
// advertisement policy): it watches when a video is ready, and closes the
// question when none is, so a host without videos still lets it finish.
//
// Guarantees: it only reads the scene it is given; with no question open it
// has nothing to say (the scene's own aim goes on); with one open it taps
// once the popup has settled and waits before.
#pragma once

#include <optional>

#include "engine/math/geometry.h"

namespace tf {
class Node;

namespace autoplay {

struct Confirm_Answer {
    // The question is open: the scene's own aim waits.
    bool open = false;
    // Where to tap now (nothing: wait).
    std::optional<Vec2> tap;
};

Confirm_Answer Answer_Video_Confirm(Node* scene);

} // namespace autoplay
} // namespace tf
