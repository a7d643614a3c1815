// The match as it is shown: the umpire's signals and his close-up, the team introduction, the
// winners' ceremony, the shadows, and nothing of it in the headless match.
#include <gtest/gtest.h>

#include <cmath>

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Network.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasTexture.h"
#include "engine/render/CharacterRig.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/null/NullBackend.h"
#include "engine/render/MeshRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/store/KeyValueStore.h"
#include "game/delivery/Ball.h"
#include "game/figures/CharacterStats.h"
#include "game/scoring/GameClock.h"
#include "game/match/MatchManager.h"
#include "game/figures/ShowPlayer.h"
#include "game/data/AppController.h"
#include "game/data/PlayerStats.h"
#include "game/data/Team.h"
#include "game/data/Teams.h"
#include "game/match/MatchPresentation.h"
#include "game/batting/BatsmanController.h"
#include "game/economy/ShopSkins.h"
#include "game/batting/BattingRig.h"
#include "engine/ui/Text.h"
#include "game/fielding/FieldingManager.h"
#include "game/delivery/HitDistance.h"
#include "game/match/MatchSceneRig.h"
#include "game/match/TossManager.h"
#include "game/match/TossStage.h"
#include "engine/ui/Image.h"
#include "game/presentation/BigScreenFeed.h"
#include "game/presentation/ShowSquad.h"
#include "game/presentation/cheergirls.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/LoadIntroPlayers.h"
#include "game/match/MatchScene.h"
#include "game/scoring/BattingScorecard.h"
#include "game/scoring/ScoreBoardManager.h"
#include "game/scoring/ScoreCardManager.h"
#include "game/figures/HumanoidMotions.h"
#include "game/figures/HumanoidRig.h"
#include "game/figures/SimpleBlobShadow.h"
#include "game/presentation/WinTeamShow.h"
#include "game/events/MatchState.h"
#include "game/events/DeliveryEvents.h"

using namespace engine;
using Kind = DeliveryEvents::cricketeventType;

namespace {

// The real match scene with its figures, the computer on both sides, no autopilot: the test
// presses the flow's controls.
class MatchPresentationTest : public ::testing::Test {
protected:
    void SetUp() override { Build(true); }
    void Build(bool characters) {
        Log::SetConsoleEnabled(false);
        Random::Seed(5);
        Time::timeScale = 1;
        KeyValueStore::SetMain(KeyValueStore::InMemory());
        if (beforeLoad) beforeLoad(KeyValueStore::Main());
        Network::SetReachable(false);
        AppController::ResetToDefaults();
        AppController::T1 = 0;
        AppController::T2 = 1;
        MatchState::ResetStatics();
        GameClock::Reset();
        WinTeamShow::ShowEndBox = true;  // left over from an earlier ceremony
        MatchSceneRig::Options o;
        o.computerBothSides = true;
        o.characters = characters;
        // These time the umpire's signals and the cuts on the game's own clock, which a replay holds.
        o.instantReplay = false;
        MatchSceneRig::Install(o);
        MatchScene::Register();
        SceneManager::LoadScene(MatchScene::kBuildIndex);
        runner.Step(1);
        flow = MatchSceneRig::Current().flow;
        ASSERT_NE(flow, nullptr);
    }
    void TearDown() override {
        SceneManager::Unregister(MatchScene::kBuildIndex);
        MatchScene::battingBuilder = MatchScene::fieldingBuilder = MatchScene::flowBuilder = nullptr;
        KeyValueStore::SetMain(nullptr);
        Log::SetConsoleEnabled(true);
    }
    void RunFor(double seconds) { runner.RunFor(seconds); }
    const MatchPresentation::Built& shown() const { return MatchPresentation::Current(); }
    VirtualCamera* LiveShot() {
        CameraBrain* brain = CameraManager::instance ? CameraManager::instance->brain.Get() : nullptr;
        return brain ? brain->ActiveVirtualCamera() : nullptr;
    }
    VirtualCamera* Shot(CameraManager::Shot s) { return CameraManager::instance->shots[static_cast<int>(s)].Get(); }
    static bool Up(const Ref<GameObject>& g) { return g && g->activeInHierarchy(); }

