/*
 * Reads the teams file into owned teams, squads and players, and falls back to two built-in sides
 * when no team can be used. Load passes each entry to ReadOneTeam, which reads the squad through
 * ReadPlayer and then picks the eleven out of it by playerId. A hard problem drops the whole team,
 * while a soft one is logged and repaired. AddTeam then takes over ownership and renumbers the
 * team to its final index. Shared loads on first use and hands out the same objects until the slot
 * is replaced.
 */
#include "game/data/TeamsData.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/data/AssetPaths.h"
#include "game/data/JsonFields.h"
#include "game/data/JsonFile.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr TeamDataLimits kLim = TeamsData::kLimits;
constexpr int kHairModels = kLim.hairModels;
constexpr int kSkinTints = kLim.skinTints;

// Load indexes this table up to kSkinTints - 1, so it must hold at least that many colours.
const std::vector<engine::Color>& DefaultBodyColours() {
    static const std::vector<engine::Color> c{
        {1.00f, 0.87f, 0.77f, 1}, {0.94f, 0.78f, 0.65f, 1}, {0.80f, 0.62f, 0.47f, 1},
        {0.62f, 0.45f, 0.32f, 1}, {0.42f, 0.29f, 0.20f, 1}};
    return c;
}

// One team being read: collects its problems, and rejects it on any hard one.
struct TeamReader {
    std::string file;
    std::string where;  // "team 3 (\"Name\")"
    bool rejected = false;

    void Error(const std::string& what) { engine::Log::Error(file + ": " + where + ": " + what); }
    // Only logs and sets the flag; reading goes on until the caller tests rejected. That way one
    // load can report several bad fields.
    void Reject(const std::string& what) {
        Error(what + "; team skipped");
        rejected = true;
    }
};

// Reads an enumeration stored by name. An absent key is a soft problem: it is logged, the default
// stays and the result is true. A value that is not a string, or a name the parser does not know,
// rejects the team.
template <class E>
bool ReadEnum(const json& obj, const char* key, E& out, std::optional<E> (*parse)(std::string_view),
              TeamReader& r, const std::string& who) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        r.Error(who + " `" + key + "`: missing, using the default");
        return true;
    }
    if (!it->is_string()) {
        r.Reject(who + " `" + key + "`: not a name string");
        return false;
    }
    auto v = parse(it->get<std::string>());
    if (!v) {
        r.Reject(who + " `" + key + "`: unknown value \"" + it->get<std::string>() + "\"");
        return false;
    }
    out = *v;
    return true;
}

// Returns null when the team has been rejected. The fields are all read before the flag is tested,
// so the log lists each bad field of this player and not just the first.
std::unique_ptr<PlayerStats> ReadPlayer(const json& p, int teamIndex, int index, TeamReader& r) {
    auto player = std::make_unique<PlayerStats>();
    const std::string who = "player " + std::to_string(index);
    if (!p.is_object()) {
        r.Reject(who + ": not an object");
        return nullptr;
    }
    JsonFields f(
        p,
        [&](const std::string& field, const std::string& problem) {
            // Compares with the exact text that JsonFields::Get reports. If that text changed, a
            // missing field would reject the team instead of using the default.
            if (problem == "missing")
                r.Error(who + " `" + field + "`: missing, using the default");
            else
                r.Reject(who + " `" + field + "`: " + problem);
        },
        [&](const std::string& field, const std::string& problem) {
            // Range problems are soft: an out-of-range `bowlingForce` is logged and the player
            // keeps 300, the default in PlayerStats.
            r.Error(who + " `" + field + "`: " + problem + "; using the default");
        });
    f.String("_playerName", player->_playerName);
    // A missing `TeamID` or `playerId` leaves 0, which the comparisons further down accept only
    // for index 0.
    f.Int("TeamID", player->TeamID);
    f.Int("playerId", player->playerId);
    f.String("_playerNumberTexture", player->_playerNumberTexture, false);
    f.String("_faceTexture", player->_faceTexture, false);
    f.String("_faceMaskTexture", player->_faceMaskTexture, false);
    f.String("_bodyTexture", player->_bodyTexture, false);
    f.Int("_age", player->_age, kLim.minAge, kLim.maxAge, false);
    ReadEnum(p, "_playerRole", player->_playerRole, &ParsePlayerRole, r, who);
    ReadEnum(p, "_skinType", player->_skinType, &ParseSkinType, r, who);
    f.Int("hairNum", player->hairNum);
    ReadEnum(p, "_batsmantype", player->_batsmantype, &ParseBatsmanType, r, who);
    f.Bool("isCaptain", player->isCaptain);
    ReadEnum(p, "_mBolwertype", player->_mBolwertype, &ParseBowlerType, r, who);
    f.Int("bowlingForce", player->bowlingForce, kLim.minForce, kLim.maxForce);
    f.Float("LeftSwing", player->LeftSwing, kLim.minSwing, kLim.maxSwing);
    f.Float("RightSwing", player->RightSwing, kLim.minSwing, kLim.maxSwing);
    if (r.rejected) return nullptr;

    // The eleven is chosen by using playerId as a position in the squad, so the two must be equal.
    if (player->playerId != index) {
        r.Reject(who + " `playerId`: " + std::to_string(player->playerId) + " is not its squad index");
        return nullptr;
    }
    // Compared with the position in the file; AddTeam may give the team a lower index afterwards.
    if (player->TeamID != teamIndex) {
        r.Reject(who + " `TeamID`: " + std::to_string(player->TeamID) + " is not its team's index");
        return nullptr;
    }
    if (player->hairNum < -1 || player->hairNum >= kHairModels) {
        r.Error(who + " `hairNum`: " + std::to_string(player->hairNum) + " out of range -1.." +
                std::to_string(kHairModels - 1) + ", showing no hair");
        // A negative number means no hair model, so a bad value costs the player his hair and not
        // the team its place.
        player->hairNum = -1;
    }
    return player;
}

