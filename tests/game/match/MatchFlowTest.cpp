/*
 * Drives a MatchManager built in code through the start, pause and end of a match, and checks the
 * outcome by opening the store file a second time instead of asking the running store. Each test
 * puts totals and wickets into the scorecards, picks a mode through AppController's static fields
 * and calls the flow directly; the payment, stake and scene callbacks only record what they are
 * given. AppController, MatchState, GameClock and the main store are shared by the whole process,
 * so the fixture resets them before every test. Tests that loop over cases reuse one flow, and
 * must clear whatever the previous case left behind. Two tests end a match in a child process and
 * kill it, to see what the file then holds.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyManager.h"
#include "game/figures/CharacterStats.h"
#include "game/scoring/GameClock.h"
#include "game/match/MatchManager.h"
#include "game/data/AppController.h"
#include "game/data/Team.h"
#include "game/data/Teams.h"
#include "game/scoring/BattingScorecard.h"
#include "game/scoring/BowlingScoreCard.h"
#include "game/scoring/ScoreCardManager.h"
#include "game/events/MatchState.h"
#include "tests/engine/store/StoreTestSupport.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A match flow over the real team registry with scorecards whose totals the test sets, a store
// in a file of its own, and the prize, stake and scene services recorded.
class MatchFlowTest : public ::testing::Test {
protected:
    // The shared state is reset and the new store installed before any component is created, so
    // that the components start from defaults and from this test's own file.
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        // A fixed seed makes random choices repeat from run to run.
        Random::Seed(3);
        // The process id keeps test processes running side by side out of each other's files.
        // Clearing the directory first matters because an id can be reused after an earlier run
        // left its files behind.
        dir = fs::temp_directory_path() / ("korvalen-flow-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        KeyValueStore::SetMain(std::make_unique<KeyValueStore>(dir / "store.db"));
        AppController::ResetToDefaults();
        MatchState::ResetStatics();
        GameClock::Reset();
        if (!Teams::instance) GameObject::Create("Teams")->AddComponent<Teams>();
        m = GameObject::Create("Flow")->AddComponent<MatchManager>();
        m->_battingScoreCard1 = GameObject::Create("Card1")->AddComponent<BattingScorecard>();
        m->_battingScoreCard2 = GameObject::Create("Card2")->AddComponent<BattingScorecard>();
        m->_scManager = GameObject::Create("Scoring")->AddComponent<ScoreCardManager>();
        m->MatchEndBox = GameObject::Create("EndBox");
        // Hidden from the start, because the tests take this box becoming active as the sign that
        // the match end has reached it.
        m->MatchEndBox->SetActive(false);
        m->_winScoreText = GameObject::Create("Margin")->AddComponent<Text>();
        m->_restartBtn = GameObject::Create("Restart");
        m->_HomeBtn = GameObject::Create("Home");
        m->_ContinueBtn = GameObject::Create("Continue");
        m->_NextBtn = GameObject::Create("Next");
        // Adds to the coins but makes no Save call of its own, so a test that finds the coins in
        // the file depends on the match end saving after it has paid.
        m->payPrize = [this](double p) {
            paid += int(p);
            KeyValueStore::Main().SetInt("Coins", KeyValueStore::Main().GetInt("Coins", 0) + int(p));
        };
        // A refusal leaves the coins untouched, and a balance equal to the stake is enough. With
        // 70 coins and a stake of 50 the first call leaves 20 and the second returns false.
        m->takeStake = [this](double s) {
            if (coins < s) return false;
            coins -= int(s);
            return true;
        };
        m->loadScene = [this](int i) { loaded.push_back(i); };
        // Short enough for the end box to be up within the 1.2 seconds the quick play test runs,
        // yet long enough for the box to be still hidden right after EndMatch.
        m->winnersShowSeconds = 1;
        runner.Step(1);  // the flow's own scene start
    }
    void TearDown() override {
        // The main store is given up before the directory that holds its file is deleted.
        KeyValueStore::SetMain(nullptr);
        fs::remove_all(dir);
        Log::SetConsoleEnabled(true);
    }

    // The flow at the end of a two-innings match: `first` set `firstTotal`, the chase made
    // `total` for `wickets`.
    void EndTwoInnings(bool playerBattedFirst, int firstTotal, int total, int wickets) {
        // T1 is the player's side and T2 the computer's. _team1 is whichever bats first, so the
        // two trade places while the scorecards keep the order of the innings: card 1 belongs to
        // _team1, card 2 to _team2.
        Team* player = Teams::instance->TeamAt(AppController::T1);
        Team* cpu = Teams::instance->TeamAt(AppController::T2);
        m->_team1 = playerBattedFirst ? player : cpu;
        m->_team2 = playerBattedFirst ? cpu : player;
        m->batFirst = playerBattedFirst;
        m->_battingScoreCard1->_tscore = firstTotal;
        // The target is one more than the first total: after 150 it is 151, so a chase that stops
        // on 150 is a tie and 151 wins. EndMatch comes last because it judges the values set here.
        m->_scManager->_targetScore = firstTotal + 1;
        m->_battingScoreCard2->_tscore = total;
        m->_battingScoreCard2->_wickets = wickets;
        m->EndMatch();
    }
    // What a fresh process would read back from the store file.
    int Stored(const char* key, int def = -1) { return KeyValueStore(dir / "store.db").GetInt(key, def); }

    LogCapture log;
    // Declared before the runner, which holds a reference to it. Members are destroyed in reverse
    // order, so the runner goes first.
    Engine engine;
    // One step is a thirtieth of a second of game time, so 30 steps make a second.
    HeadlessRunner runner{engine, 1.0 / 30};
    fs::path dir;
    // The component belongs to its GameObject; the fixture neither owns nor deletes it.
    MatchManager* m = nullptr;
    int paid = 0;
    int coins = 0;
    std::vector<int> loaded;
};

// DecideTwoInnings is static and works from its arguments alone, so this test needs no scene,
// store or fixture.
TEST(MatchResult, MarginsByRunsByWicketsATieAndAnAllOutChase) {
    Team a, b;
    struct Case {
        int firstTotal, total, wickets;
        Team* winner;
        const char* margin;
    };
    // A side that defends wins by the runs the chase fell short: 120 - 110 gives 10. A side that
    // chases wins by the wickets it has left of ten: 10 - 3 gives 7, and 10 - 9 gives "1 Wickets",
    // with the plural kept. Losing all ten wickets does not change how a runs margin is worked
    // out.
    const Case cases[] = {
        {120, 110, 7, &a, "10 Runs"},
        {120, 121, 3, &b, "7 Wickets"},
        {120, 120, 6, nullptr, "Match Tied"},
        {120, 100, 10, &a, "20 Runs"},
        {120, 126, 9, &b, "1 Wickets"},
    };
    for (const Case& c : cases) {
        // The function takes the target, not the first total, so the case's 120 goes in as 121.
        const auto r = MatchManager::DecideTwoInnings(c.total, c.wickets, c.firstTotal + 1, &a, &b);
        EXPECT_EQ(r.winner, c.winner) << c.margin;
        EXPECT_EQ(r.margin, c.margin);
        EXPECT_EQ(r.tie, c.winner == nullptr);
    }
}

// What the end of a match writes, by mode and outcome, as a fresh process reads it back.
TEST_F(MatchFlowTest, QuickPlayRecordsAndPrizeAreSavedBeforeTheEndBox) {
    struct Case {
        const char* label;
        bool playerFirst;
        int first, total, wickets;
        int won, lost, prize;
    };
    // A win pays the full 200 whether the player defends or chases, a tie pays half of it, 100,
    // and a defeat pays nothing. A tie counts neither as won nor as lost.
    const Case cases[] = {
        {"player defends", true, 150, 140, 8, 1, 0, 200},
        {"player chases down", false, 150, 151, 4, 1, 0, 200},
        {"player loses the chase", false, 150, 120, 10, 0, 1, 0},
        {"tie", true, 150, 150, 9, 0, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Saving after the delete empties the file as well, so a record written by the previous
        // case cannot pass for one of this case.
        KeyValueStore::Main().DeleteAll();
        KeyValueStore::Main().Save();
        paid = 0;
        AppController::mode = AppController::kQuickPlay;
        m->MatchPrize = 200;
        EndTwoInnings(c.playerFirst, c.first, c.total, c.wickets);
        EXPECT_EQ(Stored("mWon", 0), c.won);
        EXPECT_EQ(Stored("mLost", 0), c.lost);
        EXPECT_EQ(paid, c.prize);
        EXPECT_EQ(Stored("Coins", 0), c.prize);
        // No frame has run since EndMatch, so the stored values checked above were written before
        // the box could appear. Only the 1.2 seconds that follow bring it up.
        EXPECT_FALSE(m->MatchEndBox->activeSelf());
        runner.RunFor(1.2);
        EXPECT_TRUE(m->MatchEndBox->activeSelf());
        EXPECT_TRUE(m->_restartBtn->activeSelf());
        EXPECT_TRUE(m->_HomeBtn->activeSelf());
        // The next case begins by expecting the box to be down.
        m->MatchEndBox->SetActive(false);
    }
}

TEST_F(MatchFlowTest, TournamentProgressIsWrittenAndSavedAtEveryStage) {
    struct Case {
        int match;
        bool playerWins;
        int next, result, semiPlayed;
    };
    // The next match is normally this one plus one, but match 3 leads to 5, won or lost. Losing
    // match 3 is also the one case here that stores semiPlayed; elsewhere the expected -1 is the
    // default Stored returns for a missing key.
    const Case cases[] = {
        {0, true, 1, 1, -1}, {2, false, 3, 0, -1}, {3, false, 5, 0, 1}, {3, true, 5, 1, -1}, {5, true, 6, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.match);
        KeyValueStore::Main().DeleteAll();
        KeyValueStore::Main().Save();
        AppController::mode = AppController::kTournament;
        AppController::_tournamentmatchID = c.match;
        // The player sets 150, so the target is 151: a chase of 100 gives him the match by 50
        // runs, and 151 just takes it from him.
        EndTwoInnings(true, 150, c.playerWins ? 100 : 151, 5);
        EXPECT_EQ(Stored("NextPlayId"), c.next);
        EXPECT_EQ(Stored(("TournamentResult_" + std::to_string(c.match)).c_str()), c.result);
        EXPECT_EQ(Stored("semiPlayed"), c.semiPlayed);
        // Both innings for the groups table, the player's team as side 1, saved with the result.
        const std::string f = std::to_string(c.match);
        EXPECT_EQ(Stored(("TournamentRuns1_" + f).c_str()), 150);
        EXPECT_EQ(Stored(("TournamentRuns2_" + f).c_str()), c.playerWins ? 100 : 151);
        EXPECT_EQ(Stored(("TournamentWickets2_" + f).c_str()), 5);
        EXPECT_EQ(Stored(("TournamentBattedFirst_" + f).c_str()), 1);
        // The quota is kept in balls, six to an over, so five overs would be stored as 30.
        EXPECT_EQ(Stored(("TournamentQuota_" + f).c_str()), m->TotalOvers * 6);
        EXPECT_TRUE(m->_ContinueBtn->activeSelf());
        EXPECT_FALSE(m->_restartBtn->activeSelf());
        EXPECT_FALSE(m->_HomeBtn->activeSelf());
    }
}

TEST_F(MatchFlowTest, ATiedTournamentMatchGoesToTheSideThatBattedFirst) {
    AppController::mode = AppController::kTournament;
    AppController::_tournamentmatchID = 1;
    // The player bats second here, so the first scorecard holds the computer's innings. The stored
    // keys still number the sides with the player as 1, which is why the computer's 150 is read
    // from TournamentRuns2 and the side batting first is stored as 2.
    EndTwoInnings(false, 150, 150, 5);
    EXPECT_TRUE(m->result.tie);
    EXPECT_EQ(m->_winScoreText->text, "Match Tied");
    EXPECT_EQ(Stored("TournamentResult_1"), 0);  // the computer batted first
    EXPECT_EQ(Stored("TournamentBattedFirst_1"), 2);
    EXPECT_EQ(Stored("TournamentRuns2_1"), 150);  // the computer's innings, the first
    // Even though the tie gives the tournament match to one side, the win-loss record stays as it
    // was.
    EXPECT_EQ(Stored("mWon", 0) + Stored("mLost", 0), 0);
}

// Whoever batted first takes a tied tournament match, the player included, at every stage.
TEST_F(MatchFlowTest, ATiedTournamentMatchIsWonByThePlayerWhenHeBattedFirst) {
    struct Case {
        int match;
        bool playerBattedFirst;
        int result;
    };
    // The same tied total of 140 gives 1 when the player batted first and 0 when the computer did.
    // Both orders are tried at matches 0 and 5, so the rule holds at the first stage and at the
    // late one.
    const Case cases[] = {{0, true, 1}, {0, false, 0}, {3, true, 1}, {5, true, 1}, {5, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("match " + std::to_string(c.match) + (c.playerBattedFirst ? ", player first" : ", computer first"));
        KeyValueStore::Main().DeleteAll();
        KeyValueStore::Main().Save();
        AppController::mode = AppController::kTournament;
        AppController::_tournamentmatchID = c.match;
        EndTwoInnings(c.playerBattedFirst, 140, 140, 4);
        EXPECT_TRUE(m->result.tie);
        EXPECT_EQ(Stored(("TournamentResult_" + std::to_string(c.match)).c_str()), c.result);
        m->MatchEndBox->SetActive(false);
    }
}

TEST_F(MatchFlowTest, ChallengeGoalsAtTheirExactTargets) {
    struct Case {
        challengeType type;
        int target, runs, wickets, fours, sixes;
        bool playerBats, playerWins;
    };
    // Taking wickets and scoring runs succeed on the exact target, but restricting runs needs
    // fewer: with a target of 40, conceding 40 fails and 39 succeeds. Boundaries count fours and
    // sixes together, 3 + 2 = 5, while the sixes goal ignores fours, so 6 fours and 2 sixes miss a
    // target of 3.
    const Case cases[] = {
        {challengeType::TakeWickets, 3, 80, 3, 0, 0, false, true},
        {challengeType::TakeWickets, 3, 80, 2, 0, 0, false, false},
        {challengeType::RestrictRuns, 40, 40, 4, 0, 0, false, false},
        {challengeType::RestrictRuns, 40, 39, 4, 0, 0, false, true},
        {challengeType::ScoreRuns, 50, 50, 2, 0, 0, true, true},
        {challengeType::HitBoundaries, 5, 60, 2, 3, 2, true, true},
        {challengeType::HitSixes, 3, 60, 2, 6, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type) * 100 + c.target);
        AppController::mode = AppController::kChallenge;
        AppController::_thisChallenge = c.type;
        AppController::challengeTarget = c.target;
        // The counts of fours and sixes reach the flow through these store keys, whereas runs and
        // wickets come from the scorecard.
        KeyValueStore::Main().SetInt("thisInning4", c.fours);
        KeyValueStore::Main().SetInt("thisInning6", c.sixes);
        Team* player = Teams::instance->TeamAt(AppController::T1);
        Team* cpu = Teams::instance->TeamAt(AppController::T2);
        m->_team1 = c.playerBats ? player : cpu;
        m->_team2 = c.playerBats ? cpu : player;
        // A challenge is a single innings, so the first card is filled whoever bats. When the
        // player bowls, it holds the computer's runs and the wickets he took.
        m->_battingScoreCard1->_tscore = c.runs;
        m->_battingScoreCard1->_wickets = c.wickets;
        m->EndMatch();
        EXPECT_EQ(m->result.playerWon, c.playerWins);
        // Winning offers the next challenge and losing offers another try, never both.
        EXPECT_EQ(m->_NextBtn->activeSelf(), c.playerWins);
        EXPECT_EQ(m->_restartBtn->activeSelf(), !c.playerWins);
    }
    EXPECT_EQ(Stored("mWon", 0) + Stored("mLost", 0), 0);  // challenges keep no win-loss record
}

TEST_F(MatchFlowTest, AWonChallengeUnlocksTheNextOnlyWhenItWasTheFrontier) {
    struct Case {
        int challenge, storedBefore, after;
    };
    // The stored number becomes the won challenge plus one, unless it is already at least that:
    // winning 5 raises 3 to 6, winning 3 raises 3 to 4, and winning 2 leaves 3 alone. Replaying an
    // early challenge therefore takes no progress away.
    for (const Case& c : {Case{5, 3, 6}, Case{2, 3, 3}, Case{3, 3, 4}}) {
        KeyValueStore::Main().SetInt("challengesCompleted", c.storedBefore);
        KeyValueStore::Main().Save();
        AppController::mode = AppController::kChallenge;
        AppController::_thisChallenge = challengeType::ScoreRuns;
        AppController::challengeTarget = 10;
        AppController::challenge = c.challenge;
        m->_team1 = Teams::instance->TeamAt(AppController::T1);
        m->_team2 = Teams::instance->TeamAt(AppController::T2);
        m->_battingScoreCard1->_tscore = 20;
        m->EndMatch();
        EXPECT_EQ(Stored("challengesCompleted"), c.after) << c.challenge;
    }
}

TEST_F(MatchFlowTest, BeatYourBestAlwaysWinsAndKeepsTheBestTotal) {
    AppController::mode = AppController::kBeatYourBest;
    m->MatchPrize = 100;
    // The store is deliberately carried over from one round to the next, since the best is a
    // running maximum: 60, then 45 leaves it at 60, an equal 60 changes nothing, and 80 replaces
    // it. The 45 still counts as a win, so four prizes of 100 are paid.
    for (auto [score, best] : {std::pair{60, 60}, std::pair{45, 60}, std::pair{60, 60}, std::pair{80, 80}}) {
        KeyValueStore::Main().SetInt("BeatYourBestScore", score);
        m->_team1 = Teams::instance->TeamAt(AppController::T1);
        m->EndMatch();
        EXPECT_TRUE(m->result.playerWon);
        EXPECT_EQ(Stored("ScoreToBeat"), best);
    }
    EXPECT_EQ(paid, 400);
}

TEST_F(MatchFlowTest, ARestartTakesTheStakeAgainAndIsRefusedWithoutIt) {
    m->_messageText = GameObject::Create("Message")->AddComponent<Text>();
    AppController::betAmount = 50;
    coins = 70;
    // The first restart pays 50 of the 70 coins and loads scene 2. The second finds only 20, so
    // the coins and the list of loaded scenes must stay as they are, and the player gets a message
    // instead.
    m->Restart();
    EXPECT_EQ(coins, 20);
    EXPECT_EQ(loaded, std::vector<int>{2});
    m->Restart();
    EXPECT_EQ(coins, 20);
    EXPECT_EQ(loaded, std::vector<int>{2});
    EXPECT_EQ(m->_messageText->text, "Not enough coins");
}

TEST_F(MatchFlowTest, TheBoxesSayWhoPlaysAndWhatHappened) {
    auto text = [](const char* name) { return GameObject::Create(name)->AddComponent<Text>(); };
    m->_introTeam1Text = text("Team1");
    m->_introTeam2Text = text("Team2");
    m->_introOversText = text("Overs");
    m->_introFlag1 = GameObject::Create("Flag1")->AddComponent<Image>();
    m->_summaryScoreText = text("FirstInnings");
    m->_endScoresText = text("Scores");
    Team* player = Teams::instance->TeamAt(AppController::T1);
    Team* cpu = Teams::instance->TeamAt(AppController::T2);
    m->_team1 = player;
    m->_team2 = cpu;
    m->TotalOvers = 5;
    m->ShowLineUp();
    EXPECT_EQ(m->_introTeam1Text->text, player->_teamName);
    EXPECT_EQ(m->_introTeam2Text->text, cpu->_teamName);
    EXPECT_EQ(m->_introFlag1->sprite, player->_flag);
    EXPECT_EQ(m->_introOversText->text, "5 OVERS A SIDE");

    m->_battingScoreCard1->_tscore = 150;
    m->_battingScoreCard1->_wickets = 4;
    // The target is set one above the total so that the summary check can tell them apart: 150
    // must be shown, not 151.
    m->_scManager->_targetScore = 151;
    m->ShowSummary();
    EXPECT_EQ(m->_summaryScoreText->text, player->_teamName + "  150/4") << "the score the target comes from";

    // EndTwoInnings does not touch the wickets of the first card, so the 4 set above is still
    // there and appears in the final scores. The margin of 150 - 120 is shown with "Won by" in
    // front, unlike a tie, which is shown by its own words alone.
    EndTwoInnings(true, 150, 120, 7);
    EXPECT_EQ(m->_winScoreText->text, "Won by 30 Runs");
    EXPECT_EQ(m->_endScoresText->text, player->_teamName + "  150/4\n" + cpu->_teamName + "  120/7");
}

TEST_F(MatchFlowTest, BeatYourBestKeepsTheScoreToBeatInSight) {
    m->_beatYourBestGameScreen = GameObject::Create("BeatYourBestBox");
    m->_beatYourBestGameScreen->SetActive(false);
    m->_beatYourBestTargetText = GameObject::Create("ScoreToBeat")->AddComponent<Text>();
    AppController::mode = AppController::kBeatYourBest;
    AppController::overs = 5;
    // A stored best of 0 means there is nothing to beat yet, so the line invites the player to set
    // one rather than naming a score of 0.
    for (auto [best, line] : {std::pair{0, "SET YOUR BEST IN 5 OVERS"}, std::pair{87, "SCORE TO BEAT: 87 IN 5 OVERS"}}) {
        KeyValueStore::Main().SetInt("ScoreToBeat", best);
        // The fixture's first frame has already started the flow once. Stopping its routines
        // before calling Start by hand keeps two starts from running together.
        m->StopAllRoutines();
        m->Start();
        EXPECT_TRUE(m->_beatYourBestGameScreen->activeSelf());
        EXPECT_EQ(m->_beatYourBestTargetText->text, line);
    }
    m->StopAllRoutines();
}

TEST_F(MatchFlowTest, PauseAndResumeShareTheClockWithTheScorecard) {
    m->PauseGame();
    EXPECT_EQ(Time::timeScale, 0);
    // The clock is held by each owner separately, and time runs again only when the last one lets
    // go. The scorecard takes its hold while the pause is still on, so Resume gives up one hold of
    // two and the time scale stays at 0.
    GameClock::Hold(kScorecardClockOwner);
    m->Resume();
    EXPECT_EQ(Time::timeScale, 0) << "the scorecard still holds the clock";
    GameClock::Release(kScorecardClockOwner);
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(MatchFlowTest, TheStartOfPlayDependsOnTheMode) {
    struct Case {
        int mode;
        challengeType challenge;
        bool toss, batFirst;
    };
    // Quick play and the tournament open the toss. The other modes settle the order themselves:
    // the player bats when the goal is to score, and bowls first when it is to take wickets or
    // restrict runs.
    const Case cases[] = {
        {AppController::kQuickPlay, challengeType::ScoreRuns, true, true},
        {AppController::kTournament, challengeType::ScoreRuns, true, true},
        {AppController::kBeatYourBest, challengeType::ScoreRuns, false, true},
        {AppController::kChallenge, challengeType::HitSixes, false, true},
        {AppController::kChallenge, challengeType::TakeWickets, false, false},
        {AppController::kChallenge, challengeType::RestrictRuns, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 10 + int(c.challenge));
        AppController::mode = c.mode;
        AppController::_thisChallenge = c.challenge;
        m->_TossBox = GameObject::Create("TossBox");
        m->_TossBox->SetActive(false);
        // Starts from the opposite of the expected value, so the check passes only if StartMatch
        // really sets it.
        m->batFirst = !c.batFirst;
        m->StopAllRoutines();
        m->StartMatch();
        // The toss box is looked for after 2.1 seconds of play, which leaves time for a delayed
        // opening and also shows that it stays down in the modes without a toss.
        runner.RunFor(2.1);
        EXPECT_EQ(m->_TossBox->activeSelf(), c.toss);
        if (!c.toss) EXPECT_EQ(m->batFirst, c.batFirst);
        // Delayed calls and routines left by this case would otherwise go on into the next one and
        // act on its toss box.
        m->CancelInvoke();
        m->StopAllRoutines();
    }
}

// The whole match end in a child process killed the moment the end box shows: the parent then
// finds the coins, the record and the tournament result of that match in the file.
TEST_F(MatchFlowTest, AKillRightAfterTheEndBoxLosesNothing) {
    const fs::path file = dir / "store.db";
    int pipeFd[2];
    // The pipe lets the child tell the parent that the box is up, so the kill is timed by an event
    // and not by a guess at how long the match end takes.
    ASSERT_EQ(::pipe(pipeFd), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // After the fork the child has its own copy of the flow, working on the same store file. It
    // must leave through _exit or be killed: returning would run TearDown, which deletes the
    // directory the parent still has to read.
    if (child == 0) {
        ::close(pipeFd[0]);
        AppController::mode = AppController::kTournament;
        AppController::_tournamentmatchID = 2;
        m->MatchPrize = 300;
        EndTwoInnings(true, 160, 140, 10);
        // Gives up after 600 frames, 20 seconds of game time, so a box that never appears ends the
        // child with a code of its own instead of looping for good.
        for (int i = 0; i < 600 && !m->MatchEndBox->activeSelf(); ++i) runner.Step(1);
        if (!m->MatchEndBox->activeSelf()) ::_exit(2);
        const char ready = 'x';
        if (::write(pipeFd[1], &ready, 1) != 1) ::_exit(3);
        // Waits here to be killed, so no destructor or orderly shutdown gets a chance to save
        // anything later.
        for (;;) ::pause();
    }
    ::close(pipeFd[1]);
    char got = 0;
    // Blocks until the child reports. The parent has closed its own writing end, so if the child
    // exits early the read returns 0 and the test fails instead of hanging.
    ASSERT_EQ(::read(pipeFd[0], &got, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeFd[0]);
    // Confirms that the signal ended the child and that it did not exit on its own.
    EXPECT_TRUE(WIFSIGNALED(status));
    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetInt("Coins", 0), 300);
    EXPECT_EQ(reopened.GetInt("mWon", 0), 1);
    EXPECT_EQ(reopened.GetInt("NextPlayId", -1), 3);
    EXPECT_EQ(reopened.GetInt("TournamentResult_2", -1), 1);
}

// The match end with the real coin store, the process killed after each row that the match end's
// saves write: on restart the prize, the result and the records are all there or none of them.
TEST_F(MatchFlowTest, AKillAfterAnyRowOfTheMatchEndKeepsPrizeResultAndRecordsTogether) {
    // The coins reveal which outcome the file holds: 1000 means the win was not saved and 3000
    // that it was. Any other amount fails at once.
    constexpr int kStartCoins = 1000, kPrize = 2000;
    struct Case {
        const char* label;
        int mode;
        int match;  // tournament match, or challenge number
    };
    const Case cases[] = {
        {"tournament semi-final won", AppController::kTournament, AppController::kSemiFinal},
        {"tournament group match won", AppController::kTournament, 1},
        {"challenge won", AppController::kChallenge, 7},
        {"quick match won", AppController::kQuickPlay, 0},
    };
    // What a restarted game finds: every part of the win or none of it.
    auto agrees = [&](const Case& c, const fs::path& file, bool& paid) {
        // The coin balance decides which set of values the remaining keys must match, so prize and
        // records can pass only together. The answer is also handed back through `paid`.
        KeyValueStore s(file);
        const int coins = s.GetInt("Coins", -1);
        paid = coins == kStartCoins + kPrize;
        if (!paid && coins != kStartCoins) return ::testing::AssertionFailure() << "coins " << coins;
        auto expect = [&](const std::string& key, int ifPaid, int ifNot) {
            const int v = s.GetInt(key, -1);
            return v == (paid ? ifPaid : ifNot) ? ::testing::AssertionSuccess()
                                                : ::testing::AssertionFailure() << key << " is " << v << " with coins "
                                                                                << coins;
        };
        // A challenge has no win-loss or tournament rows, so its progress is the only thing
        // compared with the coins: 8 after winning challenge 7, or still 7 if nothing was saved.
        if (c.mode == AppController::kChallenge) return expect("challengesCompleted", c.match + 1, c.match);
        // The starting file has no mWon row, so before the win the key must be missing, which
        // reads as -1.
        if (auto r = expect("mWon", 1, -1); !r) return r;
        if (c.mode != AppController::kTournament) return ::testing::AssertionSuccess();
        const bool semi = c.match == AppController::kSemiFinal;
        // The starting file already names this match as the next to play, so an unsaved win must
        // leave that number in place. The semi-final moves on to 5, a group match to the one after
        // it.
        if (auto r = expect("NextPlayId", semi ? 5 : c.match + 1, c.match); !r) return r;
        return expect("TournamentResult_" + std::to_string(c.match), 1, -1);
    };
    // Plays the match end in this process on `file`; stops at written row `killAt` (counted over
    // every save) and returns the rows written when it is not stopped.
    auto run = [&](const Case& c, const fs::path& file, int killAt, const std::function<void()>& die) {
        {
            // The inner block closes this store before the main one opens the same file, so the
            // match begins from rows already saved.
            KeyValueStore start(file);
            start.SetInt("firstTimeUpdate", 1);
            start.SetInt("Coins", kStartCoins);
            if (c.mode == AppController::kChallenge) start.SetInt("challengesCompleted", c.match);
            if (c.mode == AppController::kTournament) start.SetInt("NextPlayId", c.match);
            EXPECT_TRUE(start.Save());
        }
        KeyValueStore::SetMain(std::make_unique<KeyValueStore>(file));
        // Created after the main store has been switched, so the coin manager begins on this run's
        // file.
        GameObject::Create("Coins")->AddComponent<CurrencyManager>();
        // Paid the way the match scene pays it.
        m->payPrize = [](double prize) {
            if (CurrencyManager* coins = CurrencyManager::instance.Get()) coins->PayMatchPrize(prize);
        };
        AppController::mode = c.mode;
        AppController::_tournamentmatchID = c.match;
        AppController::challenge = c.match;
        AppController::_thisChallenge = challengeType::ScoreRuns;
        AppController::challengeTarget = 10;
        m->MatchPrize = kPrize;
        m->_battingScoreCard1->_tscore = 20;
        int rows = 0;
        // Counts rows across all saves and ignores the number the hook is given. Counting starts
        // at 1, so a killAt of -1 never matches and the empty `die` of the probe run is never
        // called.
        KeyValueStore::Main().SetSaveProgressHook([&](int) {
            if (++rows == killAt) die();
        });
        EndTwoInnings(true, 150, 100, 10);
        // The hook refers to local variables of this call and must be removed before they go out
        // of scope.
        KeyValueStore::Main().SetSaveProgressHook(nullptr);
        return rows;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The loop variable refers to the array element itself, so subtracting the array's start
        // gives its index, 0 to 3, and with it a separate file name for each case.
        const std::string name = std::to_string(&c - cases);
        const fs::path probe = dir / ("probe" + name + ".db");
        // An undisturbed run in the parent first shows how many rows this match end writes, which
        // sets how many kill points to try. At least two are required, since with one row there
        // would be no moment between rows to test.
        const int rows = run(c, probe, -1, nullptr);
        bool paid = false;
        ASSERT_TRUE(agrees(c, probe, paid));
        ASSERT_TRUE(paid) << "the win pays when nothing stops it";
        ASSERT_GE(rows, 2);
        // Every kill point gets a new file and a new child, so no attempt starts from what an
        // earlier one left.
        for (int killAt = 1; killAt <= rows; ++killAt) {
            const fs::path file = dir / ("kill" + name + "-" + std::to_string(killAt) + ".db");
            storetest::ChildProcess child([&](const storetest::ChildProcess::Channel& channel) {
                run(c, file, killAt, [&] {
                    // Reports from inside the save hook and then blocks there, so the kill arrives
                    // with the save stopped at exactly this row.
                    channel.Send('K');
                    channel.Receive();  // blocks: the parent kills us here
                });
                // Reached only if the chosen row was never written; the parent then gets no 'K'
                // and the case fails.
                return 3;
            });
            ASSERT_EQ(child.Receive(), 'K') << "row " << killAt;
            child.Kill();
            const int status = child.Wait();
            ASSERT_TRUE(WIFSIGNALED(status)) << status;
            // Either outcome is accepted after a kill, the whole win or none of it; only a mixture
            // of the two fails.
            EXPECT_TRUE(agrees(c, file, paid)) << "killed after row " << killAt << " of " << rows;
        }
        // Removes this case's coin manager, then runs a frame, before the next case creates its
        // own.
        if (CurrencyManager* coins = CurrencyManager::instance.Get()) engine::Destroy(coins->gameObject());
        runner.Step(1);
    }
}

// The prompt to choose the next bowler is up only while the player's team bowls the innings in
// play: once that innings ends it goes, and it never shows while the player bats or at the end.
TEST_F(MatchFlowTest, TheBowlerChoicePromptLeavesWithItsInnings) {
    for (bool playerBowlsFirst : {true, false}) {
        SCOPED_TRACE(playerBowlsFirst ? "player bowls first" : "player bats first");
        MatchState::_inning = 1;
        BowlingScoreCard* cards[2];
        for (int i = 0; i < 2; ++i) {
            cards[i] = GameObject::Create("Bowling")->AddComponent<BowlingScoreCard>();
            cards[i]->id = i + 1;
            // True for the first card when the player bowls first and for the second card when he
            // bats first, so exactly one of the two cards is his in each round.
            const bool playerBowls = (i == 0) == playerBowlsFirst;
            cards[i]->_t = Teams::instance->TeamAt(playerBowls ? AppController::T1 : AppController::T2);
            cards[i]->_bowlerChoice = GameObject::Create("Prompt");
            cards[i]->_bowlerChoice->SetActive(false);
            cards[i]->RefreshBowlerChoice();
            EXPECT_FALSE(cards[i]->_bowlerChoice->activeSelf()) << "no prompt without the card to choose from";
            cards[i]->showing = true;  // the card is up, as at the end of an over
            cards[i]->RefreshBowlerChoice();
        }
        m->_bowlingScoreCard1 = cards[0];
        m->_bowlingScoreCard2 = cards[1];
        auto shown = [&](int i) { return cards[i]->_bowlerChoice->activeSelf(); };
        // Both cards are up and were refreshed, so two things keep a prompt down: the computer is
        // the one bowling, or the card belongs to an innings not yet in play.
        EXPECT_EQ(shown(0), playerBowlsFirst);
        EXPECT_FALSE(shown(1));
        // The first prompt must go as part of ending the innings, with no refresh from the test.
        // The second card is refreshed by hand afterwards, because its earlier refresh came while
        // the first innings was still on.
        m->EndInning();
        EXPECT_FALSE(shown(0)) << "the first innings' prompt outlives it";
        cards[1]->RefreshBowlerChoice();
        EXPECT_EQ(shown(1), !playerBowlsFirst);
        m->EndInning();
        EXPECT_FALSE(shown(0));
        EXPECT_FALSE(shown(1)) << "the prompt stays up at the end of the match";
        // Ending the innings twice may leave follow-up work queued, which must not run into the
        // second round.
        m->StopAllRoutines();
        m->CancelInvoke();
    }
}

// Each innings dresses everyone on the field in his side's kit: the fielders and the keeper take
// the fielding side's look, the batsmen the batting side's, and the sides swap for the chase.
TEST_F(MatchFlowTest, EachInningsDressesBothSidesInTheirKits) {
    Team* a = Teams::instance->TeamAt(AppController::T1);
    Team* b = Teams::instance->TeamAt(AppController::T2);
    // The checks below compare with each team's first player, so both teams need at least one.
    ASSERT_TRUE(a && b && !a->_players.empty() && !b->_players.empty());
    m->_team1 = a;
    m->_team2 = b;
    CharacterStats* batsman = GameObject::Create("Batsman")->AddComponent<CharacterStats>();
    CharacterStats* fielder = GameObject::Create("Fielder")->AddComponent<CharacterStats>();
    m->_BattingTeam = {batsman->gameObject()};
    // The second object has no CharacterStats, so StartInning also has to get past a fielder it
    // cannot dress.
    m->_BowlingTeam = {fielder->gameObject(), GameObject::Create("NoLook")};
    m->StartInning(1);
    EXPECT_EQ(batsman->_playerStats, a->_players[0]);
    EXPECT_EQ(fielder->_playerStats, b->_players[0]);
    // The object lists stay the same while the teams trade roles: the batsman now takes the look
    // of b, and the fielder that of a.
    m->StartInning(2);
    EXPECT_EQ(batsman->_playerStats, b->_players[0]);
    EXPECT_EQ(fielder->_playerStats, a->_players[0]);
    m->_BattingTeam.clear();
    m->_BowlingTeam.clear();
}

}  // namespace
