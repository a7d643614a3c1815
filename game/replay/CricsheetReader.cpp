#include "game/replay/CricsheetReader.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

using nlohmann::json;

int CricsheetInnings::LegalBalls() const {
    int n = 0;
    for (const auto& o : overs)
        for (const auto& d : o.deliveries)
            if (d.wides == 0 && d.noballs == 0) ++n;
    return n;
}

namespace {

// Reads an int that some files store as a string ("7").
std::optional<int> IntOrString(const json& v) {
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        char* end = nullptr;
        long n = std::strtol(s.c_str(), &end, 10);
        if (end != s.c_str() && *end == '\0') return static_cast<int>(n);
    }
    return std::nullopt;
}

int IntField(const json& obj, const char* key) {
    if (!obj.is_object()) return 0;
    auto it = obj.find(key);
    if (it == obj.end()) return 0;
    return IntOrString(*it).value_or(0);
}

std::string StringField(const json& obj, const char* key) {
    if (!obj.is_object()) return {};
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

bool ReadDelivery(const json& d, CricsheetDelivery& out, std::string& problem) {
    if (!d.is_object()) {
        problem = "not an object";
        return false;
    }
    out.batter = StringField(d, "batter");
    if (out.batter.empty()) out.batter = StringField(d, "batsman");  // older layout
    out.bowler = StringField(d, "bowler");
    out.non_striker = StringField(d, "non_striker");
    if (out.batter.empty() || out.bowler.empty()) {
        problem = "no batter or bowler";
        return false;
    }
    auto runs = d.find("runs");
    if (runs == d.end() || !runs->is_object()) {
        problem = "no runs";
        return false;
    }
    out.runsBatter = IntField(*runs, "batter");
    out.runsExtras = IntField(*runs, "extras");
    out.runsTotal = IntField(*runs, "total");
    out.nonBoundary = runs->contains("non_boundary") && (*runs)["non_boundary"].is_boolean() &&
                      (*runs)["non_boundary"].get<bool>();
    if (auto ex = d.find("extras"); ex != d.end() && ex->is_object()) {
        out.wides = IntField(*ex, "wides");
        out.noballs = IntField(*ex, "noballs");
        out.byes = IntField(*ex, "byes");
        out.legbyes = IntField(*ex, "legbyes");
        out.penalty = IntField(*ex, "penalty");
    }
    if (auto g = d.find("game"); g != d.end() && g->is_object()) {
        out.gameBatTouched = g->contains("bat") && (*g)["bat"].is_boolean() && (*g)["bat"].get<bool>();
        if (g->contains("running_score")) out.gameRunningScore = IntField(*g, "running_score");
    }
    if (auto w = d.find("wickets"); w != d.end() && w->is_array()) {
        for (const auto& wk : *w) {
            CricsheetWicket wicket;
            wicket.kind = StringField(wk, "kind");
            wicket.player_out = StringField(wk, "player_out");
            if (auto f = wk.find("fielders"); f != wk.end() && f->is_array())
                for (const auto& fielder : *f) {
                    std::string name = StringField(fielder, "name");
                    if (!name.empty()) wicket.fielders.push_back(name);
                }
            out.wickets.push_back(std::move(wicket));
        }
    }
    return true;
}

} // namespace

