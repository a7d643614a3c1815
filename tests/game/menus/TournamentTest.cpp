// A whole tournament through the menus, with the app killed between two matches.
#include "ModesFixture.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "game/data/Team.h"
#include "game/data/Teams.h"
#include <fmt/format.h>

#include "game/menus/HeadlessFixture.h"
#include "game/menus/TournamentFixtures.h"
#include "game/menus/TournamentManager.h"
#include "game/menus/TournamentTable.h"
#include "game/scoring/TournamentScores.h"
#include "game/menus/TournamentStore.h"

namespace {

// What the match flow writes at the end of a tournament match (without saving: the tournament
// panel saves when it is next shown).
std::function<void()> TournamentOutcome(const std::vector<bool>& wins) {
    return [wins] {
        auto& s = engine::KeyValueStore::Main();
        const int m = AppController::_tournamentmatchID;
        const bool won = m < static_cast<int>(wins.size()) && wins[m];
        const std::string r = "TournamentResult_" + std::to_string(m);
        if (m == 3) {
            s.SetInt("NextPlayId", 5);
            s.SetInt(r, won ? 1 : 0);
            if (!won) s.SetInt("semiPlayed", 1);
        } else if (m == 5) {
            s.SetInt("NextPlayId", 6);
            s.SetInt(r, won ? 1 : 0);
        } else {
            s.SetInt("NextPlayId", m + 1);
            s.SetInt(r, won ? 1 : 0);
        }
    };
}

std::string NameOf(int team) { return Teams::instance->_teams[team]->_teamName; }

} // namespace

class TournamentTest : public ModesTest {
protected:
    std::filesystem::path file = std::filesystem::path(::testing::TempDir()) /
                                 ("korvalen_tournament_" + std::to_string(::getpid()) + ".db");
    void TearDown() override {
        std::filesystem::remove(file);
        std::filesystem::remove(file.string() + "-wal");
        std::filesystem::remove(file.string() + "-shm");
    }
    void OpenTournament() {
        Tap("PlayBtn");
        Tap("TournamentBtn");
        Tap("WorldCupBtn");
    }
    std::string FixtureText(int m, const char* part) {
        return Find("Fixture" + std::to_string(m))->transform().Find(part)->gameObject()->GetComponent<engine::Text>()->text;
    }
    bool FixtureShows(int m, const char* part) {
        auto* t = Find("Fixture" + std::to_string(m))->transform().Find(part);
        return t && t->gameObject()->activeInHierarchy();
    }
    // A new run of the app on the same store file.
    void Reopen() {
        runner_.reset();
        engine_.reset();
        Reset();
        engine::KeyValueStore::SetMain(std::make_unique<engine::KeyValueStore>(file));
        engine_ = std::make_unique<engine::Engine>();
        runner_ = std::make_unique<engine::HeadlessRunner>(*engine_);
        engine_->System<engine::InputSystem>().SetScreenSize(1920, 1080);
    }
};

