// Practice: who plays, the freeze until start, the endless deliveries, the way home; the
// bowling machine's aim.
#include "ModesFixture.h"

#include <array>
#include <tuple>

#include "engine/input/InputSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Rigidbody.h"
#include "game/batting/BatController.h"
#include "game/batting/BatsmanController.h"
#include "engine/core/Time.h"
#include "game/batting/BattingUiManager.h"
#include "game/delivery/Ball.h"
#include "engine/anim/Animator.h"
#include "game/delivery/Bowler.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/figures/CharacterStats.h"
#include "game/data/Teams.h"
#include "game/menus/BallMachineTest.h"
#include "game/menus/BowlingMachine.h"
#include "game/menus/PracticeManager.h"
#include "game/events/DeliveryEvents.h"

// A handler on one of the delivery's events for as long as the test's scope lasts (a failed
// assertion leaves the scope too: a handler left behind would write into a later test's stack).
template <class E>
class Listening {
public:
    template <class F>
    Listening(E& event, F f) : event_(event), token_(event.Add(std::move(f))) {}
    ~Listening() { event_.Remove(token_); }

private:
    E& event_;
    engine::EventToken token_;
};
template <class E, class F>
Listening(E&, F) -> Listening<E>;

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
    engine::InputSystem& input() { return engine_->System<engine::InputSystem>(); }
    void Key(engine::KeyCode key) {
        input().InjectKey(key, true);
        Step(1);
        input().InjectKey(key, false);
    }
    // A tap off the controls (the swipe is read from the press after it), then one drag up the
    // screen, one event a frame, as the mouse makes it.
    void SwipeUp() {
        for (auto [x, y, down] : {std::tuple{900.f, 700.f, true}, {900.f, 700.f, false}}) {
            if (down) input().InjectPointerDown(x, y);
            else input().InjectPointerUp(x, y);
            Step(1);
        }
        input().InjectPointerDown(960, 700);
        Step(1);
        input().InjectPointerMove(960, 400);
        Step(1);
        input().InjectPointerUp(960, 400);
        Step(1);
    }
    // Nothing of practice reaches the store: no score, record, result or coin.
    void ExpectNothingStored() {
        for (const char* key : {"mBallsPlayed", "mTotalScore", "mFours", "mSixes", "mHighest", "mWickets", "thisInning4",
                                "thisInning6", "BeatYourBestScore", "mWon", "mLost", "Coins", "ScoreToBeat"})
            EXPECT_FALSE(store().HasKey(key)) << key;
    }
};

TEST_F(Practice, BattingPracticePutsTheFirstBatterAgainstTheOtherTeamsEleventhAndWaits) {
    Enter(0, 3, 5);
    EXPECT_EQ(Dressed("Batsman1"), Teams::instance->_teams[3]->_players[0]);
    EXPECT_EQ(Dressed("Bowler"), Teams::instance->_teams[5]->_players[10]);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(Shown("BattingTut"));
    EXPECT_FALSE(Shown("BowlingTut"));
    // The player bats with the match's controls; the bowling controls are the computer's.
    EXPECT_FALSE(Find("BattingUiManager")->GetComponent<BattingUiManager>()->BattingAi);
    EXPECT_TRUE(Find("BowlingUiManager")->GetComponent<BowlingUiManager>()->BowlingAi);
    EXPECT_TRUE(Shown("BattingCanvas"));
    EXPECT_FALSE(Shown("BowlingUI"));
    EXPECT_FALSE(Shown("Batsman2")) << "practice puts one batsman at the crease";
    int newBalls = 0, releases = 0;
    double releasedAt = -1, nextAt = -1, now = 0;
    Listening token(DeliveryEvents::OnNewBall, [&] {
        ++newBalls;
        if (releasedAt >= 0 && nextAt < 0) nextAt = now;
    });
    Listening thrown(DeliveryEvents::OnThrowBall, [&] {
        if (++releases == 1) releasedAt = now;
    });
    runner().RunFor(3);
    EXPECT_EQ(newBalls, 0) << "a delivery started before the player pressed start";
    Tap("BattingTutStart");
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(newBalls, 1);
    // The bowler runs up and releases the match ball under the practice ball's name.
    ASSERT_TRUE(runner().RunUntil([&] { now += 1.0 / 60; return releases > 0; }, 15));
    engine::GameObject* ball = Find("TrainingBall(Clone)");
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(ball->GetComponent<Ball>(), nullptr);
    // Half a second after the release the net's cloth is pushed by this ball.
    runner().RunFor(0.55);
    now += 0.55;
    auto colliders = Find("NetCloth")->GetComponent<engine::Cloth>()->capsuleColliders();
    ASSERT_EQ(colliders.size(), 1u);
    EXPECT_EQ(colliders[0], ball->GetComponent<engine::CapsuleCollider>());
    EXPECT_TRUE(LogHas("collider:TrainingBall(Clone)"));
    // The ball nobody hits ends five seconds after it appeared, and the next delivery follows.
    ASSERT_TRUE(runner().RunUntil([&] { now += 1.0 / 60; return nextAt >= 0; }, 10));
    EXPECT_NEAR(nextAt - releasedAt, 5.0, 0.1);
    runner().RunFor(40);
    EXPECT_GE(newBalls, 5);
    EXPECT_GE(releases, 4) << "the deliveries stopped coming";
    ExpectNothingStored();
}

