// A sound repeated by a drag, spaced out by a node: it starts only while the
// node (usually the background) runs no action, and each start makes the
// node run a delay of the given length.
#pragma once

namespace tf {
class Node;
}

// The new effect id when the sound started, otherwise the previous one.
unsigned Rub_Sound(tf::Node* throttle, const char* file, float every, unsigned previous);
