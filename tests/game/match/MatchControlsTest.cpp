// The pause, the controls of each innings and the field presets, in the match scene as the game
// builds it, the player's side left to its controls.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Network.h"
#include "engine/input/InputSystem.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/data/AppController.h"
#include "game/delivery/BowlingUiManager.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerStats.h"
#include "game/data/Team.h"
#include "game/fielding/FieldingManager.h"
#include "game/figures/CharacterStats.h"
#include "game/figures/fakeBatsman.h"
#include "game/scoring/BattingScorecard.h"
#include "game/scoring/BowlingScoreCard.h"
#include "game/match/ScorecardReview.h"
#include "game/match/MatchAutopilot.h"
#include "game/match/MatchManager.h"
#include "game/match/MatchScene.h"
#include "game/match/MatchSceneRig.h"
#include "game/scoring/GameClock.h"

using namespace engine;

namespace {

// Null counts as down, so the result of a GameObject::Find can be passed straight in. An object
// that is itself active under an inactive parent counts as down too.
bool Up(const GameObject* g) { return g && g->activeInHierarchy(); }

// Each test gets a freshly loaded match of one over with the autopilot pressing the flow's
// controls. A test that wants to press for itself turns the autopilot off once play has reached
// the point it needs.
class MatchPlay : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        // Seeded before the scene loads, so that random draws made while it is built repeat from
        // run to run.
        Random::Seed(7);
        Time::timeScale = 1;
        // A new in-memory store for each test: what one match saves is not there for the next.
        // TearDown takes it out again.
        KeyValueStore::SetMain(KeyValueStore::InMemory());
        Network::SetReachable(false);
        AppController::ResetToDefaults();
        AppController::mode = AppController::kQuickPlay;
        AppController::overs = 1;
        MatchSceneRig::Options o;
        o.autopilot = true;
        o.characters = false;
        // The order matters: the rig is installed, the scene registered, then loaded and stepped
        // one frame, and only then is the flow read from the rig.
        MatchSceneRig::Install(o);
        MatchScene::Options scene;
        scene.stadiumLooks = false;
        MatchScene::Register(scene);
        SceneManager::LoadScene(MatchScene::kBuildIndex);
        runner.Step(1);
        flow = MatchSceneRig::Current().flow;
        // A fatal failure here returns before the flow is used on the next line, and the test body
        // is skipped; TearDown still runs.
        ASSERT_NE(flow, nullptr);
        pilot = flow->gameObject()->GetComponent<MatchAutopilot>();
    }
    // The scene registration, the store, the time scale and the console switch are global and
    // outlive the fixture, so they are put back here. This runs before the members are destroyed,
    // while the engine still exists.
    void TearDown() override {
        SceneManager::Unregister(MatchScene::kBuildIndex);
        KeyValueStore::SetMain(nullptr);
        Time::timeScale = 1;
        Log::SetConsoleEnabled(true);
    }
    InputSystem& input() { return engine.System<InputSystem>(); }
    // A canvas group can be active and yet faded out, so being up is not enough: its alpha must be
    // past the half as well.
    bool Shown(CanvasGroup* g) { return g && Up(g->gameObject()) && g->alpha > 0.5f; }
    // Plays on, the autopilot answering the boxes, until an innings is being played.
    void UntilPlay() {
        // Waits for both: the flow would take a pause, and nobody holds the clock. A held clock
        // would spoil the time comparisons the tests make from here.
        ASSERT_TRUE(runner.RunUntil([&] { return flow->CanPause() && !GameClock::Held(); }, 600));
        if (pilot) pilot->SetEnabled(false);  // from here the test alone presses
    }
    void Tap(const GameObject* g) {
        // The press goes through the input system at the middle of the object's rectangle, so
        // anything lying over that point can take it, as on a real screen. The point is worked out
        // once, before the press, so the release lands there even if the press moves or hides the
        // object.
        const Vec2 c = RectTransform::Of(*const_cast<GameObject*>(g)).ScreenRect().center();
        input().InjectPointerDown(c.x, c.y);
        // Down and up fall in different frames, so that the press is seen held for one frame; two
        // more frames let its effect arrive. A tap therefore costs three frames.
        runner.Step(1);
        input().InjectPointerUp(c.x, c.y);
        runner.Step(2);
    }
    void Key(KeyCode k) {
        input().InjectKey(k, true);
        runner.Step(1);
        input().InjectKey(k, false);
        runner.Step(1);
    }

    // Members are destroyed in reverse order: the capture is declared first and so outlives the
    // engine, and the runner, which refers to the engine, has to come after it.
    LogCapture log;
    Engine engine;
    HeadlessRunner runner{engine};
    // Both point into the loaded scene, which owns them. The pilot may be null, so it is checked
    // before use.
    MatchManager* flow = nullptr;
    MatchAutopilot* pilot = nullptr;
};