// Owns a team until AddTeam takes it over. The raw pointers inside team and squad refer to the
// objects held by players; moving a unique_ptr does not move its object, so they stay valid.
struct ReadTeam {
    std::unique_ptr<Team> team;
    std::unique_ptr<CompleteTeamSquad> squad;
    std::vector<std::unique_ptr<PlayerStats>> players;
};

// Checks the team's own fields, then the squad, the eleven and the roles, in that order, because
// each stage relies on the one before. Anything allocated so far is freed when it returns nullopt.
std::optional<ReadTeam> ReadOneTeam(const json& t, int index, const std::string& file) {
    TeamReader r{file, "team " + std::to_string(index)};
    if (!t.is_object()) {
        r.Reject("not an object");
        return std::nullopt;
    }
    ReadTeam out;
    out.team = std::make_unique<Team>();
    Team& team = *out.team;
    // Added before the other fields are read, so that their error lines already carry the team's
    // name.
    if (auto it = t.find("_teamName"); it != t.end() && it->is_string())
        r.where += " (\"" + it->get<std::string>() + "\")";
    JsonFields f(
        t,
        [&](const std::string& field, const std::string& problem) {
            if (problem == "missing")
                r.Error("`" + field + "`: missing, using the default");
            else
                r.Reject("`" + field + "`: " + problem);
        },
        [&](const std::string& field, const std::string& problem) {
            r.Error("`" + field + "`: " + problem + "; using the default");
        });
    f.String("_teamName", team._teamName);
    f.String("_teamshortName", team._teamshortName);
    // Checked by hand because the handler above would only log a missing field and keep the
    // default 0, which would pass as correct for the first team.
    if (!t.contains("TeamID")) {
        r.Reject("`TeamID`: missing");
        return std::nullopt;
    }
    f.Int("TeamID", team.TeamID);
    f.String("_flag", team._flag, false);
    f.String("_logo", team._logo, false);
    f.Int("_Strength", team._Strength, kLim.minStrength, kLim.maxStrength, false);
    f.String("teamUniform", team.teamUniform, false);
    f.String("teamKit", team.teamKit, false);
    f.Colour("_teamColor", team._teamColor, false);
    f.String("CaptainImg", team.CaptainImg, false);
    // Wrong types found by the reads above have only set the flag, so this is where they stop the
    // team.
    if (r.rejected) return std::nullopt;
    if (team.TeamID != index) {
        r.Reject("`TeamID`: " + std::to_string(team.TeamID) + " is not its index " + std::to_string(index));
        return std::nullopt;
    }

    // The squad first: the eleven refers into it.
    auto sq = t.find("CompleteTeamSquad");
    // Each test protects the next: indexing a const json object with an absent key is undefined,
    // so contains comes first.
    if (sq == t.end() || !sq->is_object() || !sq->contains("_players") || !(*sq)["_players"].is_array()) {
        r.Reject("`CompleteTeamSquad._players`: missing or not an array");
        return std::nullopt;
    }
    const json& pool = (*sq)["_players"];
    if (pool.size() < static_cast<size_t>(TeamsData::kElevenSize)) {
        r.Reject("`CompleteTeamSquad._players`: has " + std::to_string(pool.size()) + " players, needs at least 11");
        return std::nullopt;
    }
    out.squad = std::make_unique<CompleteTeamSquad>();
    for (size_t i = 0; i < pool.size(); ++i) {
        auto p = ReadPlayer(pool[i], index, static_cast<int>(i), r);
        // One bad player costs the whole team, because leaving him out would shift the later
        // players away from their playerId.
        if (!p) return std::nullopt;
        // The raw pointer has to be taken before the next line moves the owner away.
        out.squad->_players.push_back(p.get());
        out.players.push_back(std::move(p));
    }

    auto xi = t.find("_players");
    if (xi == t.end() || !xi->is_array()) {
        r.Reject("`_players`: missing or not an array");
        return std::nullopt;
    }
    if (xi->size() < static_cast<size_t>(TeamsData::kElevenSize)) {
        r.Reject("`_players`: has " + std::to_string(xi->size()) + " players, needs 11");
        return std::nullopt;
    }
    if (xi->size() > static_cast<size_t>(TeamsData::kElevenSize))
        r.Error("`_players`: has " + std::to_string(xi->size()) + " players; only the first 11 play");
    // Holds the playerIds of the eleven. It catches duplicates here and tells substitutes apart
    // further down.
    std::set<int> seen;
    for (size_t slot = 0; slot < static_cast<size_t>(TeamsData::kElevenSize); ++slot) {
        const json& id = (*xi)[slot];
        if (!id.is_number_integer()) {
            r.Reject("`_players`[" + std::to_string(slot) + "]: not a playerId");
            return std::nullopt;
        }
        // An unsigned id above INT64_MAX is cut to INT64_MAX. A plain cast could turn it negative
        // and make the log misleading; either way the range check below refuses it.
        const int64_t pid = !id.is_number_unsigned()                      ? id.get<int64_t>()
                            : id.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX
                                                                                    : static_cast<int64_t>(id.get<uint64_t>());
        // With a squad of 15 the valid ids are 0 to 14. Checking the wide value first keeps the
        // cast to int below from cutting off a large one.
        if (pid < 0 || static_cast<size_t>(pid) >= out.squad->_players.size()) {
            r.Reject("`_players`[" + std::to_string(slot) + "]: playerId " + id.dump() +
                     " out of range 0.." + std::to_string(out.squad->_players.size() - 1));
            return std::nullopt;
        }
        // insert reports false in second when the id is already there, so no player can fill two
        // batting slots.
        if (!seen.insert(static_cast<int>(pid)).second) {
            r.Reject("`_players`[" + std::to_string(slot) + "]: playerId " + std::to_string(pid) + " appears twice");
            return std::nullopt;
        }
        team._players.push_back(out.squad->_players[static_cast<size_t>(pid)]);
    }

    int bowlers = 0, keepers = 0, captains = 0;
    for (PlayerStats* p : team._players) {
        bowlers += p->CanBowl() ? 1 : 0;
        keepers += p->_playerRole == PlayerStats::playerRole::WicketKeeper ? 1 : 0;
        captains += p->isCaptain ? 1 : 0;
    }
    // The only role count that rejects a team; a wrong number of keepers is just logged, and the
    // captain is repaired.
    if (bowlers == 0) {
        r.Reject("`_players`: no Bowler or AllRounder in the eleven, nobody could bowl");
        return std::nullopt;
    }
    if (keepers != 1) r.Error("`_players`: " + std::to_string(keepers) + " WicketKeepers in the eleven, expected 1");
    if (captains != 1) {
        // The toss looks the captain up by this flag; make it unambiguous.
        r.Error("`_players`: " + std::to_string(captains) + " captains in the eleven; slot 0 is made captain");
        // Clears the flag in the whole squad, substitutes included, so slot 0 ends up as the only
        // captain. The loop further down then finds nothing to correct.
        for (PlayerStats* p : out.squad->_players) p->isCaptain = false;
        team._players[0]->isCaptain = true;
    }
    // Matters when the eleven has exactly one captain and a substitute carries the flag as well:
    // only the substitute loses it.
    for (PlayerStats* p : out.squad->_players) {
        if (p->isCaptain && !seen.count(p->playerId)) {
            r.Error("player " + std::to_string(p->playerId) + " `isCaptain`: a substitute cannot be captain; cleared");
            p->isCaptain = false;
        }
    }
    return out;
}

