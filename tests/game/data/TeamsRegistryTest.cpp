/*
 * Checks that the first team registry outlives a scene change, that a later one gives way to it,
 * and that the teams themselves are shared beyond one engine. The registry tests run on a fixture
 * that installs in-memory teams and registers two scenes, each building its own registry; a test
 * loads a scene, steps the runner, then reads Teams::instance. The remaining tests need no engine:
 * they cover the static match settings with their lookup tables, and the names and defaults of
 * player attributes.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/data/AppController.h"
#include "game/data/Teams.h"
#include "game/data/TeamsData.h"

namespace {

// Lives at file scope so the scene's builder can fill it and a test can later ask whether that
// component still exists.
engine::Ref<Teams> lateRegistry;

class TeamsRegistryTest : public ::testing::Test {
protected:
    TeamsRegistryTest() : runner(engine) {
        engine::Log::SetConsoleEnabled(false);
        TeamsData::SetShared(TeamsData::Fallback());
        engine::SceneManager::Register(40, {"A", [] { engine::GameObject::Create("Registry A")->AddComponent<Teams>(); }});
        engine::SceneManager::Register(41, {"B", [] { lateRegistry = engine::GameObject::Create("Registry B")->AddComponent<Teams>(); }});
    }
    // This body runs before the members are destroyed, so the scenes and shared teams are
    // withdrawn while the engine still exists.
    ~TeamsRegistryTest() override {
        engine::SceneManager::Unregister(40);
        engine::SceneManager::Unregister(41);
        TeamsData::ResetShared();
        engine::Log::SetConsoleEnabled(true);
    }
    engine::LogCapture log;
    // Must stay declared above the runner: members are built in declaration order, and the
    // runner's constructor takes this engine.
    engine::Engine engine;
    engine::HeadlessRunner runner;
};

} // namespace

TEST_F(TeamsRegistryTest, FirstRegistryServesEverySceneAndLaterOnesDestroyThemselves) {
    engine::SceneManager::LoadScene(40);
    runner.Step(2);
    ASSERT_TRUE(Teams::instance);
    // Kept as a raw address so the check after the second load can prove identity, not just equal
    // contents.
    Teams* first = Teams::instance.Get();
    EXPECT_EQ(first->gameObject()->name, "Registry A");
    ASSERT_EQ(first->_teams.size(), 2u);

    // A squad change made in one scene ...
    first->_teams[1]->_players[3]->_playerName = "Renamed";
    // Swaps slots 9 and 10, so slot 10 should afterwards hold the player whose id is 9.
    std::swap(first->_teams[1]->_players[9], first->_teams[1]->_players[10]);

    engine::SceneManager::LoadScene(41);
    runner.Step(2);
    // ... is seen by the next, through the same registry and the same objects.
    ASSERT_TRUE(Teams::instance);
    EXPECT_EQ(Teams::instance.Get(), first);
    EXPECT_EQ(Teams::instance->_teams[1]->_players[3]->_playerName, "Renamed");
    EXPECT_EQ(Teams::instance->_teams[1]->_players[10]->playerId, 9);
    EXPECT_FALSE(lateRegistry);  // the second scene's registry removed itself
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(TeamsRegistryTest, ANewEngineSeesTheSameInMemoryTeams) {
    engine::SceneManager::LoadScene(40);
    runner.Step(1);
    // This pointer is compared again under the second engine, where an equal copy of the team
    // would not pass.
    Team* team0 = Teams::instance->_teams[0];
    team0->_players[0]->_playerName = "Kept";
    {
        // The registry dies with its engine; the loaded data is the application's.
        engine::Engine other;
        engine::HeadlessRunner r(other);
        engine::GameObject::Create("Registry C")->AddComponent<Teams>();
        r.Step(1);
        ASSERT_TRUE(Teams::instance);
        EXPECT_EQ(Teams::instance->_teams[0], team0);
        EXPECT_EQ(Teams::instance->_teams[0]->_players[0]->_playerName, "Kept");
    }
}

TEST_F(TeamsRegistryTest, RoleIconsTintsAndRangeChecks) {
    engine::SceneManager::LoadScene(40);
    runner.Step(1);
    Teams& t = *Teams::instance;
    t._batIcon = "bat";
    t._ballIcon = "ball";
    t._wicketIcon = "wk";
    t._allrounderIcon = "ar";
    EXPECT_EQ(t.RoleIcon(PlayerStats::playerRole::Batsman), "bat");
    EXPECT_EQ(t.RoleIcon(PlayerStats::playerRole::Bowler), "ball");
    EXPECT_EQ(t.RoleIcon(PlayerStats::playerRole::WicketKeeper), "wk");
    EXPECT_EQ(t.RoleIcon(PlayerStats::playerRole::AllRounder), "ar");
    // Each colour's red value equals its position, so the value returned reveals which entry was
    // picked. Skin type 9 is outside the table and yields entry 4, the same as DarkBrown, not the
    // last entry, 5.
    t._bodycolor = {{0, 0, 0, 1}, {1, 0, 0, 1}, {2, 0, 0, 1}, {3, 0, 0, 1}, {4, 0, 0, 1}, {5, 0, 0, 1}};
    EXPECT_EQ(t.BodyColor(PlayerStats::SkinType::Brown).r, 3);
    EXPECT_EQ(t.BodyColor(PlayerStats::SkinType::DarkBrown).r, 4);
    EXPECT_EQ(t.BodyColor(static_cast<PlayerStats::SkinType>(9)).r, 4);
    EXPECT_EQ(t.TeamAt(5), nullptr);
    // Compares the whole error list, so the failed lookup must log exactly once and nothing
    // earlier in the test may log an error.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Teams: no team with index 5"});
}

TEST(AppControllerTest, DefaultsAndTables) {
    // Moves two settings off their defaults first (5 overs against 1, challenge against quick
    // play), so the reset has something to undo.
    AppController::overs = 5;
    AppController::mode = AppController::kChallenge;
    AppController::ResetToDefaults();
    EXPECT_EQ(AppController::T1, 0);
    EXPECT_EQ(AppController::T2, 1);
    EXPECT_EQ(AppController::mode, AppController::kQuickPlay);
    EXPECT_EQ(AppController::overs, 1);
    EXPECT_EQ(AppController::stadium, 0);
    EXPECT_EQ(AppController::pitch, 0);
    EXPECT_EQ(AppController::matchPrize, 0);
    EXPECT_EQ(AppController::_thisChallenge, challengeType::ScoreRuns);
    EXPECT_EQ(AppController::challengeTarget, 1);

    ASSERT_NE(FindGameMode(2), nullptr);
    EXPECT_EQ(FindGameMode(2)->name, "BEAT YOUR BEST");
    EXPECT_FALSE(FindGameMode(2)->toss);
    EXPECT_EQ(FindGameMode(5), nullptr);
    // The two tables have different limits: 5 finds no game mode but is a valid match, and 6 is
    // past the matches.
    ASSERT_NE(FindTournamentMatch(5), nullptr);
    EXPECT_EQ(FindTournamentMatch(5)->label, "GRAND FINAL");
    EXPECT_EQ(FindTournamentMatch(5)->prize, 10000);
    EXPECT_EQ(FindTournamentMatch(1)->pitch, -1);
    EXPECT_FALSE(FindTournamentMatch(4)->played);
    EXPECT_EQ(FindTournamentMatch(6), nullptr);
}

// Career statistics belong to the player's side only: in a challenge where the computer bats,
// its runs are not the player's.
TEST(AppControllerTest, PlayersTeamIsDecidedByT1Only) {
    AppController::ResetToDefaults();
    AppController::T1 = 3;
    AppController::T2 = 0;
    AppController::mode = AppController::kChallenge;
    EXPECT_TRUE(AppController::IsPlayersTeam(3));
    EXPECT_FALSE(AppController::IsPlayersTeam(0));
    // The settings are static and outlast the test, so they are put back for whatever runs next.
    AppController::ResetToDefaults();
}

TEST(PlayerStatsTest, EnumerationNamesAreTheShownTexts) {
    // Round trip: each number becomes a name and must parse back to the same value. The bounds
    // here and below are written out, so an enumerator added past them is not covered until they
    // are raised.
    for (int i = 0; i < 4; ++i) {
        auto v = static_cast<PlayerStats::playerRole>(i);
        EXPECT_EQ(ParsePlayerRole(ToString(v)), v);
    }
    for (int i = 0; i < 8; ++i) {
        auto v = static_cast<PlayerStats::BowlerType>(i);
        EXPECT_EQ(ParseBowlerType(ToString(v)), v);
    }
    EXPECT_EQ(ToString(PlayerStats::SkinType::DarkBrown), "DarkBrown");
    EXPECT_EQ(ToString(PlayerStats::BatsmanType::Right), "Right");
    // Parsing is case-sensitive: the lower-case form of a valid name finds no match.
    EXPECT_FALSE(ParseSkinType("darkbrown"));
    EXPECT_TRUE(IsLeftArm(PlayerStats::BowlerType::LLS));
    EXPECT_FALSE(IsLeftArm(PlayerStats::BowlerType::ROS));
    PlayerStats keeper;
    keeper._playerRole = PlayerStats::playerRole::WicketKeeper;
    // A bowling style is set on purpose, to show that the wicketkeeper role alone rules out
    // bowling.
    keeper._mBolwertype = PlayerStats::BowlerType::RF;
    EXPECT_FALSE(keeper.CanBowl());
    PlayerStats fresh;
    EXPECT_EQ(fresh._playerName, "player");
    EXPECT_EQ(fresh._age, 20);
    EXPECT_EQ(fresh.bowlingForce, 300);
    EXPECT_EQ(fresh._skinType, PlayerStats::SkinType::LightBrown);
}