    Engine engine;
    HeadlessRunner runner{engine, 1.0 / 60.0};
    MatchManager* flow = nullptr;
    std::function<void(KeyValueStore&)> beforeLoad;  // what the shop left in the store
};

TEST_F(MatchPresentationTest, TheUmpireGivesTheSignalOfEachCall) {
    const struct {
        Kind call;
        RigMotion signal;
    } cases[] = {{Kind::Six, RigMotion::SignalSix},       {Kind::Four, RigMotion::SignalFour},
                 {Kind::Out, RigMotion::SignalOut},       {Kind::NotOut, RigMotion::SignalNotOut},
                 {Kind::NoBall, RigMotion::SignalNoBall}, {Kind::WideBall, RigMotion::SignalWide},
                 {Kind::Miss, RigMotion::Idle},           {Kind::Fifty, RigMotion::Idle},
                 {Kind::RunOut, RigMotion::Idle}};
    Animator* anim = shown().umpireAnim.Get();
    ASSERT_NE(anim, nullptr);
    for (const auto& c : cases) {
        DeliveryEvents::OnHitEvent.Raise(c.call, 0);
        RunFor(1.0);
        EXPECT_EQ(HumanoidMotions::MotionForState(anim->CurrentState()), c.signal) << int(c.call);
        // Still signalling while the close-up is on him, then back to standing.
        RunFor(3.0);
        EXPECT_EQ(HumanoidMotions::MotionForState(anim->CurrentState()), c.signal) << int(c.call);
        RunFor(3.0);
        EXPECT_EQ(HumanoidMotions::MotionForState(anim->CurrentState()), RigMotion::Idle) << int(c.call);
    }
}

TEST_F(MatchPresentationTest, TheCameraCutsToTheUmpireOnASignalAndBack) {
    VirtualCamera* before = LiveShot();
    ASSERT_NE(before, nullptr);
    VirtualCamera* umpire = Shot(CameraManager::Shot::UmpireCloseUp);
    ASSERT_NE(before, umpire);
    const struct {
        Kind call;
        bool closeUp;
    } cases[] = {{Kind::Six, true}, {Kind::Out, true}, {Kind::Century, true}, {Kind::Miss, false}};
    for (const auto& c : cases) {
        DeliveryEvents::OnHitEvent.Raise(c.call, 0);
        RunFor(1.9);
        EXPECT_EQ(LiveShot(), before) << int(c.call);  // the signal is seen first
        RunFor(0.2);
        EXPECT_EQ(LiveShot(), c.closeUp ? umpire : before) << int(c.call);
        RunFor(3.0);
        EXPECT_EQ(LiveShot(), before) << int(c.call);
    }
}

// The toss is shown on its own camera while its box is up; the run view comes in once a fielder
// has a hit ball and the batsmen run, until the delivery is over.
TEST_F(MatchPresentationTest, TheTossAndTheRunViewHaveTheirShots) {
    VirtualCamera* before = LiveShot();
    flow->_TossBox->SetActive(true);
    RunFor(0.1);
    EXPECT_EQ(LiveShot(), Shot(CameraManager::Shot::Toss));
    flow->_TossBox->SetActive(false);
    RunFor(0.1);
    EXPECT_EQ(LiveShot(), before);

    GameObject* g = Instantiate("Ball", {0.0f, 0.5f, 30.0f});
    Ball* ball = g->GetComponent<Ball>();
    g->GetComponent<Rigidbody>()->SetIsKinematic(true);
    ball->_balldata.hitbyBat = true;
    RunFor(0.3);
    EXPECT_EQ(LiveShot(), CameraManager::instance->vcam.Get());  // the ball off the bat
    ball->_balldata.pickedUp = true;
    RunFor(0.2);
    EXPECT_EQ(LiveShot(), CameraManager::instance->vcam.Get());  // the pick-up is seen first
    RunFor(0.4);
    EXPECT_EQ(LiveShot(), Shot(CameraManager::Shot::RunView));
    ball->_balldata.ballFinished = true;
    RunFor(0.2);
    EXPECT_EQ(LiveShot(), before);
}

TEST_F(MatchPresentationTest, TheTeamIntroRunsOnItsStageAndEnds) {
    // Without skips: the intro box for its 9 s, then the bowling side, the openers, and play.
    const struct {
        const char* name;
        std::function<void(MatchManager&)> skip;  // pressed once the bowling side is up
        double playAfter;                          // seconds from the bowling side to play
        bool skipped;
    } cases[] = {{"runs its course", [](MatchManager&) {}, 18.5, false},
                 {"skipped", [](MatchManager& m) { m.SkipBatsManShow(); }, 0.2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        Build(true);
        const auto& rig = shown().rig;
        flow->_StartMatchSummaryBox->SetActive(false);  // the side is chosen here, not at the toss
        flow->ChooseBatting();
        RunFor(1.5);
        EXPECT_TRUE(Up(Ref<GameObject>(flow->Intros)));
        EXPECT_FALSE(Up(rig.bowlShow));
        flow->SkipIntro();  // the intro box goes as soon as its skip control is up (5.5 s in)
        RunFor(5.0);
        ASSERT_TRUE(Up(rig.bowlShow));
        EXPECT_EQ(LiveShot(), Shot(CameraManager::Shot::Intro));
        // The line-up is the side that bowls first, dressed as such.
        const Team* bowling = Teams::instance->TeamAt(AppController::T2);
        ASSERT_FALSE(rig.bowlingLineUp.empty());
        const CharacterStats* first = rig.bowlingLineUp[0]->_captain.Get();
        ASSERT_TRUE(first && first->_playerStats);
        EXPECT_EQ(first->_playerStats->TeamID, bowling->TeamID);
        c.skip(*flow);
        RunFor(c.playAfter);
        EXPECT_FALSE(Up(Ref<GameObject>(flow->Intros)));
        EXPECT_EQ(flow->skippedTeamIntroShow, c.skipped);  // or the flow's own limit ended it
        EXPECT_TRUE(flow->_battingUI && flow->_battingUI->gameObject()->activeSelf());  // play is on
        EXPECT_EQ(CameraManager::instance->ActiveRequests(CameraManager::Shot::Intro), 0);
        EXPECT_NE(LiveShot(), Shot(CameraManager::Shot::Intro));
    }
}

// Under the intro box the ground is seen whole: the wide shot stands on the field side of both
// sight screens, not behind one (whose back would fill the lower part of the picture).
TEST_F(MatchPresentationTest, TheIntroBoxShowsTheGroundFromInsideTheSightScreens) {
    flow->_StartMatchSummaryBox->SetActive(false);
    flow->ChooseBatting();
    ASSERT_TRUE(runner.RunUntil([&] { return flow->_MatchIntroBox && flow->_MatchIntroBox->activeInHierarchy(); }, 10));
    RunFor(0.5);
    ASSERT_TRUE(flow->_MatchIntroBox->activeInHierarchy());
    VirtualCamera* live = LiveShot();
    ASSERT_NE(live, nullptr);
    const Vec3 eye = live->transform().position();
    // The two screens stand as far out at either end: the camera must be nearer the middle.
    GameObject* screen = GameObject::Find("SightScreen");
    ASSERT_NE(screen, nullptr);
    const float out = std::abs(screen->transform().position().z);
    const float halfDepth = 0.25f;  // the screens are half a metre thick
    EXPECT_LT(std::abs(eye.z), out - halfDepth) << live->gameObject()->name << " at z " << eye.z
                                                << " is behind the sight screen " << out << " m out";
}

TEST_F(MatchPresentationTest, TheWinnersShowStartsAtTheEndWithTheWinningSide) {
    const struct {
        const char* name;
        int chase;  // the side batting second makes this against a target of 41
        bool secondWins;
    } cases[] = {{"chase made", 45, true}, {"chase short", 30, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        Build(true);
        Team* first = Teams::instance->TeamAt(AppController::T1);
        Team* second = Teams::instance->TeamAt(AppController::T2);
        flow->_team1 = first;
        flow->_team2 = second;
        flow->_scManager->_targetScore = 41;
        flow->_battingScoreCard2->_tscore = c.chase;
        ASSERT_FALSE(Up(shown().winnersShow));
        flow->EndMatch();
        Team* winner = c.secondWins ? second : first;
        ASSERT_TRUE(Up(shown().winnersShow));
        EXPECT_FALSE(WinTeamShow::ShowEndBox);
        EXPECT_FALSE(Up(shown().umpire));
        RunFor(1.0);
        int dressed = 0;
        for (Transform* t : shown().winnersLine->transform().children())
            if (auto* stats = t->gameObject()->GetComponent<CharacterStats>(); stats && stats->_playerStats) {
                EXPECT_EQ(stats->_playerStats->TeamID, winner->TeamID);
                ++dressed;
            }
        EXPECT_GE(dressed, 10);
        // The captain comes for the cup and lifts it; only then does the end box come.
        RunFor(8.0 + 6.0);
        const auto* anim = shown().captain->GetComponent<Animator>();
        EXPECT_EQ(anim->CurrentState(), "LiftCup");
        ASSERT_NE(shown().cup->transform().parent(), nullptr);
        EXPECT_EQ(shown().cup->transform().parent()->gameObject()->name, "CaptainHand");
        const auto* captainStats = shown().captain->GetComponent<CharacterStats>();
        EXPECT_EQ(captainStats->_playerStats->TeamID, winner->TeamID);
        EXPECT_FALSE(Up(Ref<GameObject>(flow->MatchEndBox)));
        RunFor(4.5);
        EXPECT_TRUE(WinTeamShow::ShowEndBox);
        EXPECT_TRUE(Up(Ref<GameObject>(flow->MatchEndBox)));
    }
}

// A milestone: the field dips to black, then the celebrating batsman dances at the crease on his
// own camera, and play comes back.
TEST_F(MatchPresentationTest, AMilestoneIsDancedAtTheCreaseOnItsOwnCamera) {
    ScoreCardManager* scoring = MatchSceneRig::Current().scoring.scoring.Get();
    BattingScorecard* card = scoring->CurrentCard();
    ASSERT_NE(card, nullptr);
    VirtualCamera* before = LiveShot();
    GameObject* dancer = shown().celebrationFigure.Get();
    ASSERT_NE(dancer, nullptr);
    const struct {
        int runs;
        RigMotion dance;
    } cases[] = {{50, RigMotion::Dance}, {100, RigMotion::Celebrate}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runs);
        card->_batsmanstats[size_t(card->_Batsman1ID)]._runs = c.runs;
        scoring->CheckPlayerScore();
        RunFor(0.3);
        EXPECT_TRUE(scoring->_Screenfade->activeSelf());  // the dip to black
        EXPECT_FALSE(dancer->activeInHierarchy());
        RunFor(1.0);
        ASSERT_TRUE(dancer->activeInHierarchy());
        EXPECT_FALSE(scoring->_Screenfade->activeSelf());
        EXPECT_EQ(HumanoidRig::MotionOf(*dancer->GetComponent<CharacterRig>()), c.dance);
        EXPECT_EQ(LiveShot(), shown().danceCam->GetComponent<VirtualCamera>());
        RunFor(7.5);
        EXPECT_FALSE(dancer->activeInHierarchy());
        EXPECT_EQ(LiveShot(), before);
    }
}

TEST_F(MatchPresentationTest, EveryCharacterAndTheBallHaveAShadow) {
    int characters = 0;
    for (auto& o : engine.activeScene().objects()) {
        if (!o->GetComponent<CharacterRig>()) continue;
        ++characters;
        bool has = false;
        for (Transform* c : o->transform().children())
            if (auto* s = c->gameObject()->GetComponent<SimpleBlobShadow>()) has = s->target == &o->transform();
        EXPECT_TRUE(has) << o->name;
    }
    // Two batsmen, eleven fielding, the umpire, the walk-on and the celebrating batsman, the
    // intro's line-ups and the winners.
    EXPECT_GE(characters, 13 + 1 + 2 + 13 + 12);

    GameObject* shadow = shown().ballShadow.Get();
    ASSERT_NE(shadow, nullptr);
    auto* look = shadow->GetComponent<MeshRenderer>();
    RunFor(0.1);
    EXPECT_FALSE(look->enabled());  // no ball, no shadow
    GameObject* ball = Instantiate("Ball", {1.5f, 3.0f, 2.0f});
    RunFor(0.3);
    ASSERT_EQ(Ball::_ball.Get() ? Ball::_ball->gameObject() : nullptr, ball);
    const Vec3 b = ball->transform().position(), s = shadow->transform().position();
    EXPECT_TRUE(look->enabled());
    EXPECT_NEAR(s.x, b.x, 1e-3);
    EXPECT_NEAR(s.z, b.z, 1e-3);
    EXPECT_LT(s.y, 0.05f);
    EXPECT_GT(b.y, s.y + 0.5f);
}

TEST(MatchPresentationHeadless, TheHeadlessMatchBuildsNoneOfIt) {
    Engine engine;
    HeadlessRunner runner(engine, 1.0 / 60.0);
    Log::SetConsoleEnabled(false);
    KeyValueStore::SetMain(KeyValueStore::InMemory());
    AppController::ResetToDefaults();
    MatchSceneRig::Options o;
    o.computerBothSides = true;
    o.characters = false;
    MatchSceneRig::Install(o);
    MatchScene::Register();
    SceneManager::LoadScene(MatchScene::kBuildIndex);
    runner.Step(1);
    for (auto& g : engine.activeScene().objects()) {
        EXPECT_EQ(g->GetComponent<SimpleBlobShadow>(), nullptr) << g->name;
        EXPECT_EQ(g->GetComponent<VirtualCamera>() && g->name != "RunningCamera", false) << g->name;
        EXPECT_NE(g->name, "UmpireFigure");
        EXPECT_NE(g->name, "WinnersShow");
        EXPECT_NE(g->name, "MatchPresentation");
    }
    MatchManager* flow = MatchSceneRig::Current().flow;
    ASSERT_NE(flow, nullptr);
    EXPECT_TRUE(!flow->Intros || !flow->Intros->GetComponent<LoadIntroPlayers>());
    EXPECT_EQ(flow->_winnersShow, nullptr);
    EXPECT_FALSE(flow->winnersShowOver);  // the end box comes on the flow's own clock
    SceneManager::Unregister(MatchScene::kBuildIndex);
    MatchScene::battingBuilder = MatchScene::fieldingBuilder = MatchScene::flowBuilder = nullptr;
    KeyValueStore::SetMain(nullptr);
    Log::SetConsoleEnabled(true);
}

struct SkinCase {
    int selectedBat, batBought;        // "Selectedbat" and whether "bat" + it was bought
    int selectedStumps, stumpsBought;  // the same for "wickets"
    int batShown, stumpsShown;         // the items the match shows
};

// The bat and the stumps bought and selected in the shop are the ones on the field: only the
// selected bat model on each batsman, the selected finish on every stump and bail; a selection of
// something never bought (or out of range) shows item 0 and says so.
TEST_F(MatchPresentationTest, TheBoughtBatAndStumpsAreTheOnesInTheMatch) {
    const SkinCase cases[] = {{2, 1, 3, 1, 2, 3}, {1, 1, 0, 0, 1, 0}, {3, 0, 2, 0, 0, 0}, {9, 1, -1, 1, 0, 0}};
    LogCapture log;
    auto skinErrors = [&] {
        int n = 0;
        for (const std::string& e : log.Errors()) n += e.find("\"Selected") != std::string::npos;
        return n;
    };
    for (const SkinCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "bat " << c.selectedBat << ", stumps " << c.selectedStumps);
        beforeLoad = [c](KeyValueStore& store) {
            store.SetInt("Selectedbat", c.selectedBat);
            store.SetInt("bat" + std::to_string(c.selectedBat), c.batBought);
            store.SetInt("Selectedwickets", c.selectedStumps);
            store.SetInt("wickets" + std::to_string(c.selectedStumps), c.stumpsBought);
        };
        Build(true);
        for (const auto& b : {MatchSceneRig::Current().batting.striker, MatchSceneRig::Current().batting.nonStriker}) {
            Transform* figure = b->transform().Find("Model/Figure");
            ASSERT_NE(figure, nullptr);
            for (int i = 0; i < 4; ++i) {
                Transform* model = figure->Find(i == 0 ? "bat" : "bat" + std::to_string(i));
                ASSERT_NE(model, nullptr) << i;
                EXPECT_EQ(model->gameObject()->activeSelf(), i == c.batShown) << "bat model " << i;
            }
        }
        const Vec4 finish = ShopSkins::StumpFinishes()[static_cast<size_t>(c.stumpsShown)];
        for (const char* name : {"LegStump", "MiddleStump", "OffStump", "LegBail", "OffBail"}) {
            GameObject* stump = GameObject::Find(name);
            ASSERT_NE(stump, nullptr) << name;
            for (MeshRenderer* r : stump->GetComponentsInChildren<MeshRenderer>())
                EXPECT_EQ(r->GetSharedMaterial()->color, finish) << name;
        }
        const bool refused = c.batShown != c.selectedBat || c.stumpsShown != c.selectedStumps;
        EXPECT_EQ(skinErrors() > 0, refused);
        log.Clear();
    }
}

// The toss as the player sees it: the two captains, dressed as their sides' captains, either side
// of the umpire at the middle; the umpire flicks the coin up when the player calls, the throw
// camera keeps the coin in its picture while it is high in the air, the coin camera
// takes it where it landed, and at the result the winner's captain cheers and the loser's hangs
// his head.
TEST_F(MatchPresentationTest, TheCaptainsAndTheUmpireTossAndTheCamerasFollowTheCoin) {
    for (int call : {0, 1}) {
        SCOPED_TRACE(call);
        Build(true);
        flow->StartMatch();
        RunFor(0.2);
        const TossStage::Built& stage = shown().toss;
        ASSERT_TRUE(Up(stage.root)) << "the toss has no people";
        Team* teams[2] = {Teams::instance->TeamAt(AppController::T1), Teams::instance->TeamAt(AppController::T2)};
        ShowPlayer* captains[2] = {stage.captain1.Get(), stage.captain2.Get()};
        for (int side = 0; side < 2; ++side) {
            const PlayerStats* dressed = captains[side]->gameObject()->GetComponent<CharacterStats>()->dressedAs;
            EXPECT_EQ(dressed, teams[side]->_players[static_cast<size_t>(MatchManager::TossCaptainOf(teams[side]))]) << side;
        }
        RunFor(2.0);
        ASSERT_TRUE(flow->_TossBox->activeInHierarchy());
        TossManager* toss = MatchSceneRig::Current().toss;
        GameObject* coin = toss->TossCoin;
        flow->ChoseSide(call);
        RunFor(0.1);
        EXPECT_TRUE(stage.umpire->GetComponent<Animator>()->IsInState("TossCoin"));
        int framesOnThrow = 0, framesOnCoin = 0;
        float highest = 0;
        for (int i = 0; i < 60 * 20 && !TossManager::isGrounded; ++i) {
            RunFor(1.0 / 60);
            VirtualCamera* live = LiveShot();
            if (live == stage.throwCam.Get() && !CameraManager::instance->brain->IsBlending()) {
                ++framesOnThrow;
                const Vec3 toCoin = glm::normalize(coin->transform().position() - live->transform().position());
                const float offAxis = std::acos(std::min(1.0f, glm::dot(toCoin, live->transform().forward())));
                EXPECT_LT(offAxis * math::kRad2Deg, live->fieldOfView / 2) << "the coin left the picture at frame " << i;
                highest = std::max(highest, coin->transform().position().y);
            }
            if (live == stage.coinCam.Get()) ++framesOnCoin;
        }
        ASSERT_TRUE(TossManager::isGrounded);
        EXPECT_GT(framesOnThrow, 60);  // the flight and the landing are seen
        EXPECT_GT(highest, 3.0f);      // ... with the coin high in the air
        EXPECT_GT(framesOnCoin, 60);   // and the coin where it lies
        RunFor(0.2);
        const bool won = (call == 0) == TossManager::Heads;
        EXPECT_TRUE(captains[0]->_anim->IsInState(won ? "Celebrate" : "Disappointed"));
        EXPECT_TRUE(captains[1]->_anim->IsInState(won ? "Disappointed" : "Celebrate"));
    }
}

// A hit in the air shows its carry in metres once it has been up a while, the same figure the six
// readout uses, and the label goes when the ball comes down; a shot along the ground never shows it.
TEST_F(MatchPresentationTest, TheCarryOfAHitInTheAirIsShownInMetresUntilItLands) {
    struct Case {
        Vec3 velocity;  // off the bat, metres a second
        bool shown;     // up long enough for the label
    };
    const Case cases[] = {{{0, 14, -22}, true}, {{0, 1.5f, -25}, false}};
    GameObject* box = HitDistance::sceneBox.Get();
    Text* label = HitDistance::sceneText.Get();
    ASSERT_TRUE(box && label) << "the match has no carry label";
    EXPECT_EQ(box->name, "CarryBox");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.velocity.y);
        const Vec3 from = BattingRig::StrikerMark() + Vec3(0, 0.8f, -0.6f);
        GameObject* g = Instantiate("Ball", from);
        Ball* ball = g->GetComponent<Ball>();
        auto* rb = g->GetComponent<Rigidbody>();
        rb->SetIsKinematic(false);
        rb->SetUseGravity(true);
        rb->SetVelocity(c.velocity);
        ball->_bathitpos = from;
        ball->_balldata.hitbyBat = true;
        bool seen = false;
        for (int i = 0; i < 60 * 4 && !ball->_balldata.hitbyGround; ++i) {
            RunFor(1.0 / 60);
            if (box->activeInHierarchy()) {
                seen = true;
                EXPECT_EQ(label->text, std::to_string(static_cast<int>(HitDistance::distance)) + "m");
            }
        }
        ASSERT_TRUE(ball->_balldata.hitbyGround) << "the ball never came down";
        EXPECT_EQ(seen, c.shown);
        RunFor(0.2);
        EXPECT_FALSE(box->activeInHierarchy()) << "the label stayed up after the landing";
        if (c.shown) EXPECT_GT(HitDistance::distance, 20.0f);
        Destroy(g);
        RunFor(0.1);
    }
}

