// Practice: who plays, the freeze until start, the endless deliveries, the way home; the
// bowling machine's aim.
#include "ModesFixture.h"

#include "engine/input/InputSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Rigidbody.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/figures/CharacterStats.h"
#include "game/data/Teams.h"
#include "game/menus/BowlingMachine.h"
#include "game/menus/PracticeManager.h"
#include "game/events/DeliveryEvents.h"

class Practice : public ModesTest {
protected:
    void Enter(int type, int t1, int t2) {
        BootToMenu();
        AppController::trainingtype = type;
        AppController::T1 = t1;
        AppController::T2 = t2;
        AppController::mode = AppController::kPractice;
        engine::SceneManager::LoadScene(3);
        Step(2);
    }
    const PlayerStats* Dressed(const char* figure) { return Find(figure)->GetComponent<CharacterStats>()->dressedAs; }
};

TEST_F(Practice, BattingPracticePutsTheFirstBatterAgainstTheOtherTeamsEleventhAndWaits) {
    Enter(0, 3, 5);
    EXPECT_EQ(Dressed("Batsman"), Teams::instance->_teams[3]->_players[0]);
    EXPECT_EQ(Dressed("Bowler"), Teams::instance->_teams[5]->_players[10]);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(Shown("BattingTut"));
    EXPECT_FALSE(Shown("BowlingTut"));
    int newBalls = 0;
    auto token = DeliveryEvents::OnNewBall.Add([&] { ++newBalls; });
    runner().RunFor(3);
    EXPECT_EQ(newBalls, 0) << "a delivery started before the player pressed start";
    Tap("BattingTutStart");
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(newBalls, 1);
    // The ball nobody hits ends after its five seconds, and the next delivery follows at once.
    runner().RunFor(2.2);
    engine::GameObject* ball = Find("TrainingBall(Clone)");
    ASSERT_NE(ball, nullptr);
    // Half a second after the release the net's cloth is pushed by this ball.
    auto colliders = Find("NetCloth")->GetComponent<engine::Cloth>()->capsuleColliders();
    ASSERT_EQ(colliders.size(), 1u);
    EXPECT_EQ(colliders[0], ball->GetComponent<engine::CapsuleCollider>());
    EXPECT_TRUE(LogHas("collider:TrainingBall(Clone)"));
    runner().RunFor(4.6);
    EXPECT_EQ(newBalls, 2);
    runner().RunFor(13.5);
    EXPECT_EQ(newBalls, 4);
    DeliveryEvents::OnNewBall.Remove(token);
}

TEST_F(Practice, BowlingPracticeGivesThePlayerTheBallAndSwapsTheTeams) {
    Enter(1, 2, 6);
    EXPECT_EQ(Dressed("Batsman"), Teams::instance->_teams[6]->_players[0]);
    EXPECT_EQ(Dressed("Bowler"), Teams::instance->_teams[2]->_players[10]);
    EXPECT_FALSE(Find("BowlingControls")->GetComponent<BowlingUiManager>()->BowlingAi);
    EXPECT_TRUE(Shown("BowlingTut"));
}

TEST_F(Practice, HomeWhileFrozenRestoresTimeAndLoadsTheMenu) {
    Enter(0, 0, 1);
    ASSERT_EQ(engine::Time::timeScale, 0.0f);
    Tap("HomeBtn");
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    Step(2);
    EXPECT_EQ(Scene(), 1);
}

TEST_F(Practice, ShortTeamsFallBackToTheirLastPlayerWithAnErrorLine) {
    UseTeams(10, 6);
    Enter(0, 0, 1);
    EXPECT_EQ(Dressed("Bowler"), Teams::instance->_teams[1]->_players[5]);
    EXPECT_TRUE(LogHas("team 1 has no player 10; using its last"));
}

TEST(BowlingMachineAim, WeakerThrowsAimHigher) {
    EXPECT_FLOAT_EQ(BowlingMachine::AimHeight(400), 40.0f);
    EXPECT_NEAR(BowlingMachine::AimHeight(700), 31.818f, 1e-3);
    EXPECT_NEAR(BowlingMachine::AimHeight(799), 27.318f, 1e-3);
    EXPECT_FLOAT_EQ(BowlingMachine::AimHeight(800), 5.0f);
    EXPECT_FLOAT_EQ(BowlingMachine::AimHeight(5000), 5.0f);
}