TEST_F(TournamentTest, FromTeamChoiceToTheFinalSurvivingAKillBetweenMatches) {
    const std::vector<bool> wins{true, false, true, true, false, true};
    std::filesystem::remove(file);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The first run of the app: choose team 3, confirm the squad, win the first group match,
        // look at the tournament again and get killed.
        engine::KeyValueStore::SetMain(std::make_unique<engine::KeyValueStore>(file));
        MatchStandIn::result = TournamentOutcome(wins);
        BootToMenu();
        OpenTournament();
        if (!Shown("TournamentTeamPicker")) ::_exit(10);
        Tap("PickNext");
        Tap("PickNext");
        Tap("PickNext");
        Tap("PickSelect");
        if (!Shown("TournamentSquadNextBtn") || Shown("SquadNextBtn")) ::_exit(11);
        Tap("TournamentSquadNextBtn");
        if (!Shown("GroupsPanel")) ::_exit(12);
        Tap("GroupMatchesBtn");
        Tap("PlayFixture0");
        if (!PlayedAndBack()) ::_exit(13);
        OpenTournament();
        if (!Shown("GroupsPanel")) ::_exit(14);
        ::raise(SIGKILL);
        ::_exit(15);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the first run ended on its own with code " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    Reopen();
    MatchStandIn::result = TournamentOutcome(wins);
    BootToMenu();
    EXPECT_EQ(store().GetInt("TournamentTeam", -1), 3);
    EXPECT_EQ(store().GetInt("NextPlayId", -1), 1);
    EXPECT_EQ(store().GetInt("TournamentResult_0", -1), 1);
    OpenTournament();
    ASSERT_TRUE(Shown("GroupsPanel")) << "the reopened tournament lost its team or squad";
    // The order: the chosen team, then every other team in registry order.
    const auto order = TournamentStore::Order();
    EXPECT_EQ(order[0], 3);
    EXPECT_EQ(order[1], 0);
    EXPECT_EQ(order[3], 2);
    EXPECT_EQ(order[4], 4);
    Tap("GroupMatchesBtn");
    for (int m = 0; m < 3; ++m) {
        EXPECT_EQ(FixtureText(m, "Name1"), NameOf(3));
        EXPECT_EQ(FixtureText(m, "Name2"), NameOf(m));
    }
    EXPECT_TRUE(FixtureShows(0, "Won"));
    EXPECT_FALSE(FixtureShows(0, "PlayFixture0"));
    EXPECT_TRUE(FixtureShows(1, "PlayFixture1")) << "the next match after the reopen is not the second";
    EXPECT_FALSE(FixtureShows(2, "PlayFixture2"));

    Tap("PlayFixture1");  // lost
    ASSERT_TRUE(PlayedAndBack());
    EXPECT_EQ(MatchStandIn::seen.T1, 3);
    EXPECT_EQ(MatchStandIn::seen.T2, 1);
    EXPECT_EQ(MatchStandIn::seen.overs, 5);
    EXPECT_EQ(MatchStandIn::seen.stadium, 1);
    EXPECT_EQ(MatchStandIn::seen.prize, 1000);
    OpenTournament();
    Tap("GroupMatchesBtn");
    EXPECT_TRUE(FixtureShows(1, "Lost"));
    Tap("PlayFixture2");  // won: two wins of three qualify
    ASSERT_TRUE(PlayedAndBack());
    OpenTournament();
    ASSERT_TRUE(Shown("PlayoffMatches"));
    EXPECT_FALSE(Shown("ResultsBox"));
    EXPECT_EQ(FixtureText(3, "Name2"), NameOf(5));  // position 5 of the order is team 5
    EXPECT_EQ(FixtureText(4, "Name1"), NameOf(0));
    EXPECT_EQ(FixtureText(4, "Name2"), NameOf(4));
    EXPECT_TRUE(FixtureShows(3, "PlayFixture3"));
    EXPECT_FALSE(FixtureShows(5, "PlayFixture5"));
    Tap("PlayFixture3");
    ASSERT_TRUE(PlayedAndBack());
    EXPECT_EQ(MatchStandIn::seen.stadium, 0);
    EXPECT_EQ(MatchStandIn::seen.prize, 2000);
    OpenTournament();
    // The other semi-final was played beside the player's: its winner is the other finalist.
    const int otherFinalist = TournamentFixtures::Winner(TournamentFixtures::kOtherSemiFinal);
    ASSERT_TRUE(otherFinalist == 0 || otherFinalist == 4) << otherFinalist;
    EXPECT_EQ(FixtureText(5, "Name2"), NameOf(otherFinalist));
    ASSERT_TRUE(FixtureShows(5, "PlayFixture5"));
    Tap("PlayFixture5");
    ASSERT_TRUE(PlayedAndBack());
    EXPECT_EQ(MatchStandIn::seen.T2, otherFinalist);
    EXPECT_EQ(MatchStandIn::seen.stadium, 2);
    EXPECT_EQ(MatchStandIn::seen.pitch, 1);
    EXPECT_EQ(MatchStandIn::seen.prize, 10000);
    EXPECT_EQ(MatchStandIn::seen.overs, 5);
    OpenTournament();
    EXPECT_TRUE(Shown("ResultsBox"));
    EXPECT_TRUE(Shown("ResultWon"));
    EXPECT_EQ(TextOf("ResultTeam"), NameOf(3));
    Tap("RestartTournamentBtn");
    EXPECT_EQ(store().GetInt("TournamentTeam", 0), -1);
    // Closing the tournament left the stack too, back to the list of cups (its stack entry ends
    // with a blank, the title shown on opening it does not).
    EXPECT_EQ(TextOf("TitleText"), "SelectTournament ");
}

struct GroupCase {
    const char* name;
    std::vector<int> results;  // "TournamentResult_" 0..2
    bool qualifies;
};

