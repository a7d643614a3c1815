#include "FieldingFixture.h"

#include "game/fielding/FieldingRig.h"
#include "game/fielding/GKCollider.h"
#include "game/fielding/FieldingManager.h"
#include "game/events/DeliveryEvents.h"

using namespace fieldtest;

namespace {

// The whole fielding side on the field, without character models, and the striker's stumps.
class KeeperTest : public FieldingTest {
protected:
    void SetUp() override {
        for (int s = 0; s < 3; ++s) {
            GameObject* st = GameObject::Create("Stump" + std::to_string(s));
            st->tag = "Wicket";
            st->transform().SetPosition({(s - 1) * 0.1f, 0.36f, FieldGeometry::kStrikerStumpsZ});
            st->AddComponent<BoxCollider>()->size = {0.04f, 0.71f, 0.04f};
            auto* rb = st->AddComponent<Rigidbody>();
            rb->SetIsKinematic(true);
            stumps.push_back(st);
        }
        FieldingRig::Settings s;
        s.withModels = false;
        parts = FieldingRig::Build(s, {}, stumps);
        runner.Step(2);
        keeper = parts.keeper;
    }
    Vec3 Glove() { return keeper->_handRef->position(); }
    // A ball arriving at the keeper's gloves from down the pitch.
    Ball* BallAtTheKeeper(bool hitByBat) {
        const Vec3 glove = Glove();
        return MakeBall(glove + Vec3{0, 0, -6}, {0, 0, 12}, hitByBat);
    }

    std::vector<GameObject*> stumps;
    FieldingRig::Parts parts;
    GoalKeeper* keeper = nullptr;
};

TEST_F(KeeperTest, ABallTheStrikerMissesIsGatheredAndEndsTheDeliveryAtOnceAsAMiss) {
    Ball* b = BallAtTheKeeper(false);
    b->rb->SetUseGravity(false);
    ASSERT_GE(RunUntil([&] { return Rec().hitByKeeper; }, 2), 0);
    EXPECT_TRUE(Rec().ballFinished);
    EXPECT_TRUE(Rec().pickedUp);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), DeliveryEvents::cricketeventType::Miss);
}

// The keeper's decision on a hit ball in his glove, by whether it was thrown in and whether the
// striker runs at the gather and half a second later.
TEST_F(KeeperTest, AGatheredHitBallRunsOutARunningStrikerAndOnlyHim) {
    struct Case {
        const char* label;
        bool thrown, runningAtGather, stillRunning;
        bool runOut;
        DeliveryEvents::cricketeventType event;
    };
    using E = DeliveryEvents::cricketeventType;
    const Case cases[] = {
        {"thrown in, striker still running", true, true, true, true, E::Out},
        {"thrown in, striker home in time", true, true, false, false, E::NotOut},
        {"thrown in, striker at home", true, false, false, false, E::Miss},
        {"straight from the bat, striker running", false, true, true, true, E::Out},
        {"straight from the bat, striker at home", false, false, false, false, E::Miss},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        events.clear();
        DeliveryEvents::OnNewBall.Raise();
        runner.Step(1);
        striker->running = c.runningAtGather;
        Ball* b = MakeBall(keeper->_coll->transform().position(), {0, 0, 0}, true);
        b->rb->SetIsKinematic(true);
        Rec().throwBall = c.thrown;
        keeper->CatchBall("center");
        ASSERT_GE(RunUntil([&] { return Rec().hitByKeeper; }, 1), 0);
        striker->running = c.stillRunning;
        // Never left to the delivery's time-out: finished within a second of the gather.
        ASSERT_GE(RunUntil([&] { return Rec().ballFinished; }, 1), 0);
        EXPECT_EQ(Rec().runOut, c.runOut);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), c.event);
        if (c.runningAtGather) {
            // The stumps are broken either way.
            runner.RunFor(0.3);
            EXPECT_FALSE(stumps[1]->GetComponent<Rigidbody>()->isKinematic());
            for (auto* s : stumps) {
                s->GetComponent<Rigidbody>()->SetIsKinematic(true);
                s->transform().SetPosition({s->transform().position().x, 0.36f, FieldGeometry::kStrikerStumpsZ});
                s->transform().SetRotation({1, 0, 0, 0});
            }
        }
        DestroyBall();
        runner.Step(2);
    }
}

