// A fingerprint of the game's state, to tell whether two runs ended alike.
//
// Guarantees: the hash covers the frame count, the random seed, whether
// input is on, and every node of the running scene and of the scenes on the
// stack: class name, name, tag, z-order, position, anchor, content size,
// rotation, scales, opacity, colour, visibility, running actions and
// children, in drawing order. Two runs with equal hashes are, for practical
// purposes, in the same state; the same state always gives the same hash on
// every host (floats are hashed by their bits).
#pragma once

#include <cstdint>
#include <string>

namespace tf {

class Node;

uint64_t hashNodeTree(const Node& root);
uint64_t gameStateHash();
// The hash as 16 hexadecimal digits.
std::string formatStateHash(uint64_t hash);

} // namespace tf