// The action takes the base fixture because PauseWays is not declared yet at this point; the
// actions cast it back down.
struct Way {
    const char* name;
    std::function<void(MatchPlay&, MatchManager&)> pause;
};

}  // namespace

// The fixture's helpers are protected, and the pausing lambdas are not members. These using
// declarations make the helpers public for them.
class PauseWays : public MatchPlay, public ::testing::WithParamInterface<Way> {
public:
    using MatchPlay::input;
    using MatchPlay::Key;
    using MatchPlay::Tap;
    using MatchPlay::runner;
};

TEST_P(PauseWays, OpenThePauseBoxOverPlayAndResumeIt) {
    UntilPlay();
    ASSERT_TRUE(Up(flow->_pauseBtn)) << "the pause button shows during play";
    const double before = Time::time;
    GetParam().pause(*this, *flow);
    ASSERT_TRUE(flow->Paused());
    EXPECT_TRUE(Up(flow->_pauseBox));
    EXPECT_FALSE(Up(flow->_pauseBtn));
    for (const char* name : {"ResumeBtn", "PauseRestartBtn", "PauseHomeBtn"}) EXPECT_TRUE(Up(GameObject::Find(name))) << name;
    // Play stands still, and nothing of it can be pressed under the box.
    runner.RunFor(2);
    // The time was read before the pause was pressed, so the tolerance leaves room for the frames
    // the press itself takes. A clock still running would be about 2 s ahead by now.
    EXPECT_NEAR(Time::time, before, 0.1);
    auto* ui = engine.FindSystem<UiSystem>();
    ASSERT_NE(ui, nullptr);
    // Which of the two is on screen depends on the side the player has, so only one that is up
    // gets checked.
    for (GameObject* g : {GameObject::Find("BowlBtn"), GameObject::Find("ShotType1")})
        if (Up(g)) EXPECT_FALSE(ui->Reach(*g->GetComponent<Button>()).reachable()) << g->name;
    // Pausing again changes nothing; Escape (the back action) resumes.
    flow->PauseGame();
    // A single Escape must be enough after two pauses: the second one may not stack on the first.
    Key(KeyCode::Escape);
    EXPECT_FALSE(flow->Paused());
    EXPECT_FALSE(Up(flow->_pauseBox));
    EXPECT_TRUE(Up(flow->_pauseBtn));
    runner.RunFor(1);
    EXPECT_GT(Time::time, before + 0.5);
}