TEST_F(Practice, BowlingPracticeGivesThePlayerTheBallAndSwapsTheTeams) {
    Enter(1, 2, 6);
    EXPECT_EQ(Dressed("Batsman1"), Teams::instance->_teams[6]->_players[0]);
    EXPECT_EQ(Dressed("Bowler"), Teams::instance->_teams[2]->_players[10]);
    EXPECT_FALSE(Find("BowlingUiManager")->GetComponent<BowlingUiManager>()->BowlingAi);
    EXPECT_TRUE(Find("BattingUiManager")->GetComponent<BattingUiManager>()->BattingAi);
    EXPECT_TRUE(Shown("BowlingTut"));
    EXPECT_TRUE(Shown("BowlingUI"));
    EXPECT_FALSE(Shown("BattingCanvas"));
    EXPECT_FALSE(Shown("FieldingBtns")) << "no fielders to place in the nets";
    // The player bowls with the bowl button; the computer bats at what he bowls.
    Tap("BowlingTutStart");
    int releases = 0;
    Listening thrown(DeliveryEvents::OnThrowBall, [&] { ++releases; });
    auto* bowler = Find("Bowler")->GetComponent<Bowler>();
    for (int delivery = 0; delivery < 2; ++delivery) {
        // The bowl control, once the bowler has walked back to his mark.
        ASSERT_TRUE(runner().RunUntil([&] { return bowler->_anim->IsInState("WalkBack"); }, 10)) << delivery;
        ASSERT_TRUE(runner().RunUntil([&] { return Shown("BowlBtn") && bowler->_anim->IsInState("Idle"); }, 10)) << delivery;
        Tap("BowlBtn");
        ASSERT_TRUE(runner().RunUntil([&] { return releases > delivery; }, 10)) << delivery;
        ASSERT_TRUE(runner().RunUntil([] { return BatsmanController::_striker && BatsmanController::_striker->hitting; }, 3))
            << "the computer batsman did not play at ball " << delivery;
    }
    ExpectNothingStored();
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

// The throwing rig at point: held still in the hand until the space key, then one throw on the
// fielders' arc that reaches the keeper's spot half a metre up after the flight time drawn at the
// reset; further presses do nothing until Z puts the ball back in the hand.
TEST_F(Practice, ThrowingRigThrowsOnceToTheKeeperUntilResetWithZ) {
    using K = engine::KeyCode;
    Enter(0, 0, 1);
    Tap("BattingTutStart");
    auto* rig = Find("BallMachineTest")->GetComponent<BallMachineTest>();
    engine::GameObject* ball = Find("ThrowTestBall");
    const engine::Vec3 hand = rig->transform().position();
    const engine::Vec3 keeper = Find("ThrowTestKeeper")->transform().position() + engine::Vec3{0, 0.5f, 0};
    auto* rb = ball->GetComponent<engine::Rigidbody>();
    auto flat = [](engine::Vec3 v) { return glm::length(engine::Vec2{v.x, v.z}); };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        runner().RunFor(0.5);
        EXPECT_LT(glm::length(ball->transform().position() - hand), 1e-3f) << "the ball left the hand unthrown";
        EXPECT_FALSE(rig->ballIsThrown);
        EXPECT_NEAR(rig->targetX, glm::length(keeper - hand - engine::Vec3{0, 0.5f, 0}), 1e-3f);
        // The fielders' flight time over some twenty metres: 0.5 + [0, 0.5] + 20 / [21, 40].
        EXPECT_GE(rig->_time, 0.5f + rig->targetX / 40.0f);
        EXPECT_LE(rig->_time, 1.0f + rig->targetX / (rig->targetX + 1));
        Key(K::Space);
        ASSERT_TRUE(runner().RunUntil([&] { return flat(rb->velocity()) > 1; }, 0.2)) << "no throw";
        const double thrownAt = engine::Time::time;
        const float flight = rig->_time;
        Key(K::Space);  // a second press in flight is not a second throw
        ASSERT_TRUE(runner().RunUntil([&] { return flat(ball->transform().position() - hand) >= flat(keeper - hand); }, 4));
        EXPECT_NEAR(engine::Time::time - thrownAt, flight, 2.5 / 60);
        EXPECT_NEAR(ball->transform().position().y, keeper.y, 0.25f) << "not on the keeper's arc";
        EXPECT_EQ(rig->throws, round + 1);
        Key(K::Z);
    }
    ExpectNothingStored();
}