TEST_F(KeeperTest, OnlyTheCentreZoneTakesAThrowAndOneReachAtATime) {
    Ball* b = MakeBall({0, 5, 0}, {0, 0, 0});
    b->rb->SetIsKinematic(true);
    Rec().throwBall = true;
    keeper->CatchBall("Low");
    EXPECT_FALSE(keeper->catching);
    EXPECT_FALSE(keeper->_coll->enabled());
    keeper->CatchBall("center");
    EXPECT_TRUE(keeper->catching);
    EXPECT_TRUE(keeper->_coll->enabled());
    // A second zone while reaching changes nothing; the volume closes after its 1.5 s.
    keeper->CatchBall("Low");
    runner.RunFor(1.4);
    EXPECT_TRUE(keeper->_coll->enabled());
    runner.RunFor(0.2);
    EXPECT_FALSE(keeper->_coll->enabled());
    EXPECT_FALSE(keeper->catching);
}

TEST_F(KeeperTest, AHitSendsTheKeeperUpToTheStumpsOncePerDelivery) {
    Ball* b = MakeBall({0, 5, -30}, {0, 0, 0});
    b->rb->SetIsKinematic(true);
    const Vec3 stand = keeper->transform().position();
    ASSERT_GE(RunUntil([&] { return keeper->reached; }, 3), 0);
    EXPECT_LE(glm::length(keeper->transform().position() - keeper->_stumpingPosition->position()), 1.0f);
    EXPECT_GT(glm::length(stand - keeper->transform().position()), 1.5f);
    DeliveryEvents::OnNewBall.Raise();
    EXPECT_FALSE(keeper->reached);
    EXPECT_NEAR(glm::length(keeper->transform().position() - stand), 0, 1e-4f);
}

TEST_F(KeeperTest, FieldersSwitchPresetsClampedAtBothEndsAndMirrorForALeftHander) {
    FieldingManager* m = parts.manager;
    ASSERT_EQ(m->_fieldingPresets.size(), 3u);
    m->PreFielding();
    EXPECT_EQ(m->i, 0);
    m->NextFielding();
    m->NextFielding();
    m->NextFielding();
    EXPECT_EQ(m->i, 2);
    for (size_t k = 0; k < parts.fielders.size(); ++k)
        EXPECT_NEAR(glm::length(parts.fielders[k]->transform().position() - m->_fieldingPresets[2].places[k]), 0, 1e-3f);
    static bool left = false;
    m->leftHandedStriker = [] { return left; };
    left = true;
    DeliveryEvents::OnNewBall.Raise();
    for (size_t k = 0; k < parts.fielders.size(); ++k) {
        const Vec3 right = m->_fieldingPresets[2].places[k];
        const Vec3 at = parts.fielders[k]->transform().position();
        EXPECT_NEAR(at.x, -right.x, 1e-3f);
        EXPECT_NEAR(at.z, right.z, 1e-3f);
    }
}

TEST_F(KeeperTest, APresetWithTooFewPlacesIsReportedAndNothingIndexesPastIt) {
    FieldingManager* m = parts.manager;
    m->_fieldingPresets[1].fieldingPos.resize(4);
    log.Clear();
    m->SetFielding(1);
    EXPECT_EQ(log.Errors().size(), 1u);
    m->SetFielding(7);
    EXPECT_EQ(m->i, 0);
}

// A live ball left anywhere on the field is always fetched: by the fielders in range, or else by
// the nearest one once it has lain unchased for a moment.
TEST_F(KeeperTest, ABallRestingAnywhereInsideTheRopeIsReachedByAFielder) {
    Random::Seed(5);
    for (int trial = 0; trial < 40; ++trial) {
        SCOPED_TRACE(trial);
        DeliveryEvents::OnNewBall.Raise();
        runner.Step(1);
        const float r = std::sqrt(Random::Range(0.0f, 1.0f)) * 58;
        const float a = Random::Range(0.0f, 6.2831853f);
        Ball* b = MakeBall({r * std::cos(a), 0.036f, r * std::sin(a)}, {0, 0, 0}, true, true);
        b->rb->SetIsKinematic(true);
        const double took = RunUntil([&] { return Rec().pickedUp; }, 15);
        EXPECT_GE(took, 0) << "ball at " << b->transform().position().x << ", " << b->transform().position().z;
        DestroyBall();
        runner.Step(1);
    }
}