// Moves a finished team into d. After teams 0 and 1 of the file, with team 1 rejected, team 2 is
// stored at index 1, and its players get TeamID 1 as well.
void AddTeam(TeamsData& d, ReadTeam&& t) {
    // Survivors of a skipped team move down; keep TeamID equal to the index everywhere.
    const int index = static_cast<int>(d._teams.size());
    t.team->TeamID = index;
    for (auto& p : t.players) p->TeamID = index;
    // The raw pointers must be stored before the owners are moved, since get() on a moved-from
    // unique_ptr returns null. Both lists grow together, so one index serves team and squad.
    d._teams.push_back(t.team.get());
    d._squads.push_back(t.squad.get());
    d.teams.push_back(std::move(t.team));
    d.squads.push_back(std::move(t.squad));
    for (auto& p : t.players) d.players.push_back(std::move(p));
}

std::unique_ptr<TeamsData> FallbackWithError(const std::string& file, const std::string& why) {
    engine::Log::Error(file + ": " + why + "; using the two built-in teams");
    return TeamsData::Fallback();
}

// Created on first call, so it can be used during static initialisation in other source files. An
// empty slot means nothing is loaded.
std::unique_ptr<TeamsData>& SharedSlot() {
    static std::unique_ptr<TeamsData> shared;
    return shared;
}

} // namespace

