// The built-in teams and challenges, used whenever an asset file is broken, are content like the
// files: they are written out in the asset layout and held to the asset checker's rules, and the
// game's own loader reads them back without a single error line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/data/Challenges.h"
#include "game/data/TeamsData.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

json ColourJson(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

json PlayerJson(const PlayerStats& p) {
    json j = {{"_playerName", p._playerName},
              {"TeamID", p.TeamID},
              {"playerId", p.playerId},
              {"_age", p._age},
              {"_playerRole", std::string(ToString(p._playerRole))},
              {"_skinType", std::string(ToString(p._skinType))},
              {"hairNum", p.hairNum},
              {"_batsmantype", std::string(ToString(p._batsmantype))},
              {"isCaptain", p.isCaptain},
              {"_mBolwertype", std::string(ToString(p._mBolwertype))},
              {"bowlingForce", p.bowlingForce},
              {"LeftSwing", p.LeftSwing},
              {"RightSwing", p.RightSwing}};
    // Texture names are written only when there are any, as the asset files do.
    for (auto [key, value] : {std::pair{"_playerNumberTexture", &p._playerNumberTexture},
                              {"_faceTexture", &p._faceTexture},
                              {"_faceMaskTexture", &p._faceMaskTexture},
                              {"_bodyTexture", &p._bodyTexture}})
        if (!value->empty()) j[key] = *value;
    return j;
}

json TeamsJson(const TeamsData& d) {
    json teams = json::array();
    for (size_t t = 0; t < d._teams.size(); ++t) {
        const Team& team = *d._teams[t];
        json squad = json::array();
        for (const PlayerStats* p : d._squads[t]->_players) squad.push_back(PlayerJson(*p));
        json eleven = json::array();
        for (const PlayerStats* p : team._players) eleven.push_back(p->playerId);
        json j = {{"_players", eleven},         {"_teamName", team._teamName},
                  {"_teamshortName", team._teamshortName}, {"TeamID", team.TeamID},
                  {"_Strength", team._Strength}, {"_teamColor", ColourJson(team._teamColor)},
                  {"CompleteTeamSquad", {{"_players", squad}}}};
        for (auto [key, value] : {std::pair{"_flag", &team._flag}, {"_logo", &team._logo},
                                  {"teamUniform", &team.teamUniform}, {"teamKit", &team.teamKit},
                                  {"CaptainImg", &team.CaptainImg}})
            if (!value->empty()) j[key] = *value;
        teams.push_back(j);
    }
    json tints = json::array();
    for (const auto& c : d._bodycolor) tints.push_back(ColourJson(c));
    json root = {{"_teams", teams}, {"_bodycolor", tints}};
    for (auto [key, value] : {std::pair{"_batIcon", &d._batIcon}, {"_ballIcon", &d._ballIcon},
                              {"_wicketIcon", &d._wicketIcon}, {"_allrounderIcon", &d._allrounderIcon}})
        if (!value->empty()) root[key] = *value;
    return root;
}

json ChallengesJson(const Challenges& c) {
    json list = json::array();
    for (const auto& s : c._challengeStats)
        list.push_back({{"_myChallenge", std::string(ToString(s._myChallenge))},
                        {"_target", s._target},
                        {"overs", s.overs},
                        {"_prize", s._prize}});
    return {{"_challengeStats", list}};
}

class BuiltInContent : public ::testing::Test {
protected:
    BuiltInContent() {
        dir = fs::temp_directory_path() / ("korvalen_builtin_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "teams.json") << TeamsJson(*TeamsData::Fallback()).dump(2);
        std::ofstream(dir / "challenges.json") << ChallengesJson(Challenges::Fallback()).dump(2);
    }
    ~BuiltInContent() override { fs::remove_all(dir); }

    // Runs the asset checker; returns its exit code and puts its output in `out`.
    int Check(std::string& out) const {
        const std::string cmd = std::string(KORVALEN_PYTHON) + " " + KORVALEN_SOURCE_DIR +
                                "/tools/check_assets.py --min-teams 2 --teams " + (dir / "teams.json").string() +
                                " --challenges " + (dir / "challenges.json").string() + " 2>&1";
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return -1;
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        const int status = ::pclose(p);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path dir;
};

} // namespace

// The pair of built-in teams is held to every rule a team file is (two teams instead of the
// tournament's six: the fallback keeps quick matches playable, not a tournament).
TEST_F(BuiltInContent, PassesTheAssetChecker) {
    std::string out;
    EXPECT_EQ(Check(out), 0) << out;
    EXPECT_EQ(out, "assets ok\n");
}

TEST_F(BuiltInContent, ReadsBackThroughTheLoadersWithoutAnError) {
    engine::LogCapture log;
    auto teams = TeamsData::Load(dir / "teams.json");
    const Challenges challenges = Challenges::Load(dir / "challenges.json");
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_FALSE(teams->fallback);
    EXPECT_EQ(TeamsJson(*teams), TeamsJson(*TeamsData::Fallback()));
    EXPECT_EQ(ChallengesJson(challenges), ChallengesJson(Challenges::Fallback()));
}

// Every challenge number the match flow can pick exists in the built-in list and each goal appears
// (whether the targets can be met is the checker's part above).
TEST(BuiltInChallenges, CoverEveryNumberAndGoal) {
    const Challenges c = Challenges::Fallback();
    ASSERT_EQ(c._challengeStats.size(), Challenges::kMinimumCount);
    std::set<challengeType> goals;
    for (const auto& s : c._challengeStats) goals.insert(s._myChallenge);
    EXPECT_EQ(goals.size(), 6u);
}

// The built-in challenges stay within what a player can reach in their overs: runs six an over,
// a four or a boundary an over, a six every other over, a wicket an over, and a run limit no
// tighter than twelve an over. A wrong constant here makes whole goals of the list unwinnable.
TEST(BuiltInChallenges, AskNoMoreThanAPlayerCanDoInTheirOvers) {
    struct Reach {
        challengeType goal;
        int perTwoOvers;  // the most the goal asks for in two overs (at least one in any)
        bool ceiling;     // false: a floor (run limits)
    };
    const Reach table[] = {{challengeType::ScoreRuns, 12, true},   {challengeType::HitBoundaries, 2, true},
                           {challengeType::HitFours, 2, true},     {challengeType::HitSixes, 1, true},
                           {challengeType::TakeWickets, 2, true},  {challengeType::RestrictRuns, 24, false}};
    const Challenges c = Challenges::Fallback();
    for (size_t i = 0; i < c._challengeStats.size(); ++i) {
        const challengeStats& s = c._challengeStats[i];
        for (const Reach& r : table) {
            if (r.goal != s._myChallenge) continue;
            const int bound = std::max(1, r.perTwoOvers * s.overs / 2);
            if (r.ceiling)
                EXPECT_LE(s._target, bound) << "challenge " << i + 1 << " (" << ToString(s._myChallenge) << ", " << s.overs << " overs)";
            else
                EXPECT_GE(s._target, bound) << "challenge " << i + 1 << " (" << ToString(s._myChallenge) << ", " << s.overs << " overs)";
        }
    }
}
