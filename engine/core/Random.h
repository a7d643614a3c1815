#pragma once
#include <cstdint>

namespace engine {

// The game's one random generator: seeded per test and per `sim --seed`, identical on every
// platform (xoshiro128**, no standard-library distributions).
class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed();
    // Integer in [min, max): the upper bound is excluded. With max < min the roles swap: (max, min].
    // With min == max the value is min.
    static int Range(int min, int max);
    // Integer in [min, max], both bounds included (either may be the larger).
    static int RangeInclusive(int min, int max);
    // Float in [min, max], both bounds included (either may be the larger).
    static float Range(float min, float max);
    // Float in [0, 1].
    static float Value();
    static uint32_t NextU32();
};

} // namespace engine
