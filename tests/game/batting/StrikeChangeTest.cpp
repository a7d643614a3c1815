// Running between the wickets on the scoring's own batsmen: the runs the batsmen complete are
// the runs the cards credit, and the strike changes after odd runs and at the end of the over
// exactly as the scoring expects.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "game/batting/BattingRig.h"
#include "game/delivery/Ball.h"
#include "game/delivery/Bowler.h"
#include "game/batting/BatsmanController.h"
#include "game/delivery/BowlingUiManager.h"
#include "tests/game/scoring/ScoringTestRig.h"

namespace {

using Side = BatsmanController::BatsmanSide;

class StrikeChange : public ScoringTest {
protected:
    void SetUp() override {
        ScoringTest::SetUp();
        engine::Log::SetConsoleEnabled(false);
        rig().StartInnings(1, 0, 1, 2);
        // The test delivers its own balls: the computer bowler must not send down real ones.
        rig().bowlingUi->BowlingAi = false;
        BattingRig::Options o;
        o.characters = o.controls = o.runCamera = false;
        points_ = BattingRig::Build(o);
        // Only the field's marks are borrowed: the scoring rig has its own two batsmen.
        engine::Destroy(points_.striker->gameObject());
        engine::Destroy(points_.nonStriker->gameObject());
        rig().runner().Step(1);
        for (BatsmanController* c : {one(), two()}) {
            c->_strikerPosition = points_.strikerPosition;
            c->_strikerL = points_.strikerL;
            c->_strikerR = points_.strikerR;
            c->_nonStrikerL = points_.nonStrikerL;
            c->_nonStrikerR = points_.nonStrikerR;
            c->ResetBatsman();
        }
        one()->ResetBatsman();
    }
    void TearDown() override {
        engine::Log::SetConsoleEnabled(true);
        ScoringTest::TearDown();
    }
    BatsmanController* one() { return rig().batting(1).Controller1(); }
    BatsmanController* two() { return rig().batting(1).Controller2(); }

    // A hit; the batsmen run `runs` times off it, then the ball is scored.
    void Deliver(int runs) {
        engine::GameObject* g = engine::GameObject::Create("Ball");
        g->tag = "Ball";
        Ball* ball = g->AddComponent<Ball>();
        Ball::_ball = ball;
        ball->_balldata.hitbyBat = true;
        ball->_balldata.CrntBallSpeed = 25;
        for (int r = 0; r < runs; ++r) {
            one()->MakeRun();
            two()->MakeRun();
            for (int i = 0; i < 400 && (one()->running || two()->running); ++i) rig().runner().Step(1);
        }
        EXPECT_EQ(ball->_balldata.runningScore, runs);
        // The ball's own destruction scores it, as in a match (the bowler left his mark at the
        // release).
        if (Bowler::_bowler) Bowler::_bowler->ThrowBall();
        ball->_balldata.ballFinished = true;
        engine::Destroy(g);
        EXPECT_EQ(rig().RunUntilNextBall(), ScoringFixture::Outcome::NextBall);
    }

    // The expected striker stands at the strike mark, the other at the bowler's end.
    void ExpectOnStrike(BatsmanController* s, const char* what) {
        ASSERT_TRUE(BatsmanController::_striker) << what;
        EXPECT_EQ(BatsmanController::_striker.Get(), s) << what;
        BatsmanController* other = s == one() ? two() : one();
        EXPECT_EQ(s->_myside, Side::Striker) << what;
        EXPECT_EQ(other->_myside, Side::NonStriker) << what;
        const engine::Vec3 mark = points_.strikerPosition->transform().position();
        EXPECT_LT(engine::math::Distance(s->transform().position(), mark), 0.5f) << what;
        EXPECT_GT(engine::math::Distance(other->transform().position(), mark), 15.0f) << what;
        EXPECT_EQ(rig().batting(1).StrikerID(), s == one() ? rig().batting(1)._Batsman1ID : rig().batting(1)._Batsman2ID)
            << what;
    }

    BattingRig::Built points_;
};

TEST_F(StrikeChange, OddRunsSwapTheStrikeEvenRunsDoNot) {
    struct Case {
        int runs;
        bool swaps;
    };
    const std::vector<Case> cases = {{1, true}, {2, false}, {3, true}, {0, false}};
    BatsmanController* onStrike = one();
    int total = 0;
    for (const Case& c : cases) {
        Deliver(c.runs);
        total += c.runs;
        if (c.swaps) onStrike = onStrike == one() ? two() : one();
        ExpectOnStrike(onStrike, ("after " + std::to_string(c.runs)).c_str());
    }
    EXPECT_EQ(rig().batting(1)._tscore, total) << "the cards credit the runs the batsmen ran";
}

TEST_F(StrikeChange, OverEndSwapsOnTopOfTheRuns) {
    struct Case {
        int lastBallRuns;
        bool sameStrikerNextOver;
    };
    for (const Case& c : std::vector<Case>{{0, false}, {1, true}, {2, false}}) {
        SetUp();
        for (int b = 0; b < 5; ++b) Deliver(0);
        ExpectOnStrike(one(), "five dots");
        Deliver(c.lastBallRuns);
        ExpectOnStrike(c.sameStrikerNextOver ? one() : two(),
                       ("over ends with " + std::to_string(c.lastBallRuns)).c_str());
    }
}

} // namespace
