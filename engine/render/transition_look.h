// What a transition looks like at a given progress (0..1).
//
// Guarantees: fade goes through black (the outgoing scene darkens in the
// first half, the incoming one brightens in the second); the radial wipe
// uncovers the incoming scene clockwise from twelve o'clock; the two tile
// fades hide the outgoing scene tile by tile, upwards or toward the
// bottom-left corner, showing the incoming scene beneath.
#pragma once

#include "engine/director/transition.h"

namespace tf {

void drawTransition(DrawList& list, const Mat4& transform, TransitionKind kind, float progress, Scene* out, Scene* in);

} // namespace tf
