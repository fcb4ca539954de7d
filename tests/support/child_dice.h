// A child's own dice for wild-input tests: a small seeded source apart from the game's, so the
// game's random draws stay its own whatever the child does.
#pragma once

#include <cstdint>

namespace tf {

struct Child_Dice {
    uint64_t state;
    uint32_t next()
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(state >> 33);
    }
    float within(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(next() % 10000) / 10000.0f; }
};

} // namespace tf