// The player's fielding choices name the field they set.
TEST_F(MatchPresentationTest, TheFieldSetIsNamedOverTheFieldingChoices) {
    FieldingManager* fielding = MatchSceneRig::Current().fielding.manager;
    ASSERT_NE(fielding, nullptr);
    Text* name = fielding->_fieldingNameText;
    ASSERT_NE(name, nullptr) << "the field set has no name on screen";
    EXPECT_EQ(name->transform().parent()->gameObject()->name, "FieldingBtns");
    ASSERT_GE(fielding->_fieldingPresets.size(), 2u);
    for (int i = static_cast<int>(fielding->_fieldingPresets.size()) - 1; i >= 0; --i) {
        fielding->SetFielding(i);
        EXPECT_EQ(name->text, fielding->_fieldingPresets[static_cast<size_t>(i)].PresetName);
        EXPECT_FALSE(name->text.empty()) << i;
    }
}

// A dance stage of the boundary show brings its three cheerleaders: the first on one routine,
// the other two together on another, all dancing, with the picture on them while the stage is
// shown and back on the match when it goes.
TEST_F(MatchPresentationTest, TheBoundaryShowsDanceStagesHaveCheerleadersDancingOnCamera) {
    ScoreCardManager* scoring = MatchSceneRig::Current().scoring.scoring.Get();
    ASSERT_EQ(scoring->_danceStage.size(), 2u);
    ASSERT_EQ(shown().cheerCams.size(), 2u);
    static const char* kRoutines[] = {"Dance", "Cheer", "Dance_Quick"};
    for (int show = 0; show < 6; ++show) {
        SCOPED_TRACE(show);
        const size_t s = static_cast<size_t>(show % 2);
        GameObject* stage = scoring->_danceStage[s].Get();
        VirtualCamera* before = LiveShot();
        stage->SetActive(true);
        RunFor(0.3);
        auto* girls = stage->GetComponent<cheergirls>();
        ASSERT_EQ(girls->_girls.size(), 3u);
        int moves[3];
        for (int k = 0; k < 3; ++k) {
            Animator* a = girls->_girls[static_cast<size_t>(k)].Get();
            moves[k] = a->GetInteger("move");
            ASSERT_GE(moves[k], 0);
            ASSERT_LE(moves[k], 2);
            EXPECT_TRUE(a->IsInState(kRoutines[moves[k]])) << "dancer " << k << " is in " << a->CurrentState();
        }
        EXPECT_EQ(moves[1], moves[2]) << "the two back dancers dance apart";
        EXPECT_EQ(LiveShot(), shown().cheerCams[s]->GetComponent<VirtualCamera>());
        stage->SetActive(false);
        RunFor(0.2);
        EXPECT_EQ(LiveShot(), before);
    }
}

