// How often the computer batsman is beaten: more often down the order, against pace and against
// swing, never more than the cap.
#include <gtest/gtest.h>

#include "game/batting/ComputerBatsman.h"

namespace {

using Role = PlayerStats::playerRole;

struct Delivery {
    const char* what;
    Role role;
    float releaseForce, swing;
};

TEST(ComputerBatsman, IsBeatenMoreOftenDownTheOrderAndByPaceAndSwing) {
    const ComputerBatsman::Settings s;
    auto chance = [&](const Delivery& d) {
        return ComputerBatsman::BeatenChance(s, ComputerBatsman::SkillOf(d.role, s), d.releaseForce, d.swing);
    };
    const Delivery plain{"a specialist, medium pace, no swing", Role::Batsman, 20, 0};
    EXPECT_FLOAT_EQ(chance(plain), s.beatenChance);
    // Each is harder than the plain delivery to the specialist.
    const Delivery harder[] = {
        {"the keeper", Role::WicketKeeper, 20, 0},
        {"an all-rounder", Role::AllRounder, 20, 0},
        {"a bowler", Role::Bowler, 20, 0},
        {"pace", Role::Batsman, 30, 0},
        {"swing away", Role::Batsman, 20, 1},
        {"swing in", Role::Batsman, 20, -1},
    };
    for (const Delivery& d : harder) EXPECT_GT(chance(d), chance(plain)) << d.what;
    EXPECT_GT(chance({"a bowler", Role::Bowler, 20, 0}), chance({"an all-rounder", Role::AllRounder, 20, 0}));
    // Slower than the reference is no easier than it; nothing passes the cap.
    EXPECT_FLOAT_EQ(chance({"slow", Role::Batsman, 12, 0}), chance(plain));
    ComputerBatsman::Settings loose = s;
    loose.beatenChance = 0.9f;
    EXPECT_FLOAT_EQ(ComputerBatsman::BeatenChance(loose, 0, 40, 1), loose.maxChance);
}

} // namespace
