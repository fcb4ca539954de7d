// What the game can use of the numbers in its asset files, and what a phone's
// GPU takes: pictures, atlas places and particle counts past these are cut
// (or refused), with one log line, instead of exhausting memory.
#pragma once

#include <cstddef>

namespace tf {

// The largest picture side every phone's GPU takes; the game's own pictures stay well below it.
constexpr int kMaxPictureSide = 4096;

// The most live particles one system may hold; the game's files ask for at most a few hundred.
constexpr int kMaxParticles = 10000;

// The largest picture file the game reads: one of kMaxPictureSide a side stored without
// compression is 64 MiB.
constexpr std::size_t kMaxPictureFileBytes = 80u << 20;

// The largest embedded picture a particle file may carry, once decompressed.
constexpr std::size_t kMaxEmbeddedPictureBytes = 8u << 20;

} // namespace tf