// Returns a usable object in every case: the file's valid teams, or the built-in ones when the
// file, its `_teams` array or each of its teams fails.
std::unique_ptr<TeamsData> TeamsData::Load(const fs::path& path) {
    const std::string file = path.string();
    std::string problem;
    std::optional<json> parsed = JsonFile::Read(path, problem);
    if (!parsed) return FallbackWithError(file, problem);
    const json& root = *parsed;
    if (!root.is_object() || !root.contains("_teams") || !root["_teams"].is_array())
        return FallbackWithError(file, "`_teams`: missing or not an array");

    auto data = std::make_unique<TeamsData>();
    const json& teams = root["_teams"];
    for (size_t i = 0; i < teams.size(); ++i) {
        // Counts accepted teams, not entries, so rejected ones do not use up the limit.
        if (data->_teams.size() == static_cast<size_t>(kMaxTeams)) {
            engine::Log::Error(file + ": `_teams`: more than " + std::to_string(kMaxTeams) +
                               " teams; the rest are skipped (stored squad keys could not tell them apart)");
            break;
        }
        // Passes the position in the file, because the authored `TeamID` values are checked
        // against that.
        if (auto t = ReadOneTeam(teams[i], static_cast<int>(i), file)) AddTeam(*data, std::move(*t));
    }
    if (data->_teams.empty()) return FallbackWithError(file, "no valid team");

    // An absent icon is accepted silently and a wrong type is logged; in both cases the name keeps
    // its initial value.
    auto icon = [&](const char* key, std::string& out) {
        if (auto it = root.find(key); it != root.end()) {
            if (it->is_string())
                out = it->get<std::string>();
            else
                engine::Log::Error(file + ": `" + std::string(key) + "`: not a sprite name; none shown");
        }
    };
    icon("_batIcon", data->_batIcon);
    icon("_ballIcon", data->_ballIcon);
    icon("_wicketIcon", data->_wicketIcon);
    icon("_allrounderIcon", data->_allrounderIcon);

    if (auto it = root.find("_bodycolor"); it != root.end() && it->is_array()) {
        for (size_t i = 0; i < it->size(); ++i) {
            engine::Color c;
            if (const std::string problem = JsonFields::ParseColour((*it)[i], c); !problem.empty()) {
                engine::Log::Error(file + ": `_bodycolor`[" + std::to_string(i) + "]: " + problem + "; default tint used");
                // Entry i takes default i, and entries past the last default share that one, so
                // the lookup stays inside the table. Replacing the entry keeps later tints at
                // their skin's position.
                c = DefaultBodyColours()[std::min<size_t>(i, kSkinTints - 1)];
            }
            data->_bodycolor.push_back(c);
        }
    } else {
        engine::Log::Error(file + ": `_bodycolor`: missing or not an array; default tints used");
    }
    // Also fills the list when the key was absent. With three authored colours, entries 0 to 2
    // stay and filling starts at default 3; longer lists are not cut.
    if (data->_bodycolor.size() < static_cast<size_t>(kSkinTints)) {
        if (!data->_bodycolor.empty())
            engine::Log::Error(file + ": `_bodycolor`: has " + std::to_string(data->_bodycolor.size()) +
                               " colours, needs 5; filled with default tints");
        for (size_t i = data->_bodycolor.size(); i < static_cast<size_t>(kSkinTints); ++i)
            data->_bodycolor.push_back(DefaultBodyColours()[i]);
    }
    return data;
}

