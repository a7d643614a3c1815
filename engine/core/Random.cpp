/*
 * Draws numbers from one 128-bit state shared by the whole process, so a seed fixes the sequence
 * only while the same calls come in the same order. Seed spreads 64 bits over that state, NextU32
 * advances it, and the integer and float ranges are shaped from its output.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {
uint32_t g_s[4];
uint64_t g_seed = 0;

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// Seeds during static initialisation, because an all-zero state would make NextU32 return 0
// forever.
struct AutoSeed {
    AutoSeed() { Random::Seed(0); }
} g_autoSeed;

// Unbiased integer in [0, n) (Lemire's method).
uint32_t Below(uint32_t n) {
    uint64_t m = uint64_t(Random::NextU32()) * n;
    uint32_t l = uint32_t(m);
    if (l < n) {
        // t is 2^32 mod n; redrawing while the low word is below it leaves each result equally
        // many draws. For n = 6, t is 4, so low words 0 to 3 are redrawn.
        uint32_t t = (0u - n) % n;
        while (l < t) {
            m = uint64_t(Random::NextU32()) * n;
            l = uint32_t(m);
        }
    }
    return uint32_t(m >> 32);
}
} // namespace

void Random::Seed(uint64_t seed) {
    g_seed = seed;
    uint64_t x = seed;
    for (int i = 0; i < 2; ++i) {
        uint64_t v = SplitMix(x);
        g_s[i * 2] = uint32_t(v);
        g_s[i * 2 + 1] = uint32_t(v >> 32);
    }
}

uint64_t Random::SeedForPlay(const std::optional<uint64_t>& given, uint64_t clockNanos) {
    const uint64_t seed = given ? *given : clockNanos;
    Seed(seed);
    return seed;
}

uint64_t Random::ClockNanos() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

uint64_t Random::CurrentSeed() { return g_seed; }

uint32_t Random::NextU32() {
    uint32_t result = Rotl(g_s[1] * 5, 7) * 9;
    uint32_t t = g_s[1] << 9;
    g_s[2] ^= g_s[0];
    g_s[3] ^= g_s[1];
    g_s[1] ^= g_s[2];
    g_s[0] ^= g_s[3];
    g_s[2] ^= t;
    g_s[3] = Rotl(g_s[3], 11);
    return result;
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    if (min < max) return min + int(Below(uint32_t(int64_t(max) - min)));
    // Range(5, 2) draws 0 to 2 and returns 3 to 5.
    return max + 1 + int(Below(uint32_t(int64_t(min) - max)));
}

int Random::RangeInclusive(int min, int max) {
    int lo = std::min(min, max), hi = std::max(min, max);
    return lo + int(Below(uint32_t(int64_t(hi) - lo + 1)));
}

// 24 bits fit a float exactly, and dividing by 2^24 - 1 lets the largest draw reach 1.
float Random::Value() { return float(NextU32() >> 8) / float((1u << 24) - 1); }

float Random::Range(float min, float max) {
    float t = Value();
    float v = min + (max - min) * t;
    float lo = std::min(min, max), hi = std::max(min, max);
    // Rounding in the interpolation can land just past a bound.
    return std::clamp(v, lo, hi);
}

} // namespace engine
