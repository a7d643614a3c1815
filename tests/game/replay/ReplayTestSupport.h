#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/replay/CricsheetMatch.h"

// Small builders for hand-written Cricsheet files and the figures a file states by itself.
namespace replaytest {

using nlohmann::json;

inline json Delivery(const std::string& batter, const std::string& nonStriker, const std::string& bowler, int bat,
                     json extras = json::object(), json wicket = nullptr, bool nonBoundary = false) {
    int ex = 0;
    for (auto& [k, v] : extras.items()) ex += v.get<int>();
    json d = {{"batter", batter}, {"bowler", bowler}, {"non_striker", nonStriker},
              {"runs", {{"batter", bat}, {"extras", ex}, {"total", bat + ex}}}};
    if (nonBoundary) d["runs"]["non_boundary"] = true;
    if (!extras.empty()) d["extras"] = extras;
    if (!wicket.is_null()) d["wickets"] = json::array({wicket});
    return d;
}

inline json Wicket(const std::string& kind, const std::string& out) { return {{"kind", kind}, {"player_out", out}}; }

// The innings come as a list, never as one braced json value: a braced single element is a copy
// under one compiler and a one-element array under another.
inline json Match(const std::vector<json>& innings, int overs = 20) {
    return {{"meta", {{"data_version", "1.1.0"}}},
            {"info", {{"balls_per_over", 6}, {"overs", overs}, {"teams", {"Reds", "Blues"}}}},
            {"innings", json(innings)}};
}

// Overs of six entries from a flat list of deliveries (wides and no-balls extend an over).
inline json Innings(const std::string& team, const std::vector<json>& deliveries) {
    json overs = json::array();
    json current = json::array();
    int legal = 0, over = 0;
    for (const auto& d : deliveries) {
        current.push_back(d);
        const bool illegal = d.contains("extras") && (d["extras"].contains("wides") || d["extras"].contains("noballs"));
        if (!illegal && ++legal == 6) {
            overs.push_back({{"over", over++}, {"deliveries", current}});
            current = json::array();
            legal = 0;
        }
    }
    if (!current.empty()) overs.push_back({{"over", over}, {"deliveries", current}});
    return {{"team", team}, {"overs", overs}};
}

// What a file says about an innings without any scorer's rules.
struct FileFigures {
    int runs = 0;
    int wickets = 0;
    int legalBalls = 0;
};

inline FileFigures Figures(const CricsheetInnings& in) {
    FileFigures f;
    for (const auto& o : in.overs)
        for (const auto& d : o.deliveries) {
            f.runs += d.runsTotal;
            if (d.wides == 0 && d.noballs == 0) ++f.legalBalls;
            for (const auto& w : d.wickets)
                if (w.kind != "retired hurt" && w.kind != "retired not out") ++f.wickets;
        }
    f.runs += in.penaltyPre + in.penaltyPost;
    return f;
}

inline std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::filesystem::path Fixture(const std::string& name) {
    return std::filesystem::path(KORVALEN_SOURCE_DIR) / "tests" / "game" / "replay" / "fixtures" / name;
}

} // namespace replaytest