TEST_F(KeeperTest, ABallRollingPastAFielderDoesNotLeaveHimRunningForEver) {
    for (const Vec3& v : {Vec3{0, 0, -9}, Vec3{6, 0, -6}, Vec3{-7, 0, 3}}) {
        DeliveryEvents::OnNewBall.Raise();
        runner.Step(1);
        MakeBall({0, 0.036f, 0}, v, true, true);
        const double took = RunUntil([&] { return Rec().pickedUp || Rec().hitbyBoundry; }, 20);
        EXPECT_GE(took, 0);
        DestroyBall();
        runner.Step(1);
    }
}

}  // namespace

namespace {

// A fielder's throw from anywhere on the field comes into the keeper's gloves at the stumps,
// whatever put the ball in the fielders' hands: a stroke, the batsman's body, a wide the keeper
// let go. From a stride or two away the throw drops at his feet and he picks it up; from behind
// him it drops past his back. A throw nobody takes would lie there until the delivery's time-out.
TEST_F(KeeperTest, AThrowFromAnywhereIsTakenAtTheStumps) {
    for (Fielder* f : parts.fielders) f->gameObject()->SetActive(false);
    struct How {
        const char* label;
        bool bat, body;
    };
    const Vec3 stumps{0, 0, FieldGeometry::kStrikerStumpsZ};
    for (const How& how : {How{"stroke", true, false}, How{"body or wide", false, true}}) {
        for (float d : {2.0f, 3.0f, 5.0f, 14.0f, 30.0f, 62.0f}) {
            for (int deg = 0; deg < 360; deg += 15) {
                SCOPED_TRACE(std::string(how.label) + " from " + std::to_string(int(d)) + " m at " + std::to_string(deg));
                DeliveryEvents::OnNewBall.Raise();
                runner.Step(1);
                const float a = float(deg) * 3.14159265f / 180;
                const Vec3 at = stumps + Vec3{d * std::sin(a), 0, -d * std::cos(a)};
                Fielder* f = MakeFielder(at);
                Ball* b = MakeBall(at + Vec3{0, 0.036f, 0.8f}, {0, 0, 0}, how.bat, true);
                b->rb->SetIsKinematic(true);
                Rec().hitByPlayer = how.body;
                EXPECT_GE(RunUntil([&] { return Rec().hitByKeeper; }, 12), 0)
                    << "the ball lies at " << b->transform().position().x << ", " << b->transform().position().z;
                // From just behind the stumps the ball is in his reach before anyone throws it.
                if (d > 5) EXPECT_TRUE(Rec().throwBall);
                Destroy(f->gameObject());
                DestroyBall();
                runner.RunFor(1.5);  // his run to the stumps is over before the next delivery
            }
        }
    }
}

// A delivery that beats the bat and the keeper is fetched by the fielders and thrown back to him,
// and the delivery ends there as a ball nobody hit: lying deep behind him or still rolling on.
TEST_F(KeeperTest, ABallThatGetsPastTheKeeperIsFetchedBackAndEndsTheDelivery) {
    const float stand = keeper->_keeperPosition->position().z;
    struct Case {
        Vec3 behindHim, velocity;
    };
    for (const Case& c : {Case{{0, 0, 4}, {0, 0, 0}}, Case{{-8, 0, 20}, {0, 0, 0}}, Case{{10, 0, 35}, {0, 0, 0}},
                          Case{{-3, 0, 44}, {0, 0, 0}}, Case{{1, 0, 3}, {0.5f, 0, 6}}}) {
        SCOPED_TRACE(std::to_string(c.behindHim.x) + ", " + std::to_string(c.behindHim.z));
        DeliveryEvents::OnNewBall.Raise();
        runner.Step(1);
        events.clear();
        MakeBall(Vec3{0, 0.036f, stand} + c.behindHim, c.velocity, false, true);
        ASSERT_GE(RunUntil([&] { return Rec().hitByPlayer; }, 1), 0) << "handed to the fielders";
        ASSERT_GE(RunUntil([&] { return Rec().ballFinished; }, 25), 0)
            << "picked " << Rec().pickedUp << ", thrown " << Rec().throwBall;
        EXPECT_TRUE(Rec().throwBall);
        EXPECT_TRUE(Rec().hitByKeeper);
        EXPECT_EQ(Rec().runningScore, 0);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), DeliveryEvents::cricketeventType::Miss);
        DestroyBall();
        runner.RunFor(3);  // the wait before the next delivery
    }
}

}  // namespace
