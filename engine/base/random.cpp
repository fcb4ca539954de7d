/*
 * Draws all numbers from one PCG32 generator held in source(). randomInt() and random01() take
 * their bits from random32(), so each call moves the shared sequence on, and repeating a run needs
 * the same order of calls as well as the same seed. Before any seeding the sequence is that of
 * seed 1.
 */
#include "engine/base/random.h"

#include <random>

namespace tf {
namespace {

struct Pcg32 {
    uint64_t state = 0x853c49e6748fea9bULL;
    uint64_t inc = 0xda3e39cb94b95bdbULL;
    uint64_t seed = 0;

    uint32_t next()
    {
        uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = static_cast<uint32_t>(old >> 59u);
        // Rotates right by rot. The mask turns a rotation of 0 into a left shift of 0 instead of
        // an undefined shift by 32.
        return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
    }
    void reseed(uint64_t s)
    {
        seed = s;
        state = 0;
        inc = (s << 1u) | 1u;
        next();
        state += 0x853c49e6748fea9bULL ^ s;
        next();
    }
};

Pcg32& source()
{
    static Pcg32 pcg = [] {
        Pcg32 p;
        p.reseed(1);
        return p;
    }();
    return pcg;
}

} // namespace

void seedRandom(uint64_t seed) { source().reseed(seed); }
uint64_t randomSeed() { return source().seed; }
uint32_t random32() { return source().next(); }

int randomInt(int lo, int hi)
{
    if (lo > hi) std::swap(lo, hi);
    // Needs 64 bits: the full int range has a span of 2^32.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // Rejection sampling keeps the draw uniform.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    // For a span of 6, 2^32 % 6 is 4, so the top 4 values are redrawn.
    do {
        r = random32();
    } while (r >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

float random01()
{
    // Keeps 24 bits, which a float holds exactly, so the largest result is 16777215/16777216 and
    // rounding cannot reach 1.
    return static_cast<float>(random32() >> 8) * (1.0f / 16777216.0f);
}

uint64_t seedRandomFromEntropy()
{
    std::random_device rd;
    uint64_t seed = (static_cast<uint64_t>(rd()) << 32) | rd();
    seedRandom(seed);
    return seed;
}

} // namespace tf
