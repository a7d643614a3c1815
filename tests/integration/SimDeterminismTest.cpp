/*
 * Runs the simulation in memory and compares its whole text output byte for byte across equal and
 * different seeds.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "game/sim/SimRunner.h"

namespace {
std::string RunOnce(uint64_t seed) {
    SimOptions o;
    o.seed = seed;
    o.seconds = 40;
    std::ostringstream out;
    // ASSERT_EQ needs a void function, so a failing run still returns its text.
    EXPECT_EQ(RunSim(o, out), 0);
    return out.str();
}
} // namespace

TEST(SimDeterminism, SameSeedSameBytes) {
    std::string a = RunOnce(11), b = RunOnce(11), c = RunOnce(12);
    // Two empty outputs would also compare equal below.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c) << "the seed must matter";
    EXPECT_NE(a.find("sim done: seed 11"), std::string::npos);
}
