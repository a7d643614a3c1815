/*
 * Turns the figures of a replayed match into a result, and then into JSON or plain text. Conclude
 * works on innings that are already filled in, so it belongs after them and before ToJson or
 * ToText, which only read the stored fields. Neither output works out a result or sorts the
 * approximations itself.
 */
#include "game/replay/ReplayReport.h"

#include <algorithm>

#include <fmt/format.h>

using nlohmann::json;

// Whole overs and the balls left over, not a decimal fraction: 118 legal balls give 118 / 6 = 19
// and 118 % 6 = 4, so "19.4".
std::string OversText(int legalBalls) { return std::to_string(legalBalls / 6) + "." + std::to_string(legalBalls % 6); }

ResultReport GameResult(const InningsReport& first, const InningsReport& second) {
    const int target = first.runs + 1;
    // The target includes the extra winning run, so it is taken off again: 150 against 140 gives
    // 151 - 140 - 1 = "10 Runs". Level totals also end here, as "0 Runs".
    if (second.runs < target) return {first.team, std::to_string(target - second.runs - 1) + " Runs"};
    return {second.team, std::to_string(10 - second.wickets) + " Wickets"};
}

void ReplayReport::Conclude() {
    const InningsReport* regular[2] = {nullptr, nullptr};
    int k = 0;
    // The search ends at the second regular innings; with fewer than two, result keeps what it
    // had.
    for (size_t i = 0; i < innings.size() && k < 2; ++i)
        if (!innings[i].superOver) regular[k++] = &innings[i];
    if (regular[0] && regular[1]) result = GameResult(*regular[0], *regular[1]);
    // Stable, so notes on the same delivery keep the order they were added in; ball 0 sorts ahead
    // of ball 1 of the same over.
    std::stable_sort(approximations.begin(), approximations.end(), [](const Approximation& a, const Approximation& b) {
        if (a.innings != b.innings) return a.innings < b.innings;
        if (a.over != b.over) return a.over < b.over;
        return a.ball < b.ball;
    });
}

json ReplayReport::ToJson() const {
    json out = json::object();
    json inns = json::array();
    for (const auto& in : innings) {
        // Made an array up front so that an empty list comes out as [] and not as null.
        json bat = json::array();
        for (const auto& b : in.batting)
            bat.push_back({{"name", b.name}, {"status", b.status}, {"bowler", b.bowler}, {"runs", b.runs},
                           {"balls", b.balls}, {"fours", b.fours}, {"sixes", b.sixes}, {"out", b.out}});
        json bowl = json::array();
        for (const auto& b : in.bowling)
            bowl.push_back({{"name", b.name}, {"overs", b.overs}, {"balls", b.balls}, {"runs", b.runs},
                            {"wickets", b.wickets}});
        inns.push_back({{"team", in.team}, {"super_over", in.superOver}, {"runs", in.runs}, {"wickets", in.wickets},
                        {"legal_balls", in.legalBalls}, {"overs", in.overs}, {"extras", in.extras},
                        {"fours", in.fours}, {"sixes", in.sixes}, {"batting", bat}, {"bowling", bowl}});
    }
    out["innings"] = inns;
    out["result"] = {{"winner", result.winner}, {"margin", result.margin}};
    json ap = json::array();
    for (const auto& a : approximations)
        ap.push_back({{"innings", a.innings}, {"over", a.over}, {"ball", a.ball}, {"what", a.what}});
    out["approximations"] = ap;
    return out;
}

std::string ReplayReport::ToText() const {
    std::string s;
    for (size_t i = 0; i < innings.size(); ++i) {
        const auto& in = innings[i];
        s += fmt::format("Innings {}{}: {}\n", i + 1, in.superOver ? " (super over)" : "", in.team);
        // The row format below repeats these widths, so change both together. They pad but do not
        // cut: a longer name pushes the rest of its row to the right.
        s += fmt::format("  {:<28} {:<10} {:<24} {:>4} {:>4} {:>3} {:>3}\n", "Batter", "Status", "Bowler", "R", "B",
                         "4s", "6s");
        for (const auto& b : in.batting)
            s += fmt::format("  {:<28} {:<10} {:<24} {:>4} {:>4} {:>3} {:>3}\n", b.name, b.status, b.bowler, b.runs,
                             b.balls, b.fours, b.sixes);
        s += fmt::format("  Extras {}   Total {}-{}   Overs {} ({} legal balls)   4s {}  6s {}\n", in.extras, in.runs,
                         in.wickets, in.overs, in.legalBalls, in.fours, in.sixes);
        s += fmt::format("  {:<28} {:>5} {:>4} {:>3}\n", "Bowler", "O", "R", "W");
        for (const auto& b : in.bowling)
            s += fmt::format("  {:<28} {:>5} {:>4} {:>3}\n", b.name, b.overs, b.runs, b.wickets);
        s += "\n";
    }
    if (!result.winner.empty())
        s += fmt::format("Result: {} won by {}\n", result.winner, result.margin);
    else
        s += "Result: none\n";
    if (!approximations.empty()) {
        s += fmt::format("Approximations ({}):\n", approximations.size());
        for (const auto& a : approximations)
            s += fmt::format("  innings {} over {} ball {}: {}\n", a.innings, a.over, a.ball, a.what);
    }
    return s;
}