struct MachineCase {
    engine::KeyCode key;  // the number key that sets the machine's force
    float power;          // the part of maxF 1000 it sets
    float aimHeight;      // where its aim target is raised to
};

// Each throw is a copy of the "TrainingBall" template, made at the release point and pushed
// along the raised aim with the machine's force; practice goes on delivering and counts nothing.
TEST_F(Practice, BowlingMachineDeliversTrainingBallsAtItsSettingsAndPracticeScoresNothing) {
    using K = engine::KeyCode;
    const MachineCase cases[] = {
        {K::Alpha4, 0.4f, 40.0f}, {K::Alpha7, 0.7f, 31.818f}, {K::Alpha9, 0.9f, 5.0f}, {K::Alpha0, 1.0f, 5.0f}};
    Enter(0, 0, 1);
    Tap("BattingTutStart");
    int newBalls = 0;
    Listening token(DeliveryEvents::OnNewBall, [&] { ++newBalls; });
    auto* bm = Find("BowlingMachine")->GetComponent<BowlingMachine>();
    const engine::Vec3 release = Find("BowlingMachine")->transform().position();
    for (const MachineCase& c : cases) {
        SCOPED_TRACE(c.power);
        Key(c.key);
        EXPECT_FLOAT_EQ(bm->_Power, c.power);
        EXPECT_EQ(TextOf("MachineReadout"), "MACHINE " + std::to_string(int(c.power * 100 + 0.5f)) + "%");
        const int before = bm->thrown;
        Key(K::Space);
        ASSERT_EQ(bm->thrown, before + 1);
        engine::GameObject* ball = bm->lastBall.Get();
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->name, "TrainingBall(Clone)");
        EXPECT_LT(glm::length(ball->transform().position() - release), 1e-4f) << "not made at the release point";
        const engine::Vec3 aim = Find("BowlingMachineTarget")->transform().position();
        EXPECT_NEAR(aim.y, c.aimHeight, 1e-3);
        Step(1);  // the impulse acts at the next physics step
        auto* rb = ball->GetComponent<engine::Rigidbody>();
        const float impulse = bm->maxF * c.power * bm->pushSeconds;
        const engine::Vec3 v = rb->velocity();
        EXPECT_NEAR(glm::length(v), impulse / rb->mass(), impulse / rb->mass() * 2e-2f);
        EXPECT_GT(glm::dot(glm::normalize(v), glm::normalize(aim - release)), 0.999f) << "not sent along the aim";
        runner().RunFor(0.4);
    }
    // An endless run of deliveries: the machine's balls end by themselves and the next delivery
    // follows, and no score, record or coin is ever written.
    // Each machine ball, once over, starts the next delivery; the bowler has left the nets.
    runner().RunFor(30);
    EXPECT_EQ(newBalls, static_cast<int>(std::size(cases)));
    ExpectNothingStored();
}

