#include "game/replay/DeliveryMapper.h"

namespace {

bool IsRetirementNotOut(const std::string& kind) { return kind == "retired hurt" || kind == "retired not out"; }

// Runs run on a run-out ball. The scorecards take one run off a run-out delivery (the run being
// attempted), so k completed runs are recorded as k + 1; with none completed, 0 stays 0.
int RunOutRunningScore(int completed) { return completed > 0 ? completed + 1 : 0; }

} // namespace

MappedDelivery DeliveryMapper::Map(const CricsheetDelivery& d) {
    MappedDelivery m;
    BallData& r = m.record;
    m.striker = d.batter;
    m.nonStriker = d.non_striker;
    m.bowler = d.bowler;
    auto approx = [&](std::string what) { m.approximations.push_back(std::move(what)); };

    // Runs that the game can only show as runs run (or a boundary) without the bat.
    int unbatted = 0;
    bool unbattedCanBeBoundary = false;
    if (d.noballs > 0) {
        r._noBall = true;
        r._ScoreToAdd += 1;
        if (d.noballs > 1) {
            unbatted += d.noballs - 1;
            unbattedCanBeBoundary = true;
            approx("no-ball worth " + std::to_string(d.noballs) + ": the runs beyond the first are credited to the batter");
        }
        if (d.wides > 0) {
            unbatted += d.wides;
            approx("wide and no-ball on one delivery: scored as a no-ball, the wide runs credited to the batter");
        }
    } else if (d.wides > 0) {
        r._wideball = true;
        r._ScoreToAdd += 1;
        if (d.wides > 1) {
            unbatted += d.wides - 1;
            unbattedCanBeBoundary = true;
            approx("wide worth " + std::to_string(d.wides) + ": the runs beyond the first are credited to the batter");
        }
    }
    if (d.byes > 0 || d.legbyes > 0) {
        const bool leg = d.legbyes > 0;
        const int n = d.byes + d.legbyes;
        unbatted += n;
        unbattedCanBeBoundary = true;
        approx(std::to_string(n) + (leg ? " leg-byes" : " byes") + ": credited to the batter and the bowler");
    }
    if (d.penalty > 0) {
        unbatted += d.penalty;
        approx(std::to_string(d.penalty) + " penalty runs: scored as runs for the batter");
    }

    // The dismissal the game will give, if any.
    const CricsheetWicket* wicket = nullptr;
    for (const auto& w : d.wickets) {
        if (IsRetirementNotOut(w.kind)) {
            approx(w.kind + " (" + w.player_out + "): the game has no retirement; the batter leaves without a dismissal");
            continue;
        }
        if (wicket) {
            approx("second wicket on one delivery (" + w.kind + ", " + w.player_out + ") dropped");
            continue;
        }
        wicket = &w;
    }
    const bool illegal = r._noBall || r._wideball;
    std::string kind = wicket ? wicket->kind : std::string{};
    if (wicket) {
        if (kind == "caught and bowled") {
            approx("caught and bowled: scored as caught");
            kind = "caught";
        } else if (kind == "stumped" || kind == "hit wicket") {
            if (illegal) {
                approx(kind + " off a " + std::string(r._noBall ? "no-ball" : "wide") +
                       ": scored as run out (no wicket for the bowler)");
                kind = "run out";
            } else {
                approx(kind + ": scored as bowled");
                kind = "bowled";
            }
        } else if (kind == "caught" || kind == "bowled" || kind == "lbw") {
            if (illegal) {
                // The game never gives these off a no-ball or an untouched wide.
                approx(kind + " off an illegal delivery: scored as run out");
                kind = "run out";
            }
        } else if (kind != "run out") {
            approx(kind + ": scored as run out");
            kind = "run out";
        }
    }

    const int bat = d.runsBatter;
    if (bat > 0 || kind == "caught" || d.gameBatTouched) r.hitbyBat = true;
    const bool batBoundary = (bat == 4 || bat == 6) && !d.nonBoundary && kind != "run out";
    if (batBoundary) {
        r.hitbyBoundry = true;
        r._ScoreToAdd += bat;
        if (bat == 4) {
            r.hitbyGround = true;
            r.groundhits = 1;
        }
        if (unbatted > 0) approx(std::to_string(unbatted) + " extra runs on a boundary ball: lost (the game adds nothing to a boundary)");
    } else if (bat == 0 && unbatted == 4 && unbattedCanBeBoundary && kind != "run out") {
        // Four byes, leg-byes or wides: the ball reached the rope without the bat.
        r.hitbyBoundry = true;
        r._ScoreToAdd += 4;
    } else if (kind == "run out") {
        const int completed = bat + unbatted;
        r.runningScore = d.gameRunningScore.value_or(RunOutRunningScore(completed));
        if (!d.gameRunningScore && completed > 0)
            approx("run out after " + std::to_string(completed) + " completed runs: the bowler is also charged the run being attempted");
    } else {
        r.runningScore = bat + unbatted;
    }

    if (kind == "caught") r.ballcaught = true;
    if (kind == "bowled") r.hitByWicket = true;
    if (kind == "lbw") r.LegBeforeWicket = true;
    if (kind == "run out") {
        r.runOut = true;
        // The striker keeps the ball faced and its runs whoever is run out; the record says
        // when it was the striker himself (the game's own run-outs are his partner's).
        r.runOutStriker = wicket->player_out == d.batter;
        m.dismissed = r.runOutStriker ? m.striker : m.nonStriker;
    } else if (!kind.empty()) {
        m.dismissed = m.striker;
    }
    m.legal = !r._noBall && !(r._wideball && !r.hitbyBat);
    return m;
}