// The boundary show's big screen: the match camera stops drawing and the picture is the
// stadium's own screen seen from the field, showing the scoreboard's canvas with the show's
// headline; when the show ends the match camera draws again and the screen goes back to its
// welcome.
TEST_F(MatchPresentationTest, TheBigScreenShowsTheScoreboardInTheStadiumWhileTheMatchCameraIsOff) {
    NullBackend backend;
    auto& rs = engine.System<RenderSystem>();
    rs.SetBackend(&backend);
    ScoreCardManager* scoring = MatchSceneRig::Current().scoring.scoring.Get();
    Camera* matchCamera = scoring->MainCamera ? scoring->MainCamera->GetComponent<Camera>() : nullptr;
    ASSERT_NE(matchCamera, nullptr);
    EXPECT_EQ(Camera::main(), matchCamera) << "the show switches the camera the match is drawn through";
    ScoreBoardManager* board = scoring->ScoreBoard[static_cast<size_t>(AppController::stadium)].Get();
    auto* feed = board->gameObject()->GetComponent<BigScreenFeed>();
    auto* surface = board->gameObject()->GetComponent<CanvasTexture>();
    ASSERT_TRUE(feed && surface && feed->camera && feed->idle);
    auto showsBoard = [&] {
        for (const DrawItem& item : backend.LastItems())
            if (item.material->mainTexture.get() == surface->texture().get()) return true;
        return false;
    };
    auto boardDrawn = [&] {
        for (const auto& d : backend.LastCanvasDraws())
            if (d.target == surface->texture().get() && d.batches > 0) return true;
        return false;
    };
    auto allViewsFrom = [&](const Camera* c) {
        bool any = false;
        for (const ViewDesc& v : backend.LastViews()) {
            if (v.cameraPosition != c->transform().position()) return false;
            any = true;
        }
        return any;
    };
    // Sixes until the show picks the big screen (two of its four draws do).
    for (int i = 0; i < 12 && !board->gameObject()->activeInHierarchy(); ++i) {
        HitDistance::distance = 91.4f;
        DeliveryEvents::OnHitEvent.Raise(Kind::Six, 91.4f);
        RunFor(2.1);
        if (!board->gameObject()->activeInHierarchy()) RunFor(6.0);
    }
    ASSERT_TRUE(board->gameObject()->activeInHierarchy());
    RunFor(0.2);
    Camera* screenCamera = feed->camera->GetComponent<Camera>();
    EXPECT_FALSE(matchCamera->enabled());
    EXPECT_TRUE(allViewsFrom(screenCamera));
    EXPECT_TRUE(showsBoard());
    EXPECT_TRUE(boardDrawn());
    EXPECT_FALSE(feed->idle->activeInHierarchy());
    EXPECT_EQ(board->_boundaryTxt->text, "SIX!  91 METRES");

    RunFor(5.5);
    EXPECT_FALSE(board->gameObject()->activeInHierarchy());
    EXPECT_TRUE(matchCamera->enabled());
    EXPECT_TRUE(allViewsFrom(matchCamera));
    EXPECT_FALSE(boardDrawn()) << "a hidden board is not drawn";
    EXPECT_TRUE(feed->idle->activeInHierarchy());
    rs.SetBackend(nullptr);
}

