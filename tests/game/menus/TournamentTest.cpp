// A whole tournament through the menus, with the app killed between two matches.
#include "ModesFixture.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "game/data/Team.h"
#include "game/data/Teams.h"
#include "game/menus/TournamentManager.h"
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
    EXPECT_EQ(TextOf("GroupName0"), NameOf(3));
    EXPECT_EQ(TextOf("GroupName1"), NameOf(0));
    EXPECT_EQ(TextOf("GroupName3"), NameOf(2));
    EXPECT_EQ(TextOf("GroupName4"), NameOf(4));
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
    EXPECT_EQ(FixtureText(5, "Name2"), NameOf(4));
    ASSERT_TRUE(FixtureShows(5, "PlayFixture5"));
    Tap("PlayFixture5");
    ASSERT_TRUE(PlayedAndBack());
    EXPECT_EQ(MatchStandIn::seen.T2, 4);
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
    EXPECT_EQ(TextOf("TitleText"), "Select Mode");  // closing the tournament left the stack too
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
    EXPECT_EQ(Shown("PlayoffMatches"), GetParam().qualifies);
    EXPECT_EQ(Shown("ResultsBox"), !GetParam().qualifies);
    if (!GetParam().qualifies) EXPECT_TRUE(Shown("ResultLost"));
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
    ASSERT_TRUE(Shown("PlayoffMatches"));
    auto name = [](int m, const char* part) {
        return engine::GameObject::Find("Fixture" + std::to_string(m))->transform().Find(part)->gameObject()->GetComponent<engine::Text>()->text;
    };
    EXPECT_EQ(name(3, "Name1"), NameOf(3));
    EXPECT_EQ(name(3, "Name2"), NameOf(5));
    EXPECT_EQ(name(5, "Name2"), NameOf(4));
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
    ASSERT_TRUE(Shown("PlayoffMatches"));
    EXPECT_EQ(TournamentStore::Side(1, 3), 1) << "the semi-final kept the last tournament's team";
    EXPECT_EQ(Find("Fixture3")->transform().Find("Name1")->gameObject()->GetComponent<engine::Text>()->text, NameOf(1));
    EXPECT_EQ(TournamentStore::Side(2, 3), TournamentStore::Order()[5]);
}