CricsheetDelivery DeliveryMapper::Unmap(const BallData& r, const std::string& striker, const std::string& nonStriker,
                                        const std::string& bowler) {
    CricsheetDelivery d;
    d.batter = striker;
    d.non_striker = nonStriker;
    d.bowler = bowler;
    const bool untouchedWide = r._wideball && !r.hitbyBat;
    if (r._noBall) d.noballs = 1;
    if (untouchedWide) d.wides = 1;
    // What the scorecards credit beyond the one-run extra.
    int runs = r._ScoreToAdd + (r.hitbyBoundry ? 0 : r.runningScore);
    if (r.runOut && runs > 0) --runs;
    if ((r._noBall || untouchedWide) && runs > 0) --runs;
    if (runs > 0) {
        if (r.hitbyBat) {
            d.runsBatter = runs;
            d.nonBoundary = !r.hitbyBoundry && (runs == 4 || runs == 6);
        } else if (untouchedWide) {
            d.wides += runs;
        } else {
            d.byes = runs;
        }
    }
    const bool dismissal = r.runOut || (!r._noBall && !untouchedWide && (r.ballcaught || r.hitByWicket || r.LegBeforeWicket));
    if (dismissal) {
        CricsheetWicket w;
        if (!r._noBall && !untouchedWide && r.ballcaught)
            w.kind = "caught";
        else if (!r._noBall && !untouchedWide && r.hitByWicket)
            w.kind = "bowled";
        else if (!r._noBall && !untouchedWide && r.LegBeforeWicket)
            w.kind = "lbw";
        else
            w.kind = "run out";
        w.player_out = r.runOut && !r.runOutStriker && w.kind == "run out" ? d.non_striker : d.batter;
        d.wickets.push_back(w);
    }
    // What the standard fields lose: a bat touch that scored nothing, and the runs run on a
    // run-out delivery (the scorecards charge the bowler for them but credit one fewer).
    if (r.hitbyBat && d.runsBatter == 0 && !(dismissal && d.wickets[0].kind == "caught")) d.gameBatTouched = true;
    if (r.runOut) d.gameRunningScore = r.runningScore;
    d.runsExtras = d.wides + d.noballs + d.byes + d.legbyes;
    d.runsTotal = d.runsBatter + d.runsExtras;
    return d;
}