// The pre-match summary's two team sheets: each row the serial number, the role icon and the
// name, the captain marked.
TEST_F(MatchPresentationTest, ThePreMatchSummaryListsBothTeamSheets) {
    ASSERT_TRUE(flow->_StartMatchSummaryBox && flow->_StartMatchSummaryBox->activeInHierarchy());
    const struct {
        ShowSquad* sheet;
        int team;
    } sides[] = {{flow->squad1, AppController::T1}, {flow->squad2, AppController::T2}};
    for (const auto& side : sides) {
        SCOPED_TRACE(side.team);
        ASSERT_NE(side.sheet, nullptr);
        ASSERT_EQ(side.sheet->_srText.size(), 11u);
        Team* team = Teams::instance->TeamAt(side.team);
        EXPECT_EQ(side.sheet->_t, team);
        int captains = 0;
        for (size_t i = 0; i < 11; ++i) {
            const PlayerStats* p = team->_players[i];
            captains += p->isCaptain ? 1 : 0;
            EXPECT_TRUE(side.sheet->_playerNames[i]->gameObject()->activeInHierarchy()) << i;
            EXPECT_EQ(side.sheet->_srText[i]->text, std::to_string(i + 1));
            EXPECT_EQ(side.sheet->_playerNames[i]->text, p->_playerName + (p->isCaptain ? " (C)" : ""));
            EXPECT_EQ(side.sheet->_playerRole[i]->sprite, Teams::instance->RoleIcon(p->_playerRole));
        }
        EXPECT_EQ(captains, 1);
    }
}

}  // namespace