// The last argument makes each way's name part of the test's name, so a name may hold only
// letters, digits and underscores, and no two may be alike.
INSTANTIATE_TEST_SUITE_P(
    Match, PauseWays,
    ::testing::Values(Way{"TheButtonOnScreen", [](MatchPlay& t, MatchManager& f) { static_cast<PauseWays&>(t).Tap(f._pauseBtn); }},
                      Way{"EscapeOrThePhonesBack", [](MatchPlay& t, MatchManager&) { static_cast<PauseWays&>(t).Key(KeyCode::Escape); }},
                      Way{"LosingFocus",
                          [](MatchPlay& t, MatchManager&) {
                              auto& p = static_cast<PauseWays&>(t);
                              p.input().ReportFocus(false);
                              p.runner.Step(2);
                              // Focus is back before the test looks, so the checks that follow
                              // also show that regaining it does not resume play by itself.
                              p.input().ReportFocus(true);
                          }}),
    [](const ::testing::TestParamInfo<Way>& i) { return std::string(i.param.name); });

// The autopilot stays on throughout, since the match has to run through both innings to the end
// box.
TEST_F(MatchPlay, EachSidesControlsOnlyInItsOwnInningsAndNoPauseOutsidePlay) {
    // Before play: no controls, no score bar, no pause by key.
    runner.RunFor(1);
    EXPECT_FALSE(Shown(flow->_battingUI));
    EXPECT_FALSE(Shown(flow->_bowlingUI));
    EXPECT_FALSE(Shown(flow->_scoreUI));
    Key(KeyCode::Escape);
    EXPECT_FALSE(flow->Paused()) << "nothing to pause over the pre-match summary";
    int innings = 0;
    for (int inning : {1, 2}) {
        // The innings number is part of the wait; without it the second turn would be satisfied at
        // once by the first innings still in play.
        ASSERT_TRUE(runner.RunUntil([&] { return flow->_inning == inning && flow->CanPause() && !GameClock::Held(); }, 900));
        SCOPED_TRACE(inning);
        EXPECT_TRUE(Shown(flow->_scoreUI));
        // Two bools that differ mean exactly one set is shown; the next check says which one.
        EXPECT_NE(Shown(flow->_battingUI), Shown(flow->_bowlingUI)) << "one side's controls at a time";
        EXPECT_EQ(Shown(flow->_battingUI), MatchState::_1stTeamBat) << "the batting controls while the player bats";
        ++innings;
    }
    EXPECT_EQ(innings, 2);
    ASSERT_TRUE(runner.RunUntil([&] { return Up(flow->MatchEndBox); }, 900));
    EXPECT_FALSE(Shown(flow->_scoreUI)) << "the score bar leaves with play";
    EXPECT_FALSE(Up(flow->_pauseBtn));
    Key(KeyCode::Escape);
    EXPECT_FALSE(flow->Paused());
}

TEST_F(MatchPlay, TheFieldPresetButtonsSayWhichFieldTheySetAndSetIt) {
    // Play on to the player's bowling.
    ASSERT_TRUE(runner.RunUntil([&] { return flow->CanPause() && !GameClock::Held() && Shown(flow->_bowlingUI); }, 900));
    if (pilot) pilot->SetEnabled(false);
    BowlingUiManager* ui = BowlingUiManager::_bowlingUiManager.Get();
    FieldingManager* field = MatchSceneRig::Current().fielding.manager;
    ASSERT_TRUE(ui && field);
    ASSERT_TRUE(runner.RunUntil([&] { return Up(ui->_fieldingBtns.Get()); }, 30));
    // The index is the preset's number in both lists and in the button's object name: 2 is the
    // button Field2, labelled DEFENSIVE, and the field is then named Defensive.
    const char* names[] = {"ATTACKING", "BALANCED", "DEFENSIVE"};
    const char* shown[] = {"Attacking", "Balanced", "Defensive"};
    // Each press asks for a different preset from the one before, so a second or third press that
    // did nothing would leave the old number and fail.
    for (int i : {2, 0, 1}) {
        SCOPED_TRACE(i);
        ASSERT_EQ(ui->_fieldButtonLabels.size(), 3u);
        EXPECT_EQ(ui->_fieldButtonLabels[size_t(i)]->text, names[i]);
        Tap(GameObject::Find("Field" + std::to_string(i)));
        EXPECT_EQ(field->i, i) << "the press reaches the fielding side";
        EXPECT_EQ(ui->_fieldNameText->text, shown[i]) << "the field in use is named";
    }
}

