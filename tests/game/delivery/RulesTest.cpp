// The rules around the delivery that the tables do not reach: pad contacts, the in-line flag,
// leaving the scene mid-delivery, no-balls, the time-out, and the engine behaviours they rely on.
#include <gtest/gtest.h>

#include "DeliveryFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/delivery/Ball.h"
#include "game/delivery/LBWCheck.h"
#include "game/delivery/Bowler.h"
#include "game/fielding/GoalKeeper.h"
#include "game/events/DeliveryEvents.h"

using namespace engine;
using namespace deliverytest;
using K = DeliveryEvents::cricketeventType;

namespace {

bool Has(const Result& r, K k) { return std::find(r.events.begin(), r.events.end(), k) != r.events.end(); }

DeliveryFixture::Options Striker(float frontLine) {
    DeliveryFixture::Options o;
    o.striker = true;
    o.strikerSettings.frontFootLine = frontLine;
    return o;
}

TEST(Lbw, PadInLineStruckFirstIsOutAndOutOfLineIsOnlyAHit) {
    {
        DeliveryFixture fx(Striker(0.0f));  // front foot on middle stump
        fx.SetBowler({});
        Result r = fx.Bowl(-0.2f, 0.0f, 0.0f, 0.5f);
        ASSERT_TRUE(r.ended);
        EXPECT_TRUE(r.record.hitByPlayer);
        EXPECT_TRUE(r.record.LegBeforeWicket);
        EXPECT_EQ(r.outcome, Outcome::Lbw);
        EXPECT_FALSE(r.record.hitByWicket) << "the pad stopped it";
    }
    {
        DeliveryFixture fx(Striker(0.4f));  // front foot outside leg stump, the ball pitched there
        fx.SetBowler({});
        Result r = fx.Bowl(-0.2f, 0.095f, 0.0f, 0.5f);
        ASSERT_TRUE(r.ended);
        EXPECT_TRUE(r.record.hitByPlayer);
        EXPECT_FALSE(r.record.LegBeforeWicket) << "not in line";
        EXPECT_NE(r.outcome, Outcome::Lbw);
    }
}

TEST(Lbw, PadTouchingAnythingButTheBallChangesNothing) {
    DeliveryFixture fx(Striker(0.0f));
    fx.SetBowler({});
    // A ball in play, far from the pads, and a pad knocked by something else.
    fx.rig.ui->BowlBtn();
    fx.runner.RunUntil([] { return Ball::InPlay() != nullptr; }, 5);
    ASSERT_TRUE(Ball::InPlay());
    GameObject* bat = GameObject::Create("Bat");
    bat->transform().SetPosition(fx.striker.frontPad->transform().position() + Vec3(0, 0.3f, -0.3f));
    bat->AddComponent<BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
    auto* rb = bat->AddComponent<Rigidbody>();
    rb->SetVelocity({0, 0, 3});
    fx.runner.Step(20);
    EXPECT_FALSE(Ball::InPlay()->_balldata.hitByPlayer) << "the pad was struck by something that is not the ball";
}

TEST(InLine, StaleFlagIsClearedAtEachDeliveryAndAtSceneStart) {
    DeliveryFixture fx;  // no batsman at all
    EXPECT_FALSE(LBWCheck::PitchInLine) << "scene start";
    LBWCheck::PitchInLine = true;  // left over, as from a batsman hidden without an exit
    fx.NewBall();
    EXPECT_FALSE(LBWCheck::PitchInLine);
}

TEST(InLine, FollowsABatsmanMovedIntoAndOutOfTheVolume) {
    DeliveryFixture fx(Striker(0.0f));
    fx.runner.Step(3);
    EXPECT_TRUE(LBWCheck::PitchInLine);
    fx.striker.frontPad->transform().SetPosition({0.6f, 0, 8.9f});
    fx.runner.Step(3);
    EXPECT_FALSE(LBWCheck::PitchInLine);
    fx.NewBall();
    EXPECT_FALSE(LBWCheck::PitchInLine);
    fx.striker.frontPad->transform().SetPosition({0.0f, 0, 8.9f});
    fx.runner.Step(3);
    EXPECT_TRUE(LBWCheck::PitchInLine);
}

TEST(SceneUnload, BallAbandonedMidDeliveryIsNotScored) {
    int finished = 0, events = 0;
    {
        DeliveryFixture fx;
        fx.SetBowler({});
        auto a = DeliveryEvents::OnBallFinished.Add([&](BallData&) { ++finished; });
        auto b = DeliveryEvents::OnHitEvent.Add([&](K, float) { ++events; });
        fx.rig.ui->BowlBtn();
        fx.runner.RunUntil([] { return Ball::InPlay() != nullptr; }, 5);
        ASSERT_TRUE(Ball::InPlay());
        SceneManager::Register(0, {"Elsewhere", [] {}});
        SceneManager::LoadScene(0);
        fx.runner.Step(2);
        EXPECT_FALSE(Ball::InPlay());
        DeliveryEvents::OnBallFinished.Remove(a);
        DeliveryEvents::OnHitEvent.Remove(b);
        SceneManager::Unregister(0);
    }
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(events, 0);
}

TEST(NoBall, OverHitSpeedBarIsANoBallWithItsRunAndNoDismissal) {
    DeliveryFixture fx;
    fx.SetBowler({});
    Result legal = fx.Bowl(-0.2f, 0.0f, 0.0f, 0.67f);
    EXPECT_FALSE(legal.record._noBall) << "0.67 is the highest legal fill";
    Result r = fx.Bowl(-0.2f, 0.0f, 0.0f, 0.68f);  // straight at the stumps
    ASSERT_TRUE(r.ended);
    EXPECT_TRUE(r.record._noBall);
    EXPECT_EQ(r.record._ScoreToAdd, 1);
    EXPECT_TRUE(Has(r, K::NoBall));
    EXPECT_TRUE(Has(r, K::NotOut));
    EXPECT_FALSE(Has(r, K::Out)) << "bowled off a no-ball";
}

TEST(TimeOut, DeliveryNobodyEndsIsScoredFromItsFlags21SecondsAfterTheBowlCommand) {
    DeliveryFixture::Options o;
    o.keeper = false;  // nobody takes the ball
    DeliveryFixture fx(o);
    fx.SetBowler({});
    // A sight screen the ball stops against, well short of the rope.
    GameObject* wall = GameObject::Create("Screen");
    wall->transform().SetPosition({0, 1, 18});
    wall->AddComponent<BoxCollider>()->size = {30, 2, 1};
    Result r = fx.Bowl(-0.2f, -0.35f, 0.0f, 0.5f, 40);  // wide outside off, past everything
    ASSERT_TRUE(r.ended);
    // 2 s to arm it, then 1 + 18 s; each wait ends on the first frame after it is due.
    EXPECT_NEAR(r.endedAt - r.bowledAt, 21.0, 3.0 / 60.0);
    EXPECT_TRUE(r.record._wideball);
    EXPECT_TRUE(Has(r, K::WideBall));
}

TEST(Engine, DisablingTheBowlerKeepsItsRunUpRoutineAndSameControllerIsANoOp) {
    DeliveryFixture fx;
    fx.SetBowler({});
    fx.NewBall();
    Bowler& b = *fx.rig.bowler;
    b.ThrowBall();
    fx.runner.Step(10);
    ASSERT_TRUE(b.busy);
    b.SetEnabled(false);
    fx.runner.RunFor(4.2);
    EXPECT_FALSE(b.busy) << "the run-up guard stopped with the component";
    b.SetEnabled(true);

    Animator& a = *b._anim;
    a.SetTrigger("WalkBack");
    fx.runner.Step(30);
    const std::string state = a.CurrentState();
    const float t = a.NormalizedTime();
    for (int i = 0; i < 10; ++i) a.SetController(a.controller());
    EXPECT_EQ(a.CurrentState(), state);
    EXPECT_FLOAT_EQ(a.NormalizedTime(), t);
}

} // namespace