std::optional<CricsheetMatch> CricsheetReader::Parse(std::string_view text, const std::string& source,
                                                     std::string& error) {
    json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        error = source + ": malformed JSON";
        return std::nullopt;
    }
    if (!root.is_object() || !root.contains("innings") || !root["innings"].is_array()) {
        error = source + ": no innings array";
        return std::nullopt;
    }
    CricsheetMatch m;
    if (auto info = root.find("info"); info != root.end() && info->is_object()) {
        if (info->contains("balls_per_over")) m.ballsPerOver = IntField(*info, "balls_per_over");
        if (m.ballsPerOver <= 0) m.ballsPerOver = 6;
        if (info->contains("overs")) m.overs = IntField(*info, "overs");
        m.matchType = StringField(*info, "match_type");
        if (auto t = info->find("teams"); t != info->end() && t->is_array())
            for (const auto& name : *t)
                if (name.is_string()) m.teams.push_back(name.get<std::string>());
        if (auto p = info->find("players"); p != info->end() && p->is_object())
            for (auto it = p->begin(); it != p->end(); ++it)
                if (it->is_array())
                    for (const auto& name : *it)
                        if (name.is_string()) m.players[it.key()].push_back(name.get<std::string>());
        if (auto o = info->find("outcome"); o != info->end() && o->is_object()) {
            m.outcome.winner = StringField(*o, "winner");
            m.outcome.result = StringField(*o, "result");
            m.outcome.method = StringField(*o, "method");
            m.outcome.eliminator = StringField(*o, "eliminator");
            if (auto by = o->find("by"); by != o->end() && by->is_object()) {
                if (by->contains("runs")) m.outcome.byRuns = IntField(*by, "runs");
                if (by->contains("wickets")) m.outcome.byWickets = IntField(*by, "wickets");
            }
        }
    }
    const json& innings = root["innings"];
    for (size_t i = 0; i < innings.size(); ++i) {
        const json& in = innings[i];
        const std::string where = source + ": innings " + std::to_string(i + 1);
        if (!in.is_object() || !in.contains("overs") || !in["overs"].is_array()) {
            // An innings without deliveries (abandoned before a ball) is legal; a broken one is not.
            if (in.is_object() && !in.contains("overs") && in.contains("team")) {
                CricsheetInnings empty;
                empty.team = StringField(in, "team");
                m.innings.push_back(std::move(empty));
                continue;
            }
            error = where + ": no overs array";
            return std::nullopt;
        }
        CricsheetInnings inn;
        inn.team = StringField(in, "team");
        inn.superOver = in.contains("super_over") && in["super_over"].is_boolean() && in["super_over"].get<bool>();
        if (auto t = in.find("target"); t != in.end() && t->is_object()) {
            if (t->contains("runs")) inn.targetRuns = IntField(*t, "runs");
            if (t->contains("overs")) inn.targetOvers = IntField(*t, "overs");
        }
        if (auto p = in.find("penalty_runs"); p != in.end() && p->is_object()) {
            inn.penaltyPre = IntField(*p, "pre");
            inn.penaltyPost = IntField(*p, "post");
        }
        if (auto mo = in.find("miscounted_overs"); mo != in.end() && mo->is_object())
            for (auto it = mo->begin(); it != mo->end(); ++it) {
                auto over = IntOrString(json(it.key()));
                auto balls = it->is_object() && it->contains("balls") ? IntOrString((*it)["balls"]) : std::nullopt;
                if (over && balls) inn.miscountedOvers[*over] = *balls;
            }
        const json& overs = in["overs"];
        for (size_t k = 0; k < overs.size(); ++k) {
            const json& ov = overs[k];
            if (!ov.is_object() || !ov.contains("deliveries") || !ov["deliveries"].is_array()) {
                error = where + ", over entry " + std::to_string(k) + ": no deliveries array";
                return std::nullopt;
            }
            CricsheetOver over;
            over.over = ov.contains("over") ? IntField(ov, "over") : static_cast<int>(k);
            const json& ds = ov["deliveries"];
            for (size_t b = 0; b < ds.size(); ++b) {
                CricsheetDelivery d;
                std::string problem;
                if (!ReadDelivery(ds[b], d, problem)) {
                    error = where + ", over " + std::to_string(over.over) + ", delivery " + std::to_string(b + 1) +
                            ": " + problem;
                    return std::nullopt;
                }
                over.deliveries.push_back(std::move(d));
            }
            inn.overs.push_back(std::move(over));
        }
        m.innings.push_back(std::move(inn));
    }
    return m;
}

std::optional<CricsheetMatch> CricsheetReader::ReadFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be opened";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), error);
}
