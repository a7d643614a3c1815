/*
 * Sets one fielder and one ball on a bare field, then steps a virtual clock to check when he
 * reacts, what he makes of a ball he reaches and how his throw flies. Delivery facts are written
 * into the ball's record before the frames that should act on them, and results are read back
 * through Rec(), which still answers once a finished ball has destroyed itself. Tests that loop
 * over pickups clear the static MatchState::pickedUP for each case and destroy both figure and
 * ball afterwards, so no case inherits a fielder or a flag. The preset test at the end needs no
 * running engine and checks positions only.
 */
#include "FieldingFixture.h"

#include <cmath>
#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "game/fielding/FielderThrowBall.h"

#include "game/fielding/FieldPresets.h"
#include "game/fielding/FieldingRig.h"
#include "game/fielding/FieldingManager.h"
#include "game/events/SecondChance.h"
#include "game/events/MatchState.h"

using namespace fieldtest;
namespace fs = std::filesystem;

namespace {

TEST_F(FieldingTest, RangeStopDistanceAndSpeedFollowTheDistanceToTheTarget) {
    struct Case {
        float d, range, stop, speed;
    };
    // Range equals the distance between a floor of 10 and a cap of 50: 8 m gives 10, 30 m gives
    // 30, 70 m gives 50. The half metre of height makes 30 m really 30.004 m, which the 0.01
    // tolerance absorbs.
    for (const Case& c : {Case{8, 10, 1.5f, 5}, Case{30, 30, 3, 6}, Case{70, 50, 4, 10}, Case{45, 45, 4, 9}}) {
        Fielder* f = MakeFielder({0, 0, FieldGeometry::kStrikerStumpsZ + 0.8f - c.d});
        EXPECT_NEAR(f->Range, c.range, 0.01f) << c.d;  // the target stands half a metre up
        EXPECT_NEAR(f->StopDistance, c.stop, 0.01f) << c.d;
        EXPECT_NEAR(f->Speed, c.speed, 0.01f) << c.d;
    }
}

TEST_F(FieldingTest, TheChaseStartsOnTheFirstFrameTheReactionTimeIsExceeded) {
    Fielder* f = MakeFielder({0, 0, -20});
    f->Fielderwait = 0.5f;  // 32 frames of 1/64 s exactly
    Ball* b = MakeBall({5, 0.036f, -20}, {0, 0, 0});
    b->rb->SetIsKinematic(true);  // keep it still inside the range
    // 32 frames of 1/64 s add up to exactly 0.5 s, so the wait equals the reaction time without
    // exceeding it and he must still be idle. The next frame tips it over.
    runner.Step(32);
    EXPECT_EQ(f->myState, Fielder::State::Idle);
    EXPECT_FLOAT_EQ(f->wait, 0.5f);
    runner.Step(1);
    EXPECT_EQ(f->myState, Fielder::State::Chase);
}

TEST_F(FieldingTest, LeavingTheRangeResetsTheReactionTime) {
    Fielder* f = MakeFielder({0, 0, -20});
    Ball* b = MakeBall({5, 0.036f, -20}, {0, 0, 0});
    b->rb->SetIsKinematic(true);
    runner.Step(40);
    // The fielder stands at x = 0, so Range + 1 is a metre out of his reach. One frame there must
    // clear the wait; otherwise the two stays of 40 frames (0.625 s each) would count as 1.25 s.
    b->transform().SetPosition({f->Range + 1, 0.036f, -20});
    runner.Step(1);
    EXPECT_EQ(f->wait, 0);
    b->transform().SetPosition({5, 0.036f, -20});
    runner.Step(40);
    EXPECT_EQ(f->myState, Fielder::State::Idle);
}

TEST_F(FieldingTest, ABallPassingJustOutsideTheRangeIsNotChased) {
    Fielder* f = MakeFielder({0, 0, -20});
    // Rolling past, its nearest point half a metre outside the range.
    Ball* b = MakeBall({f->Range + 0.5f, 0.036f, -40}, {0, 0, 6});
    (void)b;
    // Six seconds at the starting 6 m/s is enough to roll from z = -40 past him at z = -20.
    // Testing after each frame also catches a chase that starts and is then given up.
    for (int i = 0; i < 64 * 6; ++i) {
        runner.Step(1);
        ASSERT_EQ(f->myState, Fielder::State::Idle) << "frame " << i;
    }
}

// What a fielder makes of a ball that reaches him, by what the ball did since the bat.
TEST_F(FieldingTest, AFullBallOffTheBatIsACatchAndABouncedOrBodyBallIsNot) {
    struct Case {
        const char* label;
        bool hitByBat, bounced, hitByPlayer;
        bool caught;
    };
    const Case cases[] = {
        {"on the full off the bat", true, false, false, true},
        {"bounced first", true, true, false, false},
        {"off the pad, never the bat", false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MatchState::pickedUP = false;
        Fielder* f = MakeFielder({0, 0, -25});
        Ball* b = MakeBall({0, 1.2f, -17}, {0, 0, -1.5f}, c.hitByBat, c.bounced);
        Rec().hitByPlayer = c.hitByPlayer;
        b->rb->SetUseGravity(false);  // floats to him at catching height
        // The ball starts 8 m away at 1.5 m/s and would need about 5.3 s to float the whole way,
        // so 8 s leaves room even if he never moves towards it.
        const double took = RunUntil([&] { return Rec().pickedUp; }, 8);
        ASSERT_GE(took, 0);
        EXPECT_TRUE(MatchState::pickedUP);
        // The catch is judged some time after the pickup, so the record is read only after this
        // pause. By then a caught ball may be gone and Rec() returns the copy kept when it
        // finished.
        runner.RunFor(0.6);
        EXPECT_EQ(Rec().ballcaught, c.caught);
        EXPECT_EQ(Rec().ballFinished, c.caught);
        Destroy(f->gameObject());
        DestroyBall();
        runner.Step(1);
    }
}

TEST_F(FieldingTest, ACatchByThePlayersSideAsksForTheSecondChanceInstead) {
    int offers = 0;
    // Returning true tells the game that the offer was taken up, which is why the ball is caught
    // below but not finished.
    SecondChance::handler = [&] { ++offers; return true; };
    MatchState::_1stTeamBat = true;
    MakeFielder({0, 0, -25});
    Ball* b = MakeBall({0, 1.2f, -17}, {0, 0, -1.5f});
    b->rb->SetUseGravity(false);
    RunUntil([&] { return Rec().ballcaught; }, 8);
    runner.Step(2);
    // The handler holds a reference to the local counter, so it has to be removed before the test
    // returns.
    SecondChance::handler = nullptr;
    EXPECT_EQ(offers, 1);
    EXPECT_TRUE(Rec().ballcaught);
    EXPECT_FALSE(Rec().ballFinished);  // the offer decides
}

TEST_F(FieldingTest, NoFielderMovesForABallThatIsDeadForFielding) {
    struct Case {
        const char* label;
        void (*set)(BallData&);
    };
    const Case cases[] = {
        {"crossed the rope", [](BallData& d) { d.hitbyBoundry = true; }},
        {"given leg before", [](BallData& d) { d.LegBeforeWicket = true; }},
        {"hit the stumps", [](BallData& d) { d.hitByWicket = true; }},
        {"already thrown", [](BallData& d) { d.throwBall = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MatchState::pickedUP = false;
        Fielder* f = MakeFielder({0, 0, -20});
        Ball* b = MakeBall({2, 0.036f, -20}, {0, 0, 0});
        b->rb->SetIsKinematic(true);
        // The flag goes in after MakeBall and before the first frame, so the fielder never sees
        // the ball as live. At 2 m it lies well within even the smallest range of 10 m.
        c.set(Rec());
        runner.RunFor(3);
        EXPECT_FALSE(Rec().pickedUp);
        // A ball without a parent is in nobody's hand, which also rules out a pickup that failed
        // to set the flag.
        EXPECT_FALSE(b->transform().parent());
        Destroy(f->gameObject());
        DestroyBall();
        runner.Step(1);
    }
}

TEST_F(FieldingTest, AThrowArrivesAtTheTargetWithinItsFlightTime) {
    for (float d : {10.0f, 30.0f, 60.0f}) {
        SCOPED_TRACE(d);
        MatchState::pickedUP = false;
        Fielder* f = MakeFielder({0, 0, FieldGeometry::kStrikerStumpsZ + 0.8f - d});
        // The ball lies a metre in front of him and is marked as bounced, so gathering it is not a
        // catch and the delivery goes on to a throw.
        Ball* b = MakeBall(f->transform().position() + Vec3{0, 0.036f, 1}, {0, 0, 0}, true, true);
        b->rb->SetIsKinematic(true);
        // The ball still carries the air drag it was struck with; the throw flies without it.
        b->rb->SetDrag(0.3f);
        ASSERT_GE(RunUntil([&] { return f->throwing; }, 6), 0);
        ASSERT_GE(RunUntil([&] { return Rec().throwBall || b->rb->velocity() != Vec3{0, 0, 0}; }, 6), 0);
        // Flight time and release moment are read only after the ball has left the hand, since
        // both are the base for the arrival check.
        const double flight = f->_time;
        const double released = Time::time;
        const Vec3 aim = target->transform().position() + Vec3{0, 0.5f, 0};
        float closest = 1e9f;
        double closestAt = 0;
        // The watch runs half a second past the expected arrival, so a late throw shows up as a
        // wrong closestAt instead of being cut off.
        while (Time::time - released < flight + 0.5) {
            runner.Step(1);
            const float miss = glm::length(b->transform().position() - aim);
            if (miss < closest) {
                closest = miss;
                closestAt = Time::time - released;
            }
        }
        EXPECT_LT(closest, 0.5f);
        EXPECT_NEAR(closestAt, flight, 0.1);
        EXPECT_TRUE(Rec().throwBall);
        // At 10 m the bounds are 0.5 + 10/40 = 0.75 s and 1 + 10/11 = 1.91 s; at 60 m they are 0.5
        // + 60/61 = 1.48 s and 1 + 60/40 = 2.5 s.
        EXPECT_GE(flight, 0.5 + d / std::max(40.0f, d + 1) - 1e-3);
        EXPECT_LE(flight, 1.0 + d / std::min(40.0f, d + 1) + 1e-3);
        Destroy(f->gameObject());
        DestroyBall();
        runner.Step(1);
    }
}

TEST_F(FieldingTest, CloseFieldersThrowUnderarmAndDeepOnesOverarmAndTheAnimationReleasesTheBall) {
    // The game's own controller file is loaded, so a renamed state or a lost release event in that
    // asset fails here too.
    const auto controller = AnimatorController::Load((fs::path(KORVALEN_SOURCE_DIR) / "assets/animators/fielder.json").string());
    ASSERT_TRUE(controller);
    struct Case {
        float d;
        const char* state;
    };
    // The cases bracket the change of style, which lies somewhere between 20 m and 25 m.
    for (const Case& c : {Case{15, "underThrow"}, Case{20, "underThrow"}, Case{25, "Throw"}, Case{50, "Throw"}}) {
        SCOPED_TRACE(c.d);
        MatchState::pickedUP = false;
        Fielder* f = MakeFielder({0, 0, FieldGeometry::kStrikerStumpsZ + 0.8f - c.d});
        auto* anim = f->gameObject()->AddComponent<Animator>();
        anim->SetController(controller);
        f->_anim = anim;
        f->gameObject()->AddComponent<FielderThrowBall>()->_fielder = f;
        Ball* b = MakeBall(f->transform().position() + Vec3{0, 0.036f, 1}, {0, 0, 0}, true, true);
        b->rb->SetIsKinematic(true);
        ASSERT_GE(RunUntil([&] { return anim->IsInState("Throw") || anim->IsInState("underThrow"); }, 6), 0);
        EXPECT_TRUE(anim->IsInState(c.state)) << anim->CurrentState();
        // The release comes from the clip's event, well before the fallback's three seconds.
        EXPECT_GE(RunUntil([&] { return Rec().throwBall; }, 1.5), 0);
        Destroy(f->gameObject());
        DestroyBall();
        runner.Step(1);
    }
}

TEST(FieldPresetsTest, EveryPresetPlacesNineFieldersInsideTheRopeAndApartFromEachOther) {
    for (const auto* set : {&FieldPresets::Pace(), &FieldPresets::Spin()}) {
        ASSERT_GE(set->size(), 3u);
        for (const auto& p : *set) {
            ASSERT_EQ(int(p.places.size()), FieldPresets::kFielders) << p.name;
            for (size_t a = 0; a < p.places.size(); ++a) {
                const Vec3 pa = FieldPresets::Position(p.places[a], 65);
                EXPECT_LE(std::hypot(pa.x, pa.z), 65 - FieldPresets::kInsideRope + 1e-3f) << p.places[a].name;
                // Nobody stands on the pitch in the bowler's way.
                EXPECT_FALSE(std::fabs(pa.x) < 1.6f && pa.z > -12 && pa.z < 9) << p.places[a].name;
                // Starting at a + 1 compares each pair once and never a place with itself: 36
                // pairs for nine fielders.
                for (size_t c = a + 1; c < p.places.size(); ++c)
                    EXPECT_GT(glm::length(pa - FieldPresets::Position(p.places[c], 65)), 2)  // slips stand a couple of metres apart
                        << p.name << ": " << p.places[a].name << " and " << p.places[c].name;
            }
        }
    }
}

}  // namespace