// Builds two complete sides in memory. They do not pass through ReadOneTeam, so the tables here
// must keep its rules themselves: eleven players, one keeper, one captain in slot 0, at least one
// bowler, and playerId equal to position.
std::unique_ptr<TeamsData> TeamsData::Fallback() {
    auto data = std::make_unique<TeamsData>();
    // Marks the data as built-in, which Load leaves unset for teams read from a file.
    data->fallback = true;
    struct Side {
        const char* name;
        const char* shortName;
        engine::Color colour;
    };
    const Side sides[2] = {{"Home XI", "HOM", {0.1f, 0.3f, 0.8f, 1}}, {"Away XI", "AWY", {0.8f, 0.2f, 0.1f, 1}}};
    using R = PlayerStats::playerRole;
    using B = PlayerStats::BowlerType;
    // Openers, top order, two all-rounders, the keeper, four bowlers.
    const R roles[11] = {R::Batsman, R::Batsman, R::Batsman, R::Batsman, R::AllRounder, R::AllRounder,
                         R::WicketKeeper, R::Bowler, R::Bowler, R::Bowler, R::Bowler};
    // Matched to roles by position. Batsmen and the keeper have a style too, but CanBowl keeps
    // them from being given an over. The six who can bowl split into three pace and three spin.
    const B styles[11] = {B::RMF, B::ROS, B::RMF, B::RLS, B::RMF, B::LOS, B::RMF, B::RF, B::LF, B::ROS, B::LLS};
    for (int t = 0; t < 2; ++t) {
        ReadTeam rt;
        rt.team = std::make_unique<Team>();
        rt.team->_teamName = sides[t].name;
        rt.team->_teamshortName = sides[t].shortName;
        rt.team->TeamID = t;
        rt.team->_teamColor = sides[t].colour;
        rt.squad = std::make_unique<CompleteTeamSquad>();
        for (int i = 0; i < kElevenSize; ++i) {
            auto p = std::make_unique<PlayerStats>();
            p->_playerName = std::string(sides[t].shortName) + " Player " + std::to_string(i + 1);
            p->TeamID = t;
            p->playerId = i;
            p->_playerRole = roles[i];
            p->_mBolwertype = styles[i];
            p->isCaptain = i == 0;
            // Slot 7 bowls RF and gets 340; slot 9 bowls ROS, a spin style, and gets 270.
            p->bowlingForce = IsSpin(styles[i]) ? 270 : 340;
            p->LeftSwing = p->CanBowl() ? 40.f : 10.f;
            p->RightSwing = p->CanBowl() ? 40.f : 10.f;
            // Squad and eleven hold the same eleven pointers in the same order, so these sides
            // have no substitutes.
            rt.squad->_players.push_back(p.get());
            rt.team->_players.push_back(p.get());
            rt.players.push_back(std::move(p));
        }
        AddTeam(*data, std::move(rt));
    }
    data->_bodycolor = DefaultBodyColours();
    return data;
}

TeamsData& TeamsData::Shared() {
    auto& slot = SharedSlot();
    // Load does not return null, so the dereference below is valid even when the file is missing.
    if (!slot) slot = Load(AssetPaths::Resolve("teams.json"));
    return *slot;
}

// Destroys the previous data along with its teams and players. Pointers copied from it, such as
// those Teams::Awake takes, must no longer be in use. Passing null makes the next Shared call load
// the file again.
void TeamsData::SetShared(std::unique_ptr<TeamsData> data) { SharedSlot() = std::move(data); }

// The same rule on old pointers applies; in-memory edits such as renamed players are lost, and the
// next Shared call reads the file afresh.
void TeamsData::ResetShared() { SharedSlot().reset(); }
