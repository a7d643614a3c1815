/*
 * Builds the JSON tree for a match from the inside out, deliveries into overs, overs into innings,
 * and joins them to `meta` and `info`; ToText prints that tree. Most optional values are left out
 * when empty or zero, which CricsheetReader reads back as the same defaults.
 */
#include "game/replay/CricsheetWriter.h"

using nlohmann::json;

namespace {

json DeliveryJson(const CricsheetDelivery& d) {
    json out = json::object();
    out["batter"] = d.batter;
    out["bowler"] = d.bowler;
    out["non_striker"] = d.non_striker;
    // Extras and total are worked out from the parts, and the stored runsExtras and runsTotal are
    // not used. A no-ball hit for four gives extras 1 and total 5.
    const int extras = d.wides + d.noballs + d.byes + d.legbyes + d.penalty;
    json runs = {{"batter", d.runsBatter}, {"extras", extras}, {"total", d.runsBatter + extras}};
    if (d.nonBoundary) runs["non_boundary"] = true;
    out["runs"] = runs;
    json ex = json::object();
    if (d.wides) ex["wides"] = d.wides;
    if (d.noballs) ex["noballs"] = d.noballs;
    if (d.byes) ex["byes"] = d.byes;
    if (d.legbyes) ex["legbyes"] = d.legbyes;
    if (d.penalty) ex["penalty"] = d.penalty;
    if (!ex.empty()) out["extras"] = ex;
    if (!d.wickets.empty()) {
        json ws = json::array();
        for (const auto& w : d.wickets) {
            json wj = {{"kind", w.kind}, {"player_out", w.player_out}};
            if (!w.fielders.empty()) {
                json fs = json::array();
                // The double braces make an object with one key; a single pair would make the
                // two-element list ["name", f].
                for (const auto& f : w.fielders) fs.push_back({{"name", f}});
                wj["fielders"] = fs;
            }
            ws.push_back(wj);
        }
        out["wickets"] = ws;
    }
    if (d.gameBatTouched || d.gameRunningScore) {
        json g = json::object();
        if (d.gameBatTouched) g["bat"] = true;
        // Tests whether a value is set, not whether it is nonzero, so a run-out with a recorded 0
        // keeps it.
        if (d.gameRunningScore) g["running_score"] = *d.gameRunningScore;
        out["game"] = g;
    }
    return out;
}

} // namespace

json CricsheetWriter::ToJson(const CricsheetMatch& m) {
    json info = json::object();
    info["balls_per_over"] = m.ballsPerOver;
    if (m.overs) info["overs"] = *m.overs;
    info["match_type"] = m.matchType.empty() ? std::string("T20") : m.matchType;
    info["teams"] = m.teams;
    // Starts as an object because a default json value is null, which the reader refuses for
    // `players`.
    json players = json::object();
    for (const auto& [team, names] : m.players) players[team] = names;
    info["players"] = players;
    json outcome = json::object();
    if (!m.outcome.winner.empty()) outcome["winner"] = m.outcome.winner;
    if (!m.outcome.result.empty()) outcome["result"] = m.outcome.result;
    if (m.outcome.byRuns || m.outcome.byWickets) {
        json by = json::object();
        if (m.outcome.byRuns) by["runs"] = *m.outcome.byRuns;
        if (m.outcome.byWickets) by["wickets"] = *m.outcome.byWickets;
        outcome["by"] = by;
    }
    if (!m.outcome.method.empty()) outcome["method"] = m.outcome.method;
    if (!outcome.empty()) info["outcome"] = outcome;

    json innings = json::array();
    for (const auto& inn : m.innings) {
        json ij = {{"team", inn.team}};
        // An innings without overs is written with an empty list, which the reader accepts.
        json overs = json::array();
        for (const auto& o : inn.overs) {
            json ds = json::array();
            for (const auto& d : o.deliveries) ds.push_back(DeliveryJson(d));
            overs.push_back({{"over", o.over}, {"deliveries", ds}});
        }
        ij["overs"] = overs;
        if (inn.targetRuns) {
            json t = {{"runs", *inn.targetRuns}};
            if (inn.targetOvers) t["overs"] = *inn.targetOvers;
            ij["target"] = t;
        }
        if (inn.superOver) ij["super_over"] = true;
        innings.push_back(ij);
    }
    return {{"meta", {{"data_version", "1.1.0"}, {"revision", 1}}}, {"info", info}, {"innings", innings}};
}

// Indents by two spaces. The library's dump throws if a name is not valid UTF-8.
std::string CricsheetWriter::ToText(const CricsheetMatch& m) { return ToJson(m).dump(2); }
