#pragma once
#include <cstdint>
#include <optional>

namespace engine {

// The game's one random generator: seeded per test and per `sim --seed`, identical on every
// platform (xoshiro128**, no standard-library distributions).
class Random {
public:
    static void Seed(uint64_t seed);
    // Seeds play: with the given seed when there is one (a replayable launch), otherwise from the
    // clock reading clockNanos, so every launch tosses and bowls differently. Returns the seed.
    static uint64_t SeedForPlay(const std::optional<uint64_t>& given, uint64_t clockNanos);
    // Nanoseconds on the wall clock now, for SeedForPlay.
    static uint64_t ClockNanos();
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