// From the end box the player looks at both innings' cards, one at a time, and comes back to it;
// the cards' in-play controls stay out of reach and nothing of play comes back.
TEST_F(MatchPlay, TheEndBoxShowsBothInningsScorecardsAndComesBack) {
    ASSERT_TRUE(runner.RunUntil([&] { return Up(flow->MatchEndBox); }, 1800));
    runner.RunFor(1);
    if (pilot) pilot->SetEnabled(false);
    ASSERT_TRUE(Up(flow->_scorecardBtn));
    // Half the matches end with one of our other games over the end box: closed first.
    if (GameObject* promo = GameObject::Find("PromoPanel"); Up(promo)) {
        Tap(GameObject::Find("PromoCloseBtn"));
        ASSERT_FALSE(Up(promo));
    }
    Tap(flow->_scorecardBtn);
    ScorecardReview* review = flow->_scorecardReview;
    ASSERT_NE(review, nullptr);
    EXPECT_FALSE(Up(flow->MatchEndBox)) << "the cards take the end box's place";
    struct Page {
        GameObject* panel;
        const char* title;
        const char* inPlayButton;
    };
    // In the order the next button walks through them.
    const Page pages[] = {
        {flow->_battingScoreCard1->_panel.Get(), "FIRST INNINGS - BATTING", "CONTINUEBtn"},
        {flow->_bowlingScoreCard1->_panel.Get(), "FIRST INNINGS - BOWLING", "PLAYBtn"},
        {flow->_battingScoreCard2->_panel.Get(), "SECOND INNINGS - BATTING", "CONTINUEBtn"},
        {flow->_bowlingScoreCard2->_panel.Get(), "SECOND INNINGS - BOWLING", "PLAYBtn"},
    };
    // Copies of the text, taken before any card is opened, so the comparison at the end is with
    // the earlier state.
    const std::string totals[] = {flow->_battingScoreCard1->_totalScoreText->text,
                                  flow->_battingScoreCard2->_totalScoreText->text};
    const int bowlerBefore = flow->_bowlingScoreCard2->_BowlerID;
    for (size_t i = 0; i < std::size(pages); ++i) {
        SCOPED_TRACE(pages[i].title);
        for (const Page& other : pages) EXPECT_EQ(Up(other.panel), other.panel == pages[i].panel);
        EXPECT_EQ(GameObject::Find("ReviewTitle")->GetComponent<Text>()->text, pages[i].title);
        // Looked up under its own panel, because the two batting cards share one button name and
        // the two bowling cards another.
        EXPECT_EQ(Up(pages[i].panel->transform().Find(pages[i].inPlayButton)->gameObject()), false);
        // The ends have no way further: page 0 has only next, page 3 only previous, and the two
        // between have both.
        EXPECT_EQ(Up(review->previousBtn.Get()), i > 0);
        EXPECT_EQ(Up(review->nextBtn.Get()), i + 1 < std::size(pages));
        if (i == 3) {
            // A row of the bowling card picks nobody now.
            Tap(pages[i].panel->transform().Find("Rows")->children()[2]->gameObject());
            EXPECT_EQ(flow->_bowlingScoreCard2->_BowlerID, bowlerBefore);
        }
        // No press on the last page, so the loop leaves page 3 open and the previous button must
        // then lead to page 2.
        if (i + 1 < std::size(pages)) Tap(review->nextBtn.Get());
    }
    Tap(review->previousBtn.Get());
    EXPECT_TRUE(Up(pages[2].panel));
    // The figures the cards show are the match's: looking at them changed none.
    EXPECT_EQ(flow->_battingScoreCard1->_totalScoreText->text, totals[0]);
    EXPECT_EQ(flow->_battingScoreCard2->_totalScoreText->text, totals[1]);
    Tap(GameObject::Find("ReviewBackBtn"));
    EXPECT_TRUE(Up(flow->MatchEndBox));
    EXPECT_FALSE(review->Up());
    for (const Page& p : pages) EXPECT_FALSE(Up(p.panel));
    EXPECT_FALSE(Shown(flow->_battingUI));
    EXPECT_FALSE(Shown(flow->_bowlingUI));
    EXPECT_FALSE(Shown(flow->_scoreUI));
    // And again: the way there works a second time.
    Tap(flow->_scorecardBtn);
    // The cards were left on the third page, yet they open on the first again.
    EXPECT_TRUE(Up(pages[0].panel));
    EXPECT_TRUE(Up(pages[0].panel->transform().Find("CONTINUEBtn")->gameObject()) == false);
}