struct SwingCase {
    engine::KeyCode force;  // the machine's setting
    double swipeAfter;      // seconds from the machine's release to the swipe, for a ball as quick as the reference
    int grade;              // 0 early, 1 perfect, 2 late
};

// Batting against the machine through the mouse: its first ball takes the bowler off, its release
// opens the timing window as the bowler's did, the swipe is graded, the bat meets the ball and the
// grade's word is shown; the ball then ends without a run, a record or a coin. Every setting from
// six tenths up reaches the bat, and each is met whatever the grade of the ball before it (a late
// hit once left the bat too small for the next quick ball).
TEST_F(Practice, SwipesAgainstTheMachineAreGradedAndHitAndNothingIsStored) {
    using K = engine::KeyCode;
    const SwingCase cases[] = {{K::Alpha8, 0.1, 0},  {K::Alpha8, 0.45, 1}, {K::Alpha8, 0.62, 2}, {K::Alpha9, 0.45, 1},
                               {K::Alpha9, 0.62, 2}, {K::Alpha0, 0.45, 1}, {K::Alpha0, 0.62, 2}, {K::Alpha9, 0.1, 0},
                               {K::Alpha6, 0.45, 1}, {K::Alpha7, 0.62, 2}, {K::Alpha7, 0.45, 1}, {K::Alpha6, 0.62, 2},
                               {K::Alpha0, 0.1, 0}};
    Enter(0, 0, 1);
    Tap("BattingTutStart");
    auto* bm = Find("BowlingMachine")->GetComponent<BowlingMachine>();
    auto* striker = Find("Batsman1")->GetComponent<BatsmanController>();
    ASSERT_TRUE(runner().RunUntil([&] { return !Ball::InPlay() && !striker->hitting; }, 20));
    int releases = 0;
    Listening thrown(DeliveryEvents::OnThrowBall, [&] { ++releases; });
    BatController* bat = striker->_bat.Get();
    const engine::Vec3 batSize = bat->transform().localScale();
    for (const SwingCase& c : cases) {
        // Between the deliveries, with the last swing over.
        ASSERT_TRUE(runner().RunUntil([&] { return !Ball::InPlay() && !striker->hitting; }, 20));
        Key(c.force);
        SCOPED_TRACE(::testing::Message() << "force " << bm->_Power << ", swipe after " << c.swipeAfter);
        Key(K::Space);
        Step(1);
        engine::GameObject* ball = bm->lastBall.Get();
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(bat->transform().localScale(), batSize) << "the last hit's size met this ball";
        // The swipe comes where the windows put it for this ball: they stretch with its own time
        // to the crease, which the batting controls read from the ball as it comes.
        auto* ui = Find("BattingUiManager")->GetComponent<BattingUiManager>();
        const double released = engine::Time::time - 1.0 / 60;
        ASSERT_TRUE(runner().RunUntil(
            [&] { return engine::Time::time - released + 3.0 / 60 >= c.swipeAfter * ui->windowScale(); }, 2));
        SwipeUp();
        EXPECT_EQ(BatsmanController::Timing, c.grade);
        ASSERT_TRUE(runner().RunUntil([&] { return ball->GetComponent<Ball>()->_balldata.hitbyBat; }, 2.5))
            << "the bat missed the machine's ball";
        Step(2);
        EXPECT_EQ(TextOf("TimingText"), (std::array<const char*, 3>{"EARLY", "PERFECT", "LATE"})[c.grade]);
        ASSERT_TRUE(runner().RunUntil([&] { return !bm->lastBall; }, 6)) << "the machine's ball never ended";
        EXPECT_FALSE(Shown("Bowler")) << "the bowler is still in the nets";
        EXPECT_FALSE(Shown("RunButton")) << "nobody to run with";
    }
    EXPECT_EQ(releases, bm->thrown) << "a release that was not the machine's";
    ExpectNothingStored();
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
    Tap("WorldCupBtn");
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
