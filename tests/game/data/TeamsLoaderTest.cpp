/*
 * Checks what TeamsData::Load makes of a teams file: a clean read, a repaired value, a skipped
 * team, or the built-in pair when nothing usable is left. ValidTeams builds a correct JSON tree, a
 * case breaks or edits one spot, and the fixture writes it to a temporary folder and captures the
 * log. The tests then compare the teams that remain and the error lines. Values just past a limit
 * and exactly at it are tested in separate tables, so a limit changed in the loader has to be
 * changed in both.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/data/TeamsData.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// A small valid teams file: `teams` teams of 12 players (the eleven plus one substitute).
json ValidTeams(int teams) {
    // The position is the playerId. The eleven takes 0 to 10, so it has six players who can bowl
    // (4, 5 and 7 to 10) and one wicketkeeper; 11 is the substitute, a batsman. Cases below depend
    // on this layout.
    const char* roles[12] = {"Batsman", "Batsman", "Batsman", "Batsman", "AllRounder", "AllRounder",
                             "WicketKeeper", "Bowler", "Bowler", "Bowler", "Bowler", "Batsman"};
    // Five tints are the number the loader asks for; a case that erases one gets an error.
    json root = {{"_batIcon", "icon_bat"}, {"_ballIcon", "icon_ball"}, {"_wicketIcon", "icon_wk"},
                 {"_allrounderIcon", "icon_ar"},
                 {"_bodycolor", json::array({{1, 1, 1, 1}, {0.9, 0.8, 0.7, 1}, {0.8, 0.6, 0.5, 1}, {0.6, 0.4, 0.3, 1},
                                             {0.4, 0.3, 0.2, 1}})}};
    json list = json::array();
    for (int t = 0; t < teams; ++t) {
        json pool = json::array();
        // Each playerId equals its squad index and each TeamID its team index, and only player 0
        // is captain, because the loader reports any departure from these.
        for (int p = 0; p < 12; ++p)
            pool.push_back({{"_playerName", "P" + std::to_string(t) + "_" + std::to_string(p)}, {"TeamID", t},
                            {"playerId", p}, {"_age", 25}, {"_playerRole", roles[p]}, {"_skinType", "Brown"},
                            {"hairNum", 1}, {"_batsmantype", "Left"}, {"isCaptain", p == 0}, {"_mBolwertype", "LOS"},
                            {"bowlingForce", 280}, {"LeftSwing", 20.5}, {"RightSwing", 10}});
        // The eleven is a list of playerIds that point into the squad written at the end of this
        // object. Id 11 is left out, so a case can put it into a slot without making a duplicate.
        // No `_logo` is written, which leaves one optional texture to test as absent.
        list.push_back({{"_players", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, {"_teamName", "Team " + std::to_string(t)},
                        {"_teamshortName", "T" + std::to_string(t)}, {"TeamID", t}, {"_flag", "flag_t"},
                        {"_Strength", 80}, {"_teamColor", {0.1, 0.2, 0.3, 1}},
                        {"CompleteTeamSquad", {{"_players", pool}}}});
    }
    root["_teams"] = list;
    return root;
}

// Gives each test its own folder and a log capture. The capture is a member, so it exists before
// the constructor body runs and is still there while the destructor cleans up.
class TeamsLoaderTest : public ::testing::Test {
protected:
    TeamsLoaderTest() {
        engine::Log::SetConsoleEnabled(false);
        dir = fs::temp_directory_path() / ("korvalen_teams_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // For a parameterised test the name has a slash between test and case, so the path gains a
        // level and needs create_directories, not create_directory.
        fs::create_directories(dir);
    }
    ~TeamsLoaderTest() override {
        fs::remove_all(dir);
        engine::Log::SetConsoleEnabled(true);
    }
    // Writes the text and returns its path. The stream is a temporary and closes at once, so the
    // file is complete when Load opens it. A second call in the same test replaces the first file.
    fs::path Write(const std::string& text) {
        fs::path p = dir / "teams.json";
        std::ofstream(p) << text;
        return p;
    }
    engine::LogCapture log;
    fs::path dir;
};

} // namespace

TEST_F(TeamsLoaderTest, ValidFileLoadsEveryFieldWithoutErrors) {
    auto data = TeamsData::Load(Write(ValidTeams(2).dump()));
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    ASSERT_EQ(data->_teams.size(), 2u);
    EXPECT_FALSE(data->fallback);
    // Team 1 is examined, not team 0, so an id left at zero would show up.
    const Team& t = *data->_teams[1];
    EXPECT_EQ(t.TeamID, 1);
    EXPECT_EQ(t._teamName, "Team 1");
    EXPECT_EQ(t._flag, "flag_t");
    EXPECT_EQ(t._logo, "");  // optional texture: none
    EXPECT_FLOAT_EQ(t._teamColor.g, 0.2f);
    ASSERT_EQ(t._players.size(), 11u);
    ASSERT_EQ(data->_squads[1]->_players.size(), 12u);
    // The eleven refers to the very objects of the squad.
    EXPECT_EQ(t._players[4], data->_squads[1]->_players[4]);
    // Player 4 is one of the two all-rounders, so the role read here differs from that of the
    // batsmen before him.
    const PlayerStats& p = *t._players[4];
    EXPECT_EQ(p._playerRole, PlayerStats::playerRole::AllRounder);
    EXPECT_EQ(p._skinType, PlayerStats::SkinType::Brown);
    EXPECT_EQ(p._batsmantype, PlayerStats::BatsmanType::Left);
    EXPECT_EQ(p._mBolwertype, PlayerStats::BowlerType::LOS);
    EXPECT_FLOAT_EQ(p.LeftSwing, 20.5f);
    EXPECT_EQ(data->_ballIcon, "icon_ball");
    EXPECT_EQ(data->_bodycolor.size(), 5u);
}

// One fault in an otherwise valid file of three teams. `teamsLeft` tells the two outcomes apart: 2
// means the broken team is dropped, 3 means the value is repaired and the team stays. Both must
// leave an error line.
struct BrokenCase {
    const char* name;
    std::function<void(json&)> breakIt;
    size_t teamsLeft;
    const char* errorPart;  // every case must name the file, the team and the field
};

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class TeamsLoaderBroken : public TeamsLoaderTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(TeamsLoaderBroken, RejectsTheTeamWithAnErrorNamingFileTeamAndField) {
    // With three teams a dropped one still leaves two, so the built-in pair must not step in; the
    // check on `fallback` tells these two real teams from that pair.
    json root = ValidTeams(3);
    GetParam().breakIt(root);
    fs::path file = Write(root.dump());
    auto data = TeamsData::Load(file);
    EXPECT_EQ(data->_teams.size(), GetParam().teamsLeft);
    EXPECT_FALSE(data->fallback);
    // Survivors are renumbered so the index rule holds for everyone.
    for (size_t i = 0; i < data->_teams.size(); ++i) {
        // When team 1 is dropped, the old team 2 moves to index 1, and its TeamID and that of its
        // players must change from 2 to 1.
        EXPECT_EQ(data->_teams[i]->TeamID, static_cast<int>(i));
        for (PlayerStats* p : data->_teams[i]->_players) EXPECT_EQ(p->TeamID, static_cast<int>(i));
    }
    // Looks for one line with both the path and the expected part; further lines are allowed.
    bool found = false;
    for (const auto& e : log.Errors())
        if (e.find(file.string()) != std::string::npos && e.find(GetParam().errorPart) != std::string::npos) found = true;
    EXPECT_TRUE(found) << "no error containing '" << GetParam().errorPart << "'; got "
                       << (log.Errors().empty() ? "nothing" : log.Errors().front());
}

// Faults that make a team unusable, such as a short eleven, a duplicate id or an unknown enum
// name, cost the whole team. A second captain, a bad hair number or a missing tint is repaired. In
// the duplicate case slot 5 is set to 0, which slot 0 already holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, TeamsLoaderBroken,
    ::testing::Values(
        BrokenCase{"ShortEleven", [](json& r) { r["_teams"][1]["_players"].erase(10); }, 2,
                   "team 1 (\"Team 1\"): `_players`: has 10 players, needs 11; team skipped"},
        BrokenCase{"TeamIdNotIndex", [](json& r) { r["_teams"][2]["TeamID"] = 7; }, 2,
                   "team 2 (\"Team 2\"): `TeamID`: 7 is not its index 2"},
        BrokenCase{"NoBowler",
                   [](json& r) {
                       // These six are the players of the eleven with a bowling role; with all of
                       // them made batsmen, nobody is left to bowl.
                       for (int p : {4, 5, 7, 8, 9, 10})
                           r["_teams"][0]["CompleteTeamSquad"]["_players"][p]["_playerRole"] = "Batsman";
                   },
                   2, "team 0 (\"Team 0\"): `_players`: no Bowler or AllRounder in the eleven"},
        BrokenCase{"UnknownEnum",
                   [](json& r) { r["_teams"][1]["CompleteTeamSquad"]["_players"][3]["_mBolwertype"] = "Leggie"; }, 2,
                   "team 1 (\"Team 1\"): player 3 `_mBolwertype`: unknown value \"Leggie\""},
        BrokenCase{"PlayerIdOutOfRange", [](json& r) { r["_teams"][0]["_players"][5] = 40; }, 2,
                   "team 0 (\"Team 0\"): `_players`[5]: playerId 40 out of range 0..11"},
        BrokenCase{"DuplicatePlayerId", [](json& r) { r["_teams"][0]["_players"][5] = 0; }, 2,
                   "`_players`[5]: playerId 0 appears twice"},
        BrokenCase{"SquadIndexMismatch",
                   [](json& r) { r["_teams"][2]["CompleteTeamSquad"]["_players"][6]["playerId"] = 9; }, 2,
                   "team 2 (\"Team 2\"): player 6 `playerId`: 9 is not its squad index"},
        BrokenCase{"WrongType", [](json& r) { r["_teams"][1]["_Strength"] = "high"; }, 2,
                   "team 1 (\"Team 1\"): `_Strength`: not an integer"},
        BrokenCase{"TwoCaptainsRepaired",
                   [](json& r) { r["_teams"][1]["CompleteTeamSquad"]["_players"][5]["isCaptain"] = true; }, 3,
                   "team 1 (\"Team 1\"): `_players`: 2 captains in the eleven; slot 0 is made captain"},
        BrokenCase{"HairOutOfRangeRepaired",
                   [](json& r) { r["_teams"][0]["CompleteTeamSquad"]["_players"][2]["hairNum"] = 9; }, 3,
                   "player 2 `hairNum`: 9 out of range -1..5, showing no hair"},
        BrokenCase{"TooFewTintsPadded", [](json& r) { r["_bodycolor"].erase(4); }, 3,
                   "`_bodycolor`: has 4 colours, needs 5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TeamsLoaderTest, RepairsAreVisibleInTheData) {
    json root = ValidTeams(1);
    // Player 5 becomes a second captain beside player 0.
    root["_teams"][0]["CompleteTeamSquad"]["_players"][5]["isCaptain"] = true;
    root["_teams"][0]["CompleteTeamSquad"]["_players"][2]["hairNum"] = 9;
    auto data = TeamsData::Load(Write(root.dump()));
    int captains = 0;
    // Adds up over the whole squad of 12, not just the eleven, so the extra flag must be cleared
    // in the player object itself.
    for (PlayerStats* p : data->_squads[0]->_players) captains += p->isCaptain;
    EXPECT_EQ(captains, 1);
    EXPECT_TRUE(data->_teams[0]->_players[0]->isCaptain);
    // The repaired value is -1, which means no hair, and not the nearest allowed number 5.
    EXPECT_EQ(data->_teams[0]->_players[2]->hairNum, -1);
}

TEST_F(TeamsLoaderTest, SkippedTeamMovesLaterTeamsDown) {
    json root = ValidTeams(3);
    // Ten ids remain, so team 0 is dropped and the old teams 1 and 2 take the indices 0 and 1.
    root["_teams"][0]["_players"].erase(0);
    auto data = TeamsData::Load(Write(root.dump()));
    ASSERT_EQ(data->_teams.size(), 2u);
    EXPECT_EQ(data->_teams[0]->_teamName, "Team 1");
    EXPECT_EQ(data->_teams[0]->TeamID, 0);
}

TEST_F(TeamsLoaderTest, MoreThanTenTeamsKeepsTheFirstTen) {
    auto data = TeamsData::Load(Write(ValidTeams(12).dump()));
    EXPECT_EQ(data->_teams.size(), 10u);
    // Two teams are too many, yet a single line covers both. The assert also guards the access to
    // element 0 below.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("more than 10 teams"), std::string::npos);
}

// One input from which no team can be used. `errorPart` must follow directly after the file path
// and a colon.
struct FallbackCase {
    const char* name;
    std::string text;  // empty: no file at all
    const char* errorPart;
};

class TeamsLoaderFallback : public TeamsLoaderTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(TeamsLoaderFallback, NothingValidGivesTheBuiltInPairWithAnError) {
    // Empty text stands for a missing file: the path is passed on without anything being written
    // there.
    fs::path file = GetParam().text.empty() ? dir / "missing.json" : Write(GetParam().text);
    auto data = TeamsData::Load(file);
    EXPECT_TRUE(data->fallback);
    ASSERT_EQ(data->_teams.size(), 2u);
    for (int t = 0; t < 2; ++t) {
        const Team& team = *data->_teams[t];
        EXPECT_EQ(team.TeamID, t);
        ASSERT_EQ(team._players.size(), 11u);
        int bowlers = 0;
        // CanBowl counts as 1 or 0, so this gives the number of players in the eleven who can
        // bowl.
        for (PlayerStats* p : team._players) bowlers += p->CanBowl();
        EXPECT_GE(bowlers, 5);  // enough to bowl 20 overs at four each
    }
    const auto errors = log.Errors();
    ASSERT_FALSE(errors.empty());
    // The last line is the one to check, because a file whose teams all fail logs a line for each
    // team before the closing one about the built-in pair.
    EXPECT_NE(errors.back().find(file.string() + ": " + GetParam().errorPart), std::string::npos) << errors.back();
    EXPECT_NE(errors.back().find("using the two built-in teams"), std::string::npos);
}

// The text of the last case comes from a lambda called on the spot, when the cases are registered.
// Team 0 fails on its TeamID and team 1 on an eleven of two. In the NoTeamsArray case the key
// lacks its leading underscore, so `_teams` counts as missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, TeamsLoaderFallback,
    ::testing::Values(FallbackCase{"Malformed", "{\"_teams\": [ {", "malformed JSON"},
                      FallbackCase{"Missing", "", "cannot be opened"},
                      FallbackCase{"NoTeamsArray", "{\"teams\": []}", "`_teams`: missing or not an array"},
                      FallbackCase{"EveryTeamBroken", [] {
                          json r = ValidTeams(2);
                          r["_teams"][0]["TeamID"] = 5;
                          r["_teams"][1]["_players"] = json::array({1, 2});
                          return r.dump();
                      }(), "no valid team"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShippedAssets, TenTeamsLoadCleanly) {
    engine::LogCapture log;
    auto data = TeamsData::Load(fs::path(KORVALEN_SOURCE_DIR) / "assets" / "teams.json");
    // front() runs only when the check fails, as GoogleTest evaluates the streamed message only
    // then; on an empty list it would be undefined.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_FALSE(data->fallback);
    ASSERT_EQ(data->_teams.size(), 10u);
    for (size_t i = 0; i < data->_teams.size(); ++i) {
        const Team& t = *data->_teams[i];
        EXPECT_EQ(t.TeamID, static_cast<int>(i));
        EXPECT_EQ(t._players.size(), 11u);
        // A squad may hold substitutes, so only its lower bound is fixed, while the eleven has an
        // exact size.
        EXPECT_GE(data->_squads[i]->_players.size(), 11u);
    }
}

// One past each limit: repaired with the default, or the team skipped, always with a line that
// names the file, the team, the player and the field, and shows the value.
#define PLAYER(t, p) r["_teams"][t]["CompleteTeamSquad"]["_players"][p]
// PLAYER expects the lambda's parameter to be called `r`. The numbers past the int range show that
// the check comes before any narrowing: 4294967298 is 2^32 + 2 and, cut to 32 bits, would become
// 2, the correct id for team 2. That case loses its team although its line speaks of a default,
// while the other lines about a default keep theirs.
INSTANTIATE_TEST_SUITE_P(
    OnePastTheLimit, TeamsLoaderBroken,
    ::testing::Values(
        BrokenCase{"SquadOfTen",
                   [](json& r) {
                       // The higher index goes first: after erasing 10 the squad would have only
                       // 11 entries, and erasing index 11 would throw.
                       r["_teams"][1]["CompleteTeamSquad"]["_players"].erase(11);
                       r["_teams"][1]["CompleteTeamSquad"]["_players"].erase(10);
                       r["_teams"][1]["_players"][10] = 9;  // the eleven itself stays sound
                   },
                   2, "team 1 (\"Team 1\"): `CompleteTeamSquad._players`: has 10 players, needs at least 11"},
        BrokenCase{"PlayerIdEqualToTheSquadSize", [](json& r) { r["_teams"][0]["_players"][10] = 12; }, 2,
                   "team 0 (\"Team 0\"): `_players`[10]: playerId 12 out of range 0..11"},
        BrokenCase{"PlayerIdPastTheIntRange", [](json& r) { r["_teams"][0]["_players"][3] = 4294967296ll; }, 2,
                   "team 0 (\"Team 0\"): `_players`[3]: playerId 4294967296 out of range 0..11"},
        BrokenCase{"TeamIdPastTheIntRange", [](json& r) { r["_teams"][2]["TeamID"] = 4294967298ll; }, 2,
                   "team 2 (\"Team 2\"): `TeamID`: 4294967298 is above 2147483647; using the default"},
        BrokenCase{"AgeBelow", [](json& r) { PLAYER(1, 3)["_age"] = 14; }, 3,
                   "team 1 (\"Team 1\"): player 3 `_age`: 14 is below 15; using the default"},
        BrokenCase{"AgeAbove", [](json& r) { PLAYER(1, 3)["_age"] = 46; }, 3,
                   "team 1 (\"Team 1\"): player 3 `_age`: 46 is above 45; using the default"},
        BrokenCase{"AgePastTheIntRange", [](json& r) { PLAYER(1, 3)["_age"] = -3000000000ll; }, 3,
                   "team 1 (\"Team 1\"): player 3 `_age`: -3000000000 is below 15; using the default"},
        BrokenCase{"ForceBelow", [](json& r) { PLAYER(0, 8)["bowlingForce"] = 249; }, 3,
                   "team 0 (\"Team 0\"): player 8 `bowlingForce`: 249 is below 250; using the default"},
        BrokenCase{"ForceAbove", [](json& r) { PLAYER(0, 8)["bowlingForce"] = 401; }, 3,
                   "team 0 (\"Team 0\"): player 8 `bowlingForce`: 401 is above 400; using the default"},
        BrokenCase{"SwingBelow", [](json& r) { PLAYER(2, 0)["LeftSwing"] = -0.5; }, 3,
                   "team 2 (\"Team 2\"): player 0 `LeftSwing`: -0.5 is below 0.0; using the default"},
        BrokenCase{"SwingAbove", [](json& r) { PLAYER(2, 0)["RightSwing"] = 100.5; }, 3,
                   "team 2 (\"Team 2\"): player 0 `RightSwing`: 100.5 is above 100.0; using the default"},
        BrokenCase{"StrengthAbove", [](json& r) { r["_teams"][1]["_Strength"] = 101; }, 3,
                   "team 1 (\"Team 1\"): `_Strength`: 101 is above 100; using the default"},
        BrokenCase{"StrengthBelow", [](json& r) { r["_teams"][1]["_Strength"] = -1; }, 3,
                   "team 1 (\"Team 1\"): `_Strength`: -1 is below 0; using the default"},
        BrokenCase{"HairBelow", [](json& r) { PLAYER(0, 2)["hairNum"] = -2; }, 3,
                   "player 2 `hairNum`: -2 out of range -1..5, showing no hair"},
        BrokenCase{"HairAbove", [](json& r) { PLAYER(0, 2)["hairNum"] = 6; }, 3,
                   "player 2 `hairNum`: 6 out of range -1..5, showing no hair"},
        BrokenCase{"TeamColourAbove", [](json& r) { r["_teams"][0]["_teamColor"] = {0.1, 1.01, 0.3, 1}; }, 3,
                   "team 0 (\"Team 0\"): `_teamColor`: component 1 is 1.01, outside 0..1; using the default"},
        BrokenCase{"TintBelow", [](json& r) { r["_bodycolor"][2] = {0.5, 0.5, -0.01, 1}; }, 3,
                   "`_bodycolor`[2]: component 2 is -0.01, outside 0..1; default tint used"}),
    [](const auto& info) { return std::string(info.param.name); });

// One value exactly at a limit. `edit` writes it into the JSON tree and `read` fetches it from the
// loaded data, always as a double, so a single comparison serves sizes, ids, numbers and colours.
struct LimitCase {
    const char* name;
    std::function<void(json&)> edit;
    std::function<double(const TeamsData&)> read;  // the value as loaded
    double expected;
};

// Prints the case by name, as its function members have no readable form.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class TeamsLoaderAtTheLimit : public TeamsLoaderTest, public ::testing::WithParamInterface<LimitCase> {};

// Exactly at each limit: read as written, the team kept, not a single error line.
TEST_P(TeamsLoaderAtTheLimit, IsReadAsWrittenWithoutAnError) {
    json root = ValidTeams(3);
    GetParam().edit(root);
    auto data = TeamsData::Load(Write(root.dump()));
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_FALSE(data->fallback);
    ASSERT_EQ(data->_teams.size(), 3u);
    // The expected values are whole numbers that float and double hold exactly, so passing through
    // float loses nothing.
    EXPECT_DOUBLE_EQ(GetParam().read(*data), GetParam().expected);
}

// Reads player p from the squad of team t, not from the eleven, so p is always the playerId. The
// reference points into the loaded data and must not outlive it.
const PlayerStats& Squad(const TeamsData& d, int t, int p) { return *d._squads[t]->_players[p]; }

// Erasing player 11 leaves a squad with the ids 0 to 10, just what the eleven needs. Id 11 is the
// highest valid one in a squad of 12; put into slot 3 it replaces one batsman with another and
// repeats no id. The black colour is checked by its alpha and the white one by its green, both of
// which ValidTeams sets differently.
INSTANTIATE_TEST_SUITE_P(
    Cases, TeamsLoaderAtTheLimit,
    ::testing::Values(
        LimitCase{"SquadOfExactlyEleven", [](json& r) { r["_teams"][1]["CompleteTeamSquad"]["_players"].erase(11); },
                  [](const TeamsData& d) { return double(d._squads[1]->_players.size()); }, 11},
        LimitCase{"LastPlayerIdOfTheSquad", [](json& r) { r["_teams"][0]["_players"][3] = 11; },
                  [](const TeamsData& d) { return double(d._teams[0]->_players[3]->playerId); }, 11},
        LimitCase{"YoungestAge", [](json& r) { PLAYER(1, 3)["_age"] = 15; },
                  [](const TeamsData& d) { return double(Squad(d, 1, 3)._age); }, 15},
        LimitCase{"OldestAge", [](json& r) { PLAYER(1, 3)["_age"] = 45; },
                  [](const TeamsData& d) { return double(Squad(d, 1, 3)._age); }, 45},
        LimitCase{"SlowestForce", [](json& r) { PLAYER(0, 8)["bowlingForce"] = 250; },
                  [](const TeamsData& d) { return double(Squad(d, 0, 8).bowlingForce); }, 250},
        LimitCase{"FastestForce", [](json& r) { PLAYER(0, 8)["bowlingForce"] = 400; },
                  [](const TeamsData& d) { return double(Squad(d, 0, 8).bowlingForce); }, 400},
        LimitCase{"NoSwing", [](json& r) { PLAYER(2, 0)["LeftSwing"] = 0; },
                  [](const TeamsData& d) { return double(Squad(d, 2, 0).LeftSwing); }, 0},
        LimitCase{"FullSwing", [](json& r) { PLAYER(2, 0)["RightSwing"] = 100.0; },
                  [](const TeamsData& d) { return double(Squad(d, 2, 0).RightSwing); }, 100},
        LimitCase{"NoStrength", [](json& r) { r["_teams"][1]["_Strength"] = 0; },
                  [](const TeamsData& d) { return double(d._teams[1]->_Strength); }, 0},
        LimitCase{"FullStrength", [](json& r) { r["_teams"][1]["_Strength"] = 100; },
                  [](const TeamsData& d) { return double(d._teams[1]->_Strength); }, 100},
        LimitCase{"NoHair", [](json& r) { PLAYER(0, 2)["hairNum"] = -1; },
                  [](const TeamsData& d) { return double(Squad(d, 0, 2).hairNum); }, -1},
        LimitCase{"LastHairModel", [](json& r) { PLAYER(0, 2)["hairNum"] = 5; },
                  [](const TeamsData& d) { return double(Squad(d, 0, 2).hairNum); }, 5},
        LimitCase{"BlackTeamColour", [](json& r) { r["_teams"][0]["_teamColor"] = {0, 0, 0, 0}; },
                  [](const TeamsData& d) { return double(d._teams[0]->_teamColor.a); }, 0},
        LimitCase{"WhiteTeamColour", [](json& r) { r["_teams"][0]["_teamColor"] = {1, 1, 1, 1}; },
                  [](const TeamsData& d) { return double(d._teams[0]->_teamColor.g); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });
#undef PLAYER

TEST_F(TeamsLoaderTest, RepairedNumbersTakeTheirDefaults) {
    json root = ValidTeams(1);
    // Player 8 is a bowler in the eleven of the only team; the reference writes straight into the
    // tree before it is dumped.
    auto& p = root["_teams"][0]["CompleteTeamSquad"]["_players"][8];
    p["_age"] = 99;
    // One more than the largest int, so it must be refused while still held in a wider type.
    p["bowlingForce"] = 2147483648ll;
    p["LeftSwing"] = 1e30;
    root["_teams"][0]["_Strength"] = -5;
    // Only the red component is out of range, yet the colour as a whole is replaced by the
    // default.
    root["_teams"][0]["_teamColor"] = {2, 0, 0, 1};
    auto data = TeamsData::Load(Write(root.dump()));
    ASSERT_EQ(data->_teams.size(), 1u);
    // Comparing with freshly made objects keeps this test right when a default changes.
    const PlayerStats defaults;
    const PlayerStats& q = *data->_squads[0]->_players[8];
    EXPECT_EQ(q._age, defaults._age);
    EXPECT_EQ(q.bowlingForce, defaults.bowlingForce);
    EXPECT_EQ(q.LeftSwing, defaults.LeftSwing);
    EXPECT_EQ(data->_teams[0]->_Strength, Team{}._Strength);
    EXPECT_EQ(data->_teams[0]->_teamColor.r, Team{}._teamColor.r);
    // Five values were broken, so each repair logs exactly one line.
    EXPECT_EQ(log.Errors().size(), 5u);
}

TEST_F(TeamsLoaderTest, ExactlyTenTeamsLoadWithoutAnError) {
    auto data = TeamsData::Load(Write(ValidTeams(10).dump()));
    EXPECT_EQ(data->_teams.size(), 10u);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    auto eleven = TeamsData::Load(Write(ValidTeams(11).dump()));
    EXPECT_EQ(eleven->_teams.size(), 10u);
    // The capture still covers both loads; as the first added nothing, the one line belongs to the
    // file with eleven teams.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("more than 10 teams"), std::string::npos);
}