TEST_F(Practice, BowlingMachineIgnoresSpaceWhileAThrowIsUnderWay) {
    Enter(0, 0, 1);
    Tap("BattingTutStart");
    auto* bm = Find("BowlingMachine")->GetComponent<BowlingMachine>();
    auto& input = engine_->System<engine::InputSystem>();
    input.InjectKey(engine::KeyCode::Space, true);
    Step(1);
    input.InjectKey(engine::KeyCode::Space, false);
    Step(1);
    EXPECT_TRUE(bm->throwing);
    input.InjectKey(engine::KeyCode::Space, true);  // again, before the 0.2 s are up
    Step(1);
    input.InjectKey(engine::KeyCode::Space, false);
    runner().RunFor(0.5);
    EXPECT_EQ(bm->thrown, 1);
    EXPECT_FALSE(bm->throwing);
    EXPECT_FLOAT_EQ(Find("BowlingMachineTarget")->transform().localPosition().y, BowlingMachine::AimHeight(600));
    input.InjectKey(engine::KeyCode::Space, true);
    Step(1);
    input.InjectKey(engine::KeyCode::Space, false);
    runner().RunFor(0.5);
    EXPECT_EQ(bm->thrown, 2);
}

struct MachineCase {
    float power;       // the machine's setting, of maxF 1000
    float aimHeight;   // where its aim target is raised to
};

// Each throw is a copy of the "TrainingBall" template, made at the release point and sent at the
// raised aim with the machine's force as its impulse; practice goes on delivering and counts nothing.
TEST_F(Practice, BowlingMachineDeliversTrainingBallsAtItsSettingsAndPracticeScoresNothing) {
    const MachineCase cases[] = {{0.4f, 40.0f}, {0.7f, 31.818f}, {0.79f, 27.727f}, {0.9f, 5.0f}, {1.0f, 5.0f}};
    Enter(0, 0, 1);
    Tap("BattingTutStart");
    int newBalls = 0;
    auto token = DeliveryEvents::OnNewBall.Add([&] { ++newBalls; });
    auto* bm = Find("BowlingMachine")->GetComponent<BowlingMachine>();
    auto& input = engine_->System<engine::InputSystem>();
    const engine::Vec3 release = Find("BowlingMachine")->transform().position();
    for (const MachineCase& c : cases) {
        SCOPED_TRACE(c.power);
        bm->_Power = c.power;
        const int before = bm->thrown;
        input.InjectKey(engine::KeyCode::Space, true);
        Step(1);
        input.InjectKey(engine::KeyCode::Space, false);
        ASSERT_EQ(bm->thrown, before + 1);
        engine::GameObject* ball = bm->lastBall.Get();
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->name, "TrainingBall(Clone)");
        EXPECT_LT(glm::length(ball->transform().position() - release), 1e-4f) << "not made at the release point";
        const engine::Vec3 aim = Find("BowlingMachineTarget")->transform().position();
        EXPECT_NEAR(aim.y, c.aimHeight, 1e-3);
        Step(1);  // the impulse acts at the next physics step
        auto* rb = ball->GetComponent<engine::Rigidbody>();
        const float force = bm->maxF * c.power;
        const engine::Vec3 v = rb->velocity();
        EXPECT_NEAR(glm::length(v), force / rb->mass(), force / rb->mass() * 1e-3f);
        EXPECT_GT(glm::dot(glm::normalize(v), glm::normalize(aim - release)), 0.9999f) << "not sent along the aim";
        runner().RunFor(0.4);
    }
    // An endless run of deliveries: the machine's balls and the bowler's end by themselves and the
    // next delivery follows, and no score, record or coin is ever written.
    runner().RunFor(30);
    EXPECT_GE(newBalls, 5);
    for (const char* key : {"mBallsPlayed", "mTotalScore", "mFours", "mSixes", "mHighest", "mWickets", "thisInning4",
                            "thisInning6", "BeatYourBestScore", "mWon", "mLost", "Coins"})
        EXPECT_FALSE(store().HasKey(key)) << key;
    DeliveryEvents::OnNewBall.Remove(token);
}

TEST_F(ModesTest, TournamentWithFewerTeamsThanTheBracketStillHasTwoRealSidesInEveryFixture) {
    UseTeams(4);
    BootToMenu();
    store().SetInt("TournamentTeam", 1);
    store().SetInt("squadSaved", 1);
    store().SetInt("NextPlayId", 3);
    for (int m = 0; m < 3; ++m) store().SetInt("TournamentResult_" + std::to_string(m), 1);
    Tap("PlayBtn");
    Tap("TournamentBtn");
    EXPECT_TRUE(Shown("PlayoffMatches"));
    EXPECT_TRUE(LogHas("4 teams, the bracket needs 6"));
    for (int m = 0; m < 5; ++m) {  // the final is written once the semi-final is won
        const int a = store().GetInt("T1_" + std::to_string(m), -1), b = store().GetInt("T2_" + std::to_string(m), -1);
        EXPECT_GE(a, 0) << m << ::testing::PrintToString(log.Errors());
        EXPECT_LT(b, 4) << m;
        EXPECT_GE(b, 0) << m;
        if (m != 4) {
            EXPECT_EQ(a, 1) << m;
            EXPECT_NE(b, 1) << "the player's team drawn against itself in match " << m;
        }
    }
}
