// The one seedable random source of the game.
//
// Guarantees: the same seed gives the same sequence on every host (PCG32);
// random32() is a uniform 32-bit draw (what the game uses where a player's
// platform would use its C library's 32-bit random call), randomInt(lo, hi)
// is uniform over the closed range, random01() is in [0, 1). Main thread only.
#pragma once

#include <cstdint>

namespace tf {

void seedRandom(uint64_t seed);
uint64_t randomSeed();          // the seed last given
uint32_t random32();
int randomInt(int lo, int hi);  // closed range; lo > hi is treated as [hi, lo]
float random01();
// Seeds from the operating system's entropy; returns the chosen seed.
uint64_t seedRandomFromEntropy();

} // namespace tf
