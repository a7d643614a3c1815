/*
 * Plays a replay plan ball by ball into batting and bowling rows, one innings at a time, and
 * returns the finished report. Rows are kept by player slot: each delivery finds its striker,
 * partner and bowler, splits the runs between batter, extras and bowler, then adds up wickets and
 * total again to decide whether the innings stops. The first innings that is not a super over sets
 * the target for the next such innings. Where play stops short of the file's deliveries, or the
 * file runs out first, a note joins the plan's approximations.
 */
#include "game/replay/GameRulesTally.h"

#include <algorithm>

namespace {

struct Bat {
    BattingRow row;
    bool in = false;
};
// `firstOver` holds the number of completed overs at the bowler's first ball; -1 means he has not
// bowled, which keeps him off the card.
struct Bowl {
    BowlingRow row;
    int firstOver = -1;
};

} // namespace

ReplayReport GameRulesTally::Run(const ReplayPlan& plan) {
    ReplayReport report;
    report.approximations = plan.approximations;
    std::vector<InningsReport> done;
    int target = 0;
    int regularCount = 0;
    for (size_t i = 0; i < plan.innings.size(); ++i) {
        const PlannedInnings& pi = plan.innings[i];
        const PlannedTeam& bt = plan.teams[pi.battingTeam];
        const PlannedTeam& ft = plan.teams[pi.bowlingTeam];
        // Both vectors are indexed by the slot SlotOf returns, so a slot must stay below 11 and
        // each team needs eleven player entries.
        std::vector<Bat> bats(11);
        std::vector<Bowl> bowls(11);
        std::vector<int> battingOrder;
        for (int s = 0; s < 11; ++s) {
            bats[s].row.name = bt.players[s];
            bowls[s].row.name = ft.players[s];
        }
        InningsReport in;
        in.team = bt.name;
        in.superOver = pi.superOver;
        int legal = 0, wickets = 0, extras = 0, overCount = 0;
        // True only while exactly one regular innings is behind, because `target` comes from that
        // one; after two, no innings stops on a target.
        const bool chasing = pi.chasing && regularCount == 1;
        size_t played = 0;
        bool ended = false;
        for (const auto& pd : pi.deliveries) {
            const MappedDelivery& md = pd.mapped;
            const BallData& r = md.record;
            // Finds a batter's slot and puts him in the batting order on his first ball at either
            // end. An unknown name gives -1, which the checks below use to skip his row.
            auto bring = [&](const std::string& n) {
                const int s = plan.SlotOf(pi.battingTeam, n);
                if (s < 0) return -1;
                if (!bats[s].in) {
                    bats[s].in = true;
                    bats[s].row.status = "NOT OUT";
                    battingOrder.push_back(s);
                }
                return s;
            };
            const int striker = bring(md.striker);
            const int nonStriker = bring(md.nonStriker);
            const int bowler = plan.SlotOf(pi.bowlingTeam, md.bowler);

            // A boundary is already inside _ScoreToAdd, so runningScore counts only when the ball
            // did not reach the rope.
            int runs = r._ScoreToAdd + (r.hitbyBoundry ? 0 : r.runningScore);
            const bool illegal = r._noBall || (r._wideball && !r.hitbyBat);
            std::string status = r.runOut ? "Run out" : "NOT OUT";
            bool out = false;
            const int bowlerRuns = runs;  // the bowler is charged every run of the delivery
            // With two completed runs the record holds 3: the bowler is charged 3 and the striker
            // credited 2. The test keeps a run-out without runs at 0.
            if (r.runOut && runs > 0) --runs;  // the run being attempted
            if (illegal) {
                ++extras;
                // The one-run extra was counted in `extras`, so it must leave the striker's share:
                // a no-ball hit for four arrives as 5 and becomes 1 extra and 4 to the bat.
                if (runs > 0) --runs;
                out = r.runOut;
            } else {
                if (r.ballcaught) status = "C";
                else if (r.hitByWicket) status = "B";
                else if (r.LegBeforeWicket) status = "LBW";
                out = r.ballcaught || r.hitByWicket || r.LegBeforeWicket || r.runOut;
                ++legal;
            }
            // The striker faces every ball but an untouched wide and keeps its runs; a run-out is
            // his partner's unless the record says it was his.
            const int dismissed = r.runOut && !r.runOutStriker && status == "Run out" ? nonStriker : striker;
            // Tested after the deductions above, so a no-ball hit for six (7, now 6) is still a
            // six and one hit for four (5, now 4) a four.
            const bool four = r.hitbyBat && r.hitbyBoundry && runs < 6;
            const bool six = r.hitbyBat && r.hitbyBoundry && runs >= 6;
            if (striker >= 0) {
                BattingRow& b = bats[striker].row;
                b.runs += runs;
                if (!(r._wideball && !r.hitbyBat)) ++b.balls;
                b.fours += four;
                b.sixes += six;
            }
            if (dismissed >= 0) {
                BattingRow& b = bats[dismissed].row;
                b.out = out;
                b.status = status;
                if (out && bowler >= 0) b.bowler = ft.players[bowler];
            }
            if (bowler >= 0) {
                Bowl& bw = bowls[bowler];
                if (bw.firstOver < 0) bw.firstOver = overCount;
                bw.row.runs += bowlerRuns;
                if (!illegal) ++bw.row.balls;
                if (!illegal && (r.hitByWicket || r.ballcaught || r.LegBeforeWicket)) ++bw.row.wickets;
            }
            // Moves on after the sixth legal ball has been credited, so that ball still belongs to
            // the over it closes.
            if (!illegal && legal % 6 == 0) ++overCount;
            // Recounted from the rows after each ball, so the end test sees the same figures as
            // the final card.
            wickets = 0;
            int total = extras;
            for (const auto& b : bats) {
                wickets += b.row.out ? 1 : 0;
                total += b.row.runs;
            }
            ++played;
            // The scoring engine's end-of-innings test after every delivery.
            if (legal >= pi.gameOvers * 6 || wickets >= 10 || (chasing && total >= target)) {
                ended = true;
                break;
            }
        }
        const int number = static_cast<int>(i) + 1;
        // `played` is the index of the first delivery not bowled: if 120 of 125 were played, the
        // note points at the 121st and reports 5 left.
        if (played < pi.deliveries.size()) {
            const auto& next = pi.deliveries[played];
            report.approximations.push_back({number, next.over, next.ball,
                                             "the game ended the innings here; " +
                                                 std::to_string(pi.deliveries.size() - played) +
                                                 " deliveries of the file not played"});
        } else if (!ended) {
            const int over = pi.deliveries.empty() ? 0 : pi.deliveries.back().over;
            const int ball = pi.deliveries.empty() ? 0 : pi.deliveries.back().ball;
            report.approximations.push_back({number, over, ball,
                                             "the file's innings stops here; the replay closes it (the game would play on)"});
        }
        for (int s : battingOrder) in.batting.push_back(bats[s].row);
        std::vector<const Bowl*> used;
        for (const auto& b : bowls)
            if (b.firstOver >= 0) used.push_back(&b);
        // Lists bowlers by the over they first bowled in; two who share that over stay in slot
        // order.
        std::stable_sort(used.begin(), used.end(), [](const Bowl* a, const Bowl* b) { return a->firstOver < b->firstOver; });
        for (const Bowl* b : used) {
            BowlingRow row = b->row;
            row.overs = OversText(row.balls);
            in.bowling.push_back(row);
        }
        in.legalBalls = legal;
        in.overs = OversText(legal);
        in.extras = extras;
        in.runs = extras;
        for (const auto& b : bats) {
            in.runs += b.row.runs;
            in.wickets += b.row.out ? 1 : 0;
            in.fours += b.row.fours;
            in.sixes += b.row.sixes;
        }
        if (!pi.superOver && regularCount < 2) {
            // One more than the first regular innings made: 160 sets 161.
            if (regularCount == 0) target = in.runs + 1;
            ++regularCount;
        }
        done.push_back(in);
    }
    report.innings = done;
    report.Conclude();
    return report;
}
