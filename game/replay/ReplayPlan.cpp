/*
 * Turns a match file into what the scorecards can hold: two teams of exactly eleven slots and a
 * list of mapped deliveries per innings. Build works in passes: it settles the team names,
 * collects who batted and bowled, hands out slots, then plans each innings and notes where the
 * game will differ. Slots are the shared key: SlotOf finds them by name, and MakeTeamsData lays
 * out its players in the same order. Slots must be complete before the innings are played or
 * tallied.
 */
#include "game/replay/ReplayPlan.h"

#include <algorithm>

namespace {

// Both sides are filled up to this size, and GameRulesTally indexes eleven players per team
// without checking.
constexpr int kEleven = 11;

// A new name is added while there is room for it; once two teams are known, any other name gives
// -1.
int TeamIndex(const CricsheetMatch& m, std::vector<std::string>& names, const std::string& team) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == team) return static_cast<int>(i);
    if (names.size() < 2) {
        names.push_back(team);
        return static_cast<int>(names.size() - 1);
    }
    return -1;
}

// The total the file states through its deliveries and penalty runs.
int FileTotal(const CricsheetInnings& in) {
    // Penalty runs count here because the sum is compared with the file's own target; the game
    // does not score them.
    int runs = in.penaltyPre + in.penaltyPost;
    for (const auto& o : in.overs)
        for (const auto& d : o.deliveries) runs += d.runsTotal;
    return runs;
}

} // namespace

int ReplayPlan::SlotOf(int team, const std::string& name) const {
    const auto& t = teams[team];
    auto it = t.slotOf.find(name);
    return it == t.slotOf.end() ? -1 : it->second;
}

ReplayPlan ReplayPlan::Build(const CricsheetMatch& m) {
    ReplayPlan plan;
    // The listed teams keep their order. If the file lists none, the side batting first becomes
    // team 0.
    std::vector<std::string> names = m.teams;
    if (names.size() > 2) names.resize(2);
    for (const auto& in : m.innings) TeamIndex(m, names, in.team);
    while (names.size() < 2) names.push_back(names.empty() ? "Team A" : "Team B");
    const int scheduled = m.overs.value_or(20);

    // Order of appearance per team: batters, then bowlers, then the listed players.
    std::vector<std::string> order[2];
    std::vector<std::string> bowlers[2], batters[2];
    // Skips empty names and repeats, so each list keeps the order of first appearance.
    auto add = [](std::vector<std::string>& v, const std::string& n) {
        if (!n.empty() && std::find(v.begin(), v.end(), n) == v.end()) v.push_back(n);
    };
    for (const auto& in : m.innings) {
        const int bat = TeamIndex(m, names, in.team);
        // Deliveries of a third team are left out here, so its players get no slots from them.
        if (bat < 0) continue;
        for (const auto& o : in.overs)
            for (const auto& d : o.deliveries) {
                add(batters[bat], d.batter);
                add(batters[bat], d.non_striker);
                // The bowler belongs to the other side, hence 1 - bat.
                add(bowlers[1 - bat], d.bowler);
            }
    }
    for (int t = 0; t < 2; ++t) {
        // Batters come first, so the slots follow the batting order and a player who also bowls
        // keeps the batting slot.
        for (const auto& n : batters[t]) add(order[t], n);
        for (const auto& n : bowlers[t]) add(order[t], n);
        if (auto it = m.players.find(names[t]); it != m.players.end())
            for (const auto& n : it->second) add(order[t], n);
        PlannedTeam& pt = plan.teams[t];
        pt.name = names[t];
        for (size_t i = 0; i < order[t].size(); ++i) {
            const std::string& n = order[t][i];
            if (i < static_cast<size_t>(kEleven)) {
                pt.slotOf[n] = static_cast<int>(i);
                pt.players.push_back(n);
            } else {
                // More than eleven took part (a substitute who batted or bowled). The game has
                // eleven records: share the last one.
                const bool tookPart = std::find(batters[t].begin(), batters[t].end(), n) != batters[t].end() ||
                                      std::find(bowlers[t].begin(), bowlers[t].end(), n) != bowlers[t].end();
                // With twelve who took part, the last has i = 11 and is given slot 10. A listed
                // player past the eleventh who did not take part gets no slot and no note, and
                // SlotOf returns -1 for the name.
                if (tookPart) {
                    pt.slotOf[n] = kEleven - 1;
                    plan.approximations.push_back({0, 0, 0, names[t] + ": more than eleven players took part; " + n +
                                                                " shares the record of " + pt.players.back()});
                }
            }
        }
        // With nine known names this adds "player 10" and "player 11" in slots 9 and 10.
        for (int i = static_cast<int>(pt.players.size()); i < kEleven; ++i) {
            std::string n = names[t] + " player " + std::to_string(i + 1);
            pt.slotOf[n] = i;
            pt.players.push_back(n);
        }
        pt.bowls.assign(kEleven, false);
        pt.bats.assign(kEleven, false);
        // Every bowler and batter got a slot above, so the lookup by [] never inserts a new entry.
        for (const auto& n : bowlers[t]) pt.bowls[pt.slotOf[n]] = true;
        for (const auto& n : batters[t]) pt.bats[pt.slotOf[n]] = true;
        // The bowling card needs someone able to bowl, even for a side that never fielded.
        if (std::none_of(pt.bowls.begin(), pt.bowls.end(), [](bool b) { return b; })) pt.bowls[kEleven - 1] = true;
    }

    int regular = 0;
    int firstInningsTotal = 0;
    for (size_t i = 0; i < m.innings.size(); ++i) {
        const CricsheetInnings& in = m.innings[i];
        const int number = static_cast<int>(i) + 1;
        auto approx = [&](int over, int ball, std::string what) {
            plan.approximations.push_back({number, over, ball, std::move(what)});
        };
        PlannedInnings pi;
        // The -1 of a third team becomes 0, so the value can index the teams.
        pi.battingTeam = std::max(0, TeamIndex(m, names, in.team));
        pi.bowlingTeam = 1 - pi.battingTeam;
        pi.superOver = in.superOver;
        if (in.superOver) {
            approx(0, 0, "super over: the game has none; scored as an innings of its own, outside the result");
        } else {
            // Super overs are not counted, so one between two regular innings does not shift which
            // of them chases.
            ++regular;
            pi.chasing = regular == 2;
            if (regular > 2) approx(0, 0, "a third regular innings: the game plays two; scored outside the result");
        }
        const int legal = in.LegalBalls();
        const int base = in.superOver ? 1 : scheduled;
        // Rounds up to whole overs: 125 legal balls in a 20-over match give (125 + 5) / 6 = 21
        // overs, while 118 keep the scheduled 20. Without the extra over the game would end the
        // innings before the file does.
        pi.gameOvers = std::max(base, (legal + 5) / 6);
        if (legal > base * 6)
            approx(0, 0, std::to_string(legal) + " legal balls in " + std::to_string(base) +
                             " overs: the game is given " + std::to_string(pi.gameOvers) + " overs to play them all");
        if (in.penaltyPre > 0)
            approx(0, 0, std::to_string(in.penaltyPre) + " penalty runs before the innings: not representable, not scored");
        if (in.penaltyPost > 0)
            approx(0, 0, std::to_string(in.penaltyPost) + " penalty runs after the innings: not representable, not scored");
        // Set while planning the first regular innings, ready for the target check when the second
        // comes.
        if (!in.superOver && regular == 1) firstInningsTotal = FileTotal(in);
        // A revised (rain) target: the game only knows first innings + 1.
        if (pi.chasing && in.targetRuns && *in.targetRuns != firstInningsTotal + 1)
            approx(0, 0, "the game sets its own target (first innings + 1); the file's target is " +
                             std::to_string(*in.targetRuns) + (in.targetOvers ? " in " + std::to_string(*in.targetOvers) + " overs" : ""));
        for (size_t k = 0; k < in.overs.size(); ++k) {
            const CricsheetOver& o = in.overs[k];
            int legalInOver = 0;
            for (size_t b = 0; b < o.deliveries.size(); ++b) {
                PlannedDelivery pd;
                pd.over = o.over;
                // The position in the over from 1, counting wides and no-balls, so an over with
                // one wide can have a ball 7.
                pd.ball = static_cast<int>(b) + 1;
                pd.mapped = DeliveryMapper::Map(o.deliveries[b]);
                // The mapper does not know where a delivery stands, so its notes get their
                // innings, over and ball here.
                for (const auto& a : pd.mapped.approximations) approx(pd.over, pd.ball, a);
                if (pd.mapped.legal) ++legalInOver;
                pi.deliveries.push_back(std::move(pd));
            }
            // The final over may be short simply because the innings ended, so only earlier short
            // overs are noted. After a five-ball over, the game takes the first ball of the next
            // one as its sixth.
            const bool last = k + 1 == in.overs.size();
            if (legalInOver > 6)
                approx(o.over, 0, "over of " + std::to_string(legalInOver) +
                                      " legal balls: the game starts its next over after the sixth");
            else if (legalInOver < 6 && !last)
                approx(o.over, 0, "over of " + std::to_string(legalInOver) +
                                      " legal balls: the game carries it into the next over");
        }
        plan.innings.push_back(std::move(pi));
    }
    return plan;
}