// The figure that walks off and on at a wicket wears the batsman the card names.
TEST(WalkOn, TheFigureIsDressedAsTheBatsmanGoingOutAndComingIn) {
    Log::SetConsoleEnabled(false);
    LogCapture log;
    {
        // The inner block ends the engine and runner before the console log is switched back on,
        // so what they log while closing stays quiet.
        Engine engine;
        HeadlessRunner runner(engine);
        Random::Seed(7);
        Time::timeScale = 1;
        KeyValueStore::SetMain(KeyValueStore::InMemory());
        Network::SetReachable(false);
        AppController::ResetToDefaults();
        AppController::mode = AppController::kQuickPlay;
        AppController::overs = 5;
        MatchSceneRig::Options o;
        o.computerBothSides = o.autopilot = true;
        o.characters = false;
        MatchSceneRig::Install(o);
        MatchScene::Options scene;
        scene.stadiumLooks = false;
        MatchScene::Register(scene);
        SceneManager::LoadScene(MatchScene::kBuildIndex);
        runner.Step(1);
        MatchManager* flow = MatchSceneRig::Current().flow;
        ASSERT_NE(flow, nullptr);
        fakeBatsman* walkOn = MatchSceneRig::Current().batting.walkOn.Get();
        ASSERT_NE(walkOn, nullptr);
        auto* dressed = walkOn->gameObject()->GetComponent<CharacterStats>();
        ASSERT_NE(dressed, nullptr);
        int looked = 0;
        for (int k = 0; k < 2; ++k) {
            // At each of the first two boxes: the outgoing man's, then the incoming man's.
            BattingScorecard* card = nullptr;
            ASSERT_TRUE(runner.RunUntil([&] {
                // A wicket may fall in either innings, so both cards are watched. The pointer
                // starts at null on each turn and remembers the card whose box came up.
                for (BattingScorecard* c : {flow->_battingScoreCard1, flow->_battingScoreCard2})
                    if (c && Up(c->_battingStatsBox.Get())) card = c;
                return card != nullptr;
            }, 4000)) << "no wicket fell";
            Team* team = card->_t;
            ASSERT_NE(team, nullptr);
            const std::string named = card->_bstPlayerNameText->text;
            ASSERT_NE(dressed->_playerStats, nullptr);
            // The card's text may hold more than the name, so it only has to contain the name of
            // the player the figure wears.
            EXPECT_NE(named.find(dressed->_playerStats->_playerName), std::string::npos)
                << "the card names " << named << ", the figure wears " << dressed->_playerStats->_playerName;
            ++looked;
            // Waits for this box to close; otherwise the next turn would find the same box still
            // up and check the same man twice.
            ASSERT_TRUE(runner.RunUntil([&] { return !Up(card->_battingStatsBox.Get()); }, 60));
        }
        EXPECT_EQ(looked, 2);
        SceneManager::Unregister(MatchScene::kBuildIndex);
        KeyValueStore::SetMain(nullptr);
    }
    Log::SetConsoleEnabled(true);
}