class TournamentGroups : public ModesTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(TournamentGroups, QualificationNeedsTwoGroupWins) {
    BootToMenu();
    store().SetInt("TournamentTeam", 2);
    store().SetInt("squadSaved", 1);
    store().SetInt("NextPlayId", 3);
    for (int m = 0; m < 3; ++m) store().SetInt("TournamentResult_" + std::to_string(m), GetParam().results[m]);
    Tap("PlayBtn");
    Tap("TournamentBtn");
    Tap("WorldCupBtn");
    EXPECT_EQ(Shown("PlayoffMatches"), GetParam().qualifies);
    EXPECT_EQ(Shown("ResultsBox"), !GetParam().qualifies);
    if (!GetParam().qualifies) {
        EXPECT_TRUE(Shown("ResultLost"));
        // The table that put the team out is a press away.
        Tap("ResultsTableBtn");
        EXPECT_TRUE(Shown("GroupsPanel"));
        EXPECT_FALSE(Shown("ResultsBox"));
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, TournamentGroups,
                         ::testing::Values(GroupCase{"TwoWinsOneLoss", {1, 0, 1}, true},
                                           GroupCase{"ThreeWins", {1, 1, 1}, true},
                                           GroupCase{"OneWin", {0, 1, 0}, false},
                                           GroupCase{"NoWins", {0, 0, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModesTest, TournamentMatchesPlayTheirOwnOversWhateverModeCameBefore) {
    BootToMenu();
    // A quick match of 20 overs first.
    Tap("PlayBtn");
    Tap("QuickPlayBtn");
    Tap("TeamNextBtn");
    Tap("SquadNextBtn");
    Tap("Overs3");
    EXPECT_EQ(AppController::overs, 20);
    Tap("OversNextBtn");
    Tap("StadiumNextBtn");
    ASSERT_TRUE(PlayedAndBack());
    EXPECT_EQ(MatchStandIn::seen.overs, 20);
    store().SetInt("TournamentTeam", 0);
    store().SetInt("squadSaved", 1);
    Tap("PlayBtn");
    Tap("TournamentBtn");
    Tap("WorldCupBtn");
    Tap("GroupMatchesBtn");
    Tap("PlayFixture0");
    ASSERT_TRUE(PlayedAndBack());
    EXPECT_EQ(MatchStandIn::seen.mode, AppController::kTournament);
    EXPECT_EQ(MatchStandIn::seen.overs, 5);
    EXPECT_EQ(MatchStandIn::seen.bet, 0);
}

TEST_F(ModesTest, BadStoredTournamentValuesFallBackInsteadOfIndexingPastTheTeams) {
    BootToMenu();
    store().SetInt("TournamentTeam", 42);
    Tap("PlayBtn");
    Tap("TournamentBtn");
    Tap("WorldCupBtn");
    EXPECT_TRUE(Shown("TournamentTeamPicker")) << "a team that does not exist was taken as chosen";
    EXPECT_TRUE(LogHas("stored team 42 does not exist"));
    store().SetInt("GroupsId4", 99);
    store().SetInt("T2_1", -7);
    EXPECT_EQ(TournamentStore::Order()[4], 0);
    EXPECT_EQ(TournamentStore::Side(2, 1), -1);
    store().SetInt("NextPlayId", 4);
    EXPECT_EQ(TournamentStore::NextPlayId(), 0);
}

TEST_F(ModesTest, SemiFinalWonBeforeThePanelWasShownStillShowsBothSemiFinalsSides) {
    BootToMenu();
    store().SetInt("TournamentTeam", 3);
    store().SetInt("squadSaved", 1);
    store().SetInt("NextPlayId", 5);
    for (int m : {0, 1, 3}) store().SetInt("TournamentResult_" + std::to_string(m), 1);
    store().SetInt("TournamentResult_2", 0);
    Tap("PlayBtn");
    Tap("TournamentBtn");
    Tap("WorldCupBtn");
    ASSERT_TRUE(Shown("PlayoffMatches"));
    auto name = [](int m, const char* part) {
        return engine::GameObject::Find("Fixture" + std::to_string(m))->transform().Find(part)->gameObject()->GetComponent<engine::Text>()->text;
    };
    EXPECT_EQ(name(3, "Name1"), NameOf(3));
    EXPECT_EQ(name(3, "Name2"), NameOf(5));
    EXPECT_EQ(name(5, "Name2"), NameOf(TournamentFixtures::Winner(TournamentFixtures::kOtherSemiFinal)));
    EXPECT_TRUE(Shown("PlayFixture5"));
}

// A group match is played once, in its turn: a press that reaches an old fixture's play control
// (a second tap, a stale panel) starts nothing, or the player could win the same match twice.
TEST_F(ModesTest, OnlyTheNextGroupMatchCanBePlayed) {
    struct Case {
        int next, id;
        bool plays;
    };
    const Case cases[] = {{1, 0, false}, {1, 1, true}, {1, 2, false}, {2, 1, false}, {3, 2, false}, {0, 0, true}};
    BootToMenu();
    store().SetInt("TournamentTeam", 0);
    store().SetInt("squadSaved", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE("next " + std::to_string(c.next) + ", pressed " + std::to_string(c.id));
        store().SetInt("NextPlayId", c.next);
        for (int m = 0; m < c.next && m < 3; ++m) store().SetInt("TournamentResult_" + std::to_string(m), 1);
        if (Shown("PlayBtn")) Tap("PlayBtn");  // back from a match: the main menu
        Tap("TournamentBtn");
        Tap("WorldCupBtn");
        ASSERT_TRUE(Shown("Tournament"));
        auto* tm = Find("Tournament")->GetComponent<TournamentManager>();
        ASSERT_NE(tm, nullptr);
        const int loads = MatchStandIn::seen.loads;
        tm->PlayGroupMatch(c.id);
        if (c.plays) {
            ASSERT_TRUE(PlayedAndBack());
            EXPECT_EQ(MatchStandIn::seen.tournamentMatch, c.id);
        } else {
            runner().RunFor(3);
            EXPECT_EQ(MatchStandIn::seen.loads, loads) << "an already played or later match was started";
            EXPECT_EQ(Scene(), 1);
            EXPECT_TRUE(LogHas("is not the next match"));
            tm->CloseTournament();
            Step(2);
        }
        EXPECT_EQ(store().GetInt("NextPlayId", -1), c.next) << "the stand-in writes no result";
    }
}

// A restarted tournament starts from nothing: the next one's play-offs are drawn from its own
// order, not left at the fixtures of the one before.
TEST_F(ModesTest, ARestartedTournamentDrawsItsOwnPlayOffs) {
    BootToMenu();
    auto finished = [&](int team) {
        store().SetInt("TournamentTeam", team);
        store().SetInt("squadSaved", 1);
        store().SetInt("NextPlayId", 6);
        for (int m : {0, 1, 2, 3, 5}) store().SetInt("TournamentResult_" + std::to_string(m), 1);
    };
    finished(3);
    Tap("PlayBtn");
    Tap("TournamentBtn");
    Tap("WorldCupBtn");
    ASSERT_TRUE(Shown("ResultsBox"));
    ASSERT_EQ(TournamentStore::Side(1, 3), 3);
    Tap("RestartTournamentBtn");
    EXPECT_EQ(TournamentStore::NextPlayId(), 0);
    EXPECT_EQ(TournamentStore::Team(), -1);

    // The next tournament, with team 1, reaches the play-offs.
    store().SetInt("TournamentTeam", 1);
    store().SetInt("squadSaved", 1);
    store().SetInt("NextPlayId", 3);
    for (int m : {0, 1}) store().SetInt("TournamentResult_" + std::to_string(m), 1);
    Tap("PlayBtn");
    Tap("TournamentBtn");
    Tap("WorldCupBtn");
    ASSERT_TRUE(Shown("PlayoffMatches"));
    EXPECT_EQ(TournamentStore::Side(1, 3), 1) << "the semi-final kept the last tournament's team";
    EXPECT_EQ(Find("Fixture3")->transform().Find("Name1")->gameObject()->GetComponent<engine::Text>()->text, NameOf(1));
    EXPECT_EQ(TournamentStore::Side(2, 3), TournamentStore::Order()[5]);
}

namespace {

// The match flow's end of a tournament match with its scores, then its continue action.
std::function<void()> PlayedWithScores(const std::vector<bool>& wins) {
    return [wins] {
        const int m = AppController::_tournamentmatchID;
        TournamentOutcome(wins)();
        const bool won = m < static_cast<int>(wins.size()) && wins[m];
        // The player bats first: 60 for 4 in five overs; the chase falls 10 short or passes it
        // with 6 balls to spare.
        TournamentScores::Record(m, {60, 4, 30}, won ? InningsScore{50, 7, 30} : InningsScore{61, 2, 24}, 1, 30);
        AppController::OpenTournament = true;
    };
}

std::string CellText(const std::string& name) {
    auto* g = engine::GameObject::Find(name);
    auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : std::string("<no text " + name + ">");
}
int Cell(const std::string& column, int row) { return std::stoi(CellText("Group" + column + std::to_string(row))); }

} // namespace

TEST_F(TournamentTest, AGroupStageFollowedOnItsTableWithTheOtherFixturesPlayedBesideIt) {
    const std::vector<bool> wins{true, false, true};
    MatchStandIn::result = PlayedWithScores(wins);
    BootToMenu();
    Tap("PlayBtn");
    Tap("TournamentBtn");
    Tap("WorldCupBtn");
    Tap("PickNext");  // team 1
    Tap("PickSelect");
    Tap("TournamentSquadNextBtn");
    ASSERT_TRUE(Shown("GroupsPanel"));
    for (int r = 0; r < 4; ++r) EXPECT_EQ(Cell("Played", r), 0);
    EXPECT_EQ(TextOf("GroupResult1"), "Round 1: " + NameOf(2) + " v " + NameOf(3));
    Tap("GroupMatchesBtn");
    const char* prizes[] = {"5 overs for a prize of 1,000 coins", "5 overs for a prize of 1,000 coins",
                            "5 overs for a prize of 1,000 coins"};
    for (int m = 0; m < 3; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(FixtureText(m, "Info"), prizes[m]) << "no overs or prize before the match";
        Tap("PlayFixture" + std::to_string(m));
        ASSERT_TRUE(PlayedAndBack());
        // CONTINUE lands on the fixtures (the play-offs after the last group match), with the
        // tournament on the menu's stack.
        EXPECT_EQ(TextOf("TitleText"), "WORLD CUP");
        const std::string result = wins[m] ? NameOf(1) + " beat " + NameOf(m == 0 ? 0 : m + 1) + " by 10 runs"
                                           : NameOf(m == 0 ? 0 : m + 1) + " beat " + NameOf(1) + " by 8 wickets";
        if (m < 2) {
            ASSERT_TRUE(Shown("GroupMatches")) << "the tournament's continue did not come back to the fixtures";
            EXPECT_EQ(FixtureText(m, "Info"), result);
            Tap("GroupsTableBtn");
        } else {
            ASSERT_TRUE(Shown("PlayoffMatches")) << "two wins of three did not lead to the play-offs";
            Tap("PlayoffsTableBtn");
        }
        ASSERT_TRUE(Shown("GroupsPanel"));
        EXPECT_EQ(TextOf(fmt::format("GroupResult{}", 2 * m)), fmt::format("Round {}: {}", m + 1, result));
        // Every team of the group has played once a round: the player's match and the other one.
        int won = 0, lost = 0;
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(Cell("Played", row), m + 1);
            EXPECT_EQ(Cell("Points", row), 2 * Cell("Won", row));
            won += Cell("Won", row), lost += Cell("Lost", row);
            if (row > 0) EXPECT_GE(Cell("Points", row - 1), Cell("Points", row)) << "the table is not in order";
        }
        EXPECT_EQ(won, 2 * (m + 1));
        EXPECT_EQ(lost, 2 * (m + 1));
        EXPECT_NE(TextOf(fmt::format("GroupResult{}", 2 * m + 1)).find(" beat "), std::string::npos)
            << "the computer's fixture of round " << m + 1 << " was not played";
        EXPECT_EQ(store().GetInt("TournamentWinner_" + std::to_string(10 + m), -1) >= 0, true);
        if (m < 2) Tap("GroupMatchesBtn");
    }
    // The player's own row: two wins and a loss, 4 points, and his net run rate from his scores
    // and the opponents' (180 for 90 balls faced; 50+61+50 for 30+24+30 balls bowled).
    int mine = -1;
    for (int row = 0; row < 4; ++row)
        if (TextOf("GroupName" + std::to_string(row)) == NameOf(1)) mine = row;
    ASSERT_GE(mine, 0);
    EXPECT_EQ(Cell("Won", mine), 2);
    EXPECT_EQ(Cell("Lost", mine), 1);
    EXPECT_EQ(TextOf("GroupRate" + std::to_string(mine)), TournamentTable::RateText(180 / 15.0 - 161 / 14.0));
    // The stored keys of the tournament are the ones it always had.
    EXPECT_EQ(store().GetInt("NextPlayId", -1), 3);
    for (int m = 0; m < 3; ++m) EXPECT_EQ(store().GetInt("TournamentResult_" + std::to_string(m), -1), wins[m] ? 1 : 0);
    // A new tournament forgets the computer's results.
    Find("Tournament")->GetComponent<TournamentManager>()->RestartTournament();
    EXPECT_FALSE(store().HasKey("TournamentWinner_10"));
    EXPECT_FALSE(store().HasKey("TournamentQuota_0"));
}

struct TableCase {
    const char* name;
    // Fixtures 0..2 (the player's, team at place 0 as side 1) and 10..12: winner side and both innings.
    struct Played {
        int fixture, winnerSide;
        InningsScore side1, side2;
    };
    std::vector<Played> played;
    std::vector<int> order;      // the teams' places, best first
    std::vector<std::string> rates;  // net run rates in that order
};

class TournamentTableCases : public ModesTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(TournamentTableCases, PointsThenNetRunRate) {
    BootToMenu();
    store().SetInt("TournamentTeam", 0);
    store().SetInt("squadSaved", 1);
    TournamentStore::DecideGroups();
    TournamentFixtures::DecideOtherGroupMatches();
    for (const auto& p : GetParam().played) {
        TournamentScores::Record(p.fixture, p.side1, p.side2, 1, 30);
        if (p.fixture < 3)
            store().SetInt("TournamentResult_" + std::to_string(p.fixture), p.winnerSide == 1 ? 1 : 0);
        else
            store().SetInt("TournamentWinner_" + std::to_string(p.fixture),
                           TournamentStore::Side(p.winnerSide, p.fixture));
    }
    const auto rows = TournamentTable::Standings();
    ASSERT_EQ(rows.size(), 4u);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].place, GetParam().order[i]);
        EXPECT_EQ(TournamentTable::RateText(rows[i].NetRunRate()), GetParam().rates[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TournamentTableCases,
    ::testing::Values(
        TableCase{"NothingPlayed", {}, {0, 1, 2, 3}, {"0.000", "0.000", "0.000", "0.000"}},
        // Place 0 beats place 1 chasing 30 off 18 balls; places 2 and 3 win by big margins.
        TableCase{"AChaseCountsTheBallsItTook",
                  {{0, 1, {31, 2, 18}, {30, 5, 30}}, {10, 1, {60, 3, 30}, {20, 9, 30}}},
                  {2, 0, 1, 3},
                  {"+8.000", "+4.333", "-4.333", "-8.000"}},
        // Bowled out in 15 balls: charged all 30 of them.
        TableCase{"ASideBowledOutIsChargedItsWholeQuota",
                  {{0, 2, {20, 10, 15}, {21, 0, 12}}},
                  {1, 2, 3, 0},
                  {"+6.500", "0.000", "0.000", "-6.500"}},
        // Level on points, split by net run rate.
        TableCase{"LevelOnPointsSplitByRate",
                  {{0, 1, {50, 2, 30}, {49, 6, 30}}, {10, 1, {80, 1, 30}, {20, 8, 30}}},
                  {2, 0, 1, 3},
                  {"+12.000", "+0.200", "-0.200", "-12.000"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeadlessFixture, EveryResultIsACricketResultAndTheStrongerSideWinsMoreOften) {
    int strongWins = 0;
    const int matches = 400;
    for (uint32_t seed = 1; seed <= matches; ++seed) {
        const auto o = HeadlessFixture::Play(90, 60, 5, seed);
        const InningsScore& first = o.battedFirst == 1 ? o.side1 : o.side2;
        const InningsScore& second = o.battedFirst == 1 ? o.side2 : o.side1;
        ASSERT_LE(first.balls, 30);
        ASSERT_LE(second.balls, 30);
        ASSERT_LE(first.wickets, 10);
        ASSERT_LE(second.wickets, 10);
        // The first innings ends only at its overs or its tenth wicket; the chase stops once won.
        ASSERT_TRUE(first.balls == 30 || first.wickets == 10) << seed;
        const bool chased = second.runs > first.runs;
        if (chased) ASSERT_LE(second.runs - first.runs, 6) << "the chase went on after it was won";
        else ASSERT_TRUE(second.balls == 30 || second.wickets == 10) << seed;
        ASSERT_EQ(o.winner, chased ? 3 - o.battedFirst : o.battedFirst) << seed;
        strongWins += o.winner == 1 ? 1 : 0;
        // Seeded: the same seed plays the same match.
        const auto again = HeadlessFixture::Play(90, 60, 5, seed);
        ASSERT_EQ(again.side1.runs, o.side1.runs);
        ASSERT_EQ(again.side2.balls, o.side2.balls);
    }
    EXPECT_GT(strongWins, matches * 6 / 10);
    EXPECT_LT(strongWins, matches * 95 / 100);
}