// Ownership sits in players, teams and squads; _teams, _squads and both _players lists hold plain
// pointers into them. Each pointer is therefore taken before its owner is moved into the data.
std::unique_ptr<TeamsData> ReplayPlan::MakeTeamsData() const {
    auto data = TeamsData::Fallback();  // for the icons and tints; its teams are replaced
    data->players.clear();
    data->squads.clear();
    data->teams.clear();
    data->_teams.clear();
    data->_squads.clear();
    data->fallback = false;
    for (int t = 0; t < 2; ++t) {
        auto team = std::make_unique<Team>();
        team->_teamName = teams[t].name;
        team->_teamshortName = teams[t].name.substr(0, 3);
        // The plan's team index, which ReplayDriver also sets as T1 and T2.
        team->TeamID = t;
        auto squad = std::make_unique<CompleteTeamSquad>();
        for (int i = 0; i < kEleven; ++i) {
            auto p = std::make_unique<PlayerStats>();
            p->_playerName = teams[t].players[static_cast<size_t>(i)];
            p->TeamID = t;
            p->playerId = i;
            p->isCaptain = i == 0;
            const bool bowls = teams[t].bowls[static_cast<size_t>(i)];
            const bool bats = teams[t].bats[static_cast<size_t>(i)];
            // Bowling and batting makes an all-rounder, bowling alone a bowler; anyone else is a
            // batsman, including players who did neither.
            p->_playerRole = bowls ? (bats ? PlayerStats::playerRole::AllRounder : PlayerStats::playerRole::Bowler)
                                   : PlayerStats::playerRole::Batsman;
            // Squad and team list the same players in slot order, so a position in _players equals
            // the plan's slot.
            squad->_players.push_back(p.get());
            team->_players.push_back(p.get());
            data->players.push_back(std::move(p));
        }
        data->_teams.push_back(team.get());
        data->_squads.push_back(squad.get());
        data->teams.push_back(std::move(team));
        data->squads.push_back(std::move(squad));
    }
    return data;
}
