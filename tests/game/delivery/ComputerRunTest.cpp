// 2,000 deliveries by the computer bowler at a striker who never plays a shot: every delivery
// ends, nothing goes through the stumps, the pitch or a pad, and the shares of the outcomes are
// printed. Also the speed readout of each kind of bowler.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "DeliveryFixture.h"
#include "PathChecks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "game/delivery/LBWCheck.h"

using namespace engine;
using namespace deliverytest;
using BT = PlayerStats::BowlerType;

namespace {

Aabb PadBox(const Ref<GameObject>& pad) {
    auto* c = pad->GetComponent<BoxCollider>();
    const Vec3 centre = c->WorldCenter();
    return {centre - c->size * 0.5f, centre + c->size * 0.5f};
}

// The bowlers of one side, a style of each.
const Bowling kAttack[] = {{BT::RF, 385, 22, 38}, {BT::LF, 372, 31, 55}, {BT::RMF, 318, 4, 7},
                           {BT::LMF, 325, 37, 58}, {BT::ROS, 266, 5, 9}, {BT::LLS, 268, 41, 21}};

// 2,000 deliveries in four seeded spells of 500, so each spell is its own test (and fits the
// sanitizer build's time limit).
class ComputerBowling : public ::testing::TestWithParam<uint64_t> {};

TEST_P(ComputerBowling, SpellAllEndsAndNothingPassesThroughStumpsPitchOrPad) {
    DeliveryFixture::Options o;
    o.striker = true;
    o.seed = GetParam();
    DeliveryFixture fx(o);
    const float r = FieldGeometry::kBallRadius;
    const Aabb front = PadBox(fx.striker.frontPad), back = PadBox(fx.striker.backPad);
    std::map<std::string, int> shares;
    int wideByPlayer = 0;
    constexpr int kBalls = 500;
    for (int i = 0; i < kBalls; ++i) {
        if (i % 6 == 0) {
            fx.SetBowler(kAttack[(i / 6) % 6]);
            // A new over: the side, as the scoring engine picks it.
            const auto side = static_cast<BowlingUiManager::bowlingSide>(Random::Range(0, 2));
            if (fx.rig.ui->_bowlingside != side) fx.rig.ui->ToggleSide();
        }
        Result res = fx.ComputerBall(40);
        ASSERT_TRUE(res.ended) << "delivery " << i << " never ended";
        ASSERT_LE(res.endedAt - res.bowledAt, 21.0 + 2.6 + 0.2) << "delivery " << i << " outlived the time-out";
        ASSERT_FALSE(res.path.empty());
        for (size_t k = 0; k < res.path.size(); ++k)
            ASSERT_GE(res.path[k].y, r - 0.005f) << "delivery " << i << " sank into the turf at step " << k;
        ASSERT_FALSE(PassesThrough(res.path, front, r, 0.01f)) << "delivery " << i << " went through the front pad";
        ASSERT_FALSE(PassesThrough(res.path, back, r, 0.01f)) << "delivery " << i << " went through the back pad";
        const size_t knocked = std::find(res.wicketHitAt.begin(), res.wicketHitAt.end(), true) - res.wicketHitAt.begin();
        ASSERT_FALSE(PassesThrough(res.path, StumpsBox(), r, 0.01f, knocked)) << "delivery " << i << " went through the stumps";
        if (res.outcome == Outcome::Wide && res.record.hitByPlayer) ++wideByPlayer;
        // A no-ball never dismisses and carries its run.
        if (res.record._noBall) {
            ASSERT_EQ(res.outcome, Outcome::NoBall);
            ASSERT_GE(res.record._ScoreToAdd, 1);
        }
        ++shares[Name(res.outcome)];
    }
    std::printf("seed %llu: %d computer deliveries at a striker who never plays a shot:\n",
                static_cast<unsigned long long>(GetParam()), kBalls);
    for (auto& [name, n] : shares) std::printf("  %-8s %5d  %5.1f%%\n", name.c_str(), n, 100.0 * n / kBalls);
    EXPECT_EQ(wideByPlayer, 0) << "a ball that hit the batsman was called wide";
    EXPECT_GT(shares["no-ball"], 0);
    EXPECT_GT(shares["bowled"], 0);
    EXPECT_GT(shares["lbw"], 0);
    EXPECT_GT(shares["dot"], 0);
}

INSTANTIATE_TEST_SUITE_P(Spells, ComputerBowling, ::testing::Values(20251224u, 1u, 2u, 3u),
                         [](const auto& info) { return "seed" + std::to_string(info.param); });

// The readout the score bar shows for a release impulse (70 km/h at 20, 8 km/h more per unit).
float Readout(float releaseForce) { return (releaseForce - 20.0f) / 10.0f * 80.0f + 70.0f; }

struct SpeedCase {
    const char* name;
    Bowling bowler;
    float lo, hi;  // realistic readout range, km/h
};

class SpeedReadout : public ::testing::TestWithParam<SpeedCase> {};

// The slowest and quickest of each style in the team data, at the computer's slowest and quickest
// legal fills.
TEST_P(SpeedReadout, FallsInTheStylesRange) {
    const SpeedCase& c = GetParam();
    DeliveryFixture fx;
    fx.SetBowler(c.bowler);
    for (float fill : {0.3f, 0.5f, 0.67f}) {
        Result r = fx.Bowl(-0.2f, 0.0f, 0.0f, fill);
        ASSERT_TRUE(r.ended);
        const float kmh = Readout(r.record.CrntBallSpeed);
        EXPECT_GE(kmh, c.lo - 1.0f) << "fill " << fill;
        EXPECT_LE(kmh, c.hi + 1.0f) << "fill " << fill;
        std::printf("%-12s force %d fill %.2f: impulse %.2f reads %.0f km/h, leaves the hand at %.0f km/h\n", c.name,
                    c.bowler.force, fill, r.record.CrntBallSpeed, kmh, r.releaseSpeed * 3.6f);
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, SpeedReadout,
                         ::testing::Values(SpeedCase{"fast_slowest", {BT::RF, 352}, 130, 150},
                                           SpeedCase{"fast_quickest", {BT::LF, 395}, 130, 150},
                                           SpeedCase{"medium_slowest", {BT::RMF, 287}, 115, 135},
                                           SpeedCase{"medium_quickest", {BT::LMF, 347}, 115, 135},
                                           SpeedCase{"spin_slowest", {BT::ROS, 250}, 70, 95},
                                           SpeedCase{"spin_quickest", {BT::RLS, 285}, 70, 95}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
