// The stumps and bails rest asleep between deliveries (they cost nothing then); a ball that hits
// them, or the keeper's push at a run-out, still knocks them about and sends the bails flying.
#include <gtest/gtest.h>

#include <cstdio>

#include "DeliveryFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/fielding/GoalKeeper.h"
#include "game/data/FieldGeometry.h"
#include "game/events/DeliveryEvents.h"

using namespace engine;
using namespace deliverytest;
using BT = PlayerStats::BowlerType;

namespace {

// A snapshot of the pieces at rest, indexed like f.stumps. Measure compares index by index, so
// both must come from the same field.
struct Rest {
    std::vector<Vec3> position;
    std::vector<Vec3> up;
};

Rest RestOf(const MatchField::Refs& f) {
    Rest r;
    for (auto& g : f.stumps) {
        r.position.push_back(g->transform().position());
        r.up.push_back(g->transform().up());
    }
    return r;
}

int Sleeping(const MatchField::Refs& f) {
    int n = 0;
    for (auto& g : f.stumps) n += g->GetComponent<Rigidbody>()->IsSleeping() ? 1 : 0;
    return n;
}

// How far the pieces went from where they rested.
struct Knocked {
    float bailTravel = 0;  // the farther bail's centre
    float stumpTop = 0;    // the top of the stump knocked farthest
};

Knocked Measure(const MatchField::Refs& f, const Rest& rest) {
    Knocked k;
    for (size_t i = 0; i < f.stumps.size(); ++i) {
        const Transform& t = f.stumps[i]->transform();
        // Pieces 0 to 2 are the stumps and the rest the bails. A stump is judged by its top,
        // because one that tips about its foot hardly moves its position; a bail is judged by its
        // centre.
        if (i < 3) {
            // The position serves as the stump's foot, so the top lies one stump height along its
            // up axis. Tipped flat about a still foot, the top would have moved 1.41 times that
            // height: one height across and one down.
            const Vec3 top = t.position() + t.up() * FieldGeometry::kStumpHeight;
            const Vec3 restTop = rest.position[i] + rest.up[i] * FieldGeometry::kStumpHeight;
            k.stumpTop = std::max(k.stumpTop, glm::length(top - restTop));
        } else {
            k.bailTravel = std::max(k.bailTravel, glm::length(t.position() - rest.position[i]));
        }
    }
    return k;
}

struct BowledCase {
    const char* name;
    Bowling style;
    float line;
};

class BowledAsleep : public ::testing::TestWithParam<BowledCase> {};

TEST_P(BowledAsleep, TheBallWakesTheStumpsAndTheBailsFly) {
    DeliveryFixture fx;
    fx.SetBowler(GetParam().style);
    ASSERT_EQ(fx.field.stumps.size(), 5u);
    // Stays -1 if the release event does not come, which tells that failure apart from 0, where
    // all the pieces were awake.
    int asleepAtRelease = -1;
    Rest rest;
    // Rest is recorded at the release, not when the fixture is built, so settling before the throw
    // does not count as a knock.
    auto token = DeliveryEvents::OnThrowBall.Add([&] {
        asleepAtRelease = Sleeping(fx.field);
        rest = RestOf(fx.field);
    });
    Result r = fx.Bowl(-0.2f, GetParam().line, 0.0f, 0.6f);
    // The handler holds references to this test's locals, and a failing ASSERT returns at once, so
    // it is removed before the checks begin.
    DeliveryEvents::OnThrowBall.Remove(token);
    ASSERT_TRUE(r.ended);
    ASSERT_EQ(r.outcome, Outcome::Bowled) << Name(r.outcome);
    EXPECT_EQ(asleepAtRelease, 5) << "the stumps and bails had not gone to sleep before the ball came";
    const Knocked k = Measure(fx.field, rest);
    std::printf("%s: bail travelled %.2f m, a stump's top %.2f m\n", GetParam().name, k.bailTravel, k.stumpTop);
    EXPECT_GT(k.bailTravel, 0.05f) << "no bail came off";
    EXPECT_GT(k.stumpTop, 0.03f) << "no stump was knocked back";
}

INSTANTIATE_TEST_SUITE_P(Styles, BowledAsleep,
                         ::testing::Values(BowledCase{"fast_middle", {BT::RF, 380, 30, 30}, 0.0f},
                                           BowledCase{"medium_off", {BT::RMF, 320, 15, 25}, -0.044f},
                                           BowledCase{"spin_middle", {BT::ROS, 270, 6, 10}, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StumpsAsleep, TheKeepersRunOutPushKnocksThemOver) {
    DeliveryFixture fx;
    fx.runner.RunFor(3);
    // The pieces must be asleep before the push, or the test would not show that an impulse wakes
    // them.
    ASSERT_EQ(Sleeping(fx.field), 5);
    const Rest rest = RestOf(fx.field);
    // As the keeper breaks the wicket: each stump dynamic, pushed along his forward (down the pitch).
    const Vec3 push = Vec3(0, 0, -1) * GoalKeeper::settings.stumpImpulse;
    // The push goes to the three stumps alone. The bails get no force of their own, so their
    // travel has to come from the stumps going from under them.
    for (size_t i = 0; i < 3; ++i) {
        auto* rb = fx.field.stumps[i]->GetComponent<Rigidbody>();
        rb->SetIsKinematic(false);
        rb->AddForce(push, ForceMode::Impulse);
    }
    fx.runner.RunFor(1);
    const Knocked k = Measure(fx.field, rest);
    EXPECT_GT(k.stumpTop, 0.3f) << "the stumps did not go over";
    EXPECT_GT(k.bailTravel, 0.1f) << "the bails stayed up";
}

} // namespace
