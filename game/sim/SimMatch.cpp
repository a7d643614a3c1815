/*
 * Plays whole matches between computer-run sides with no window, prints each result and, for a
 * series of matches, the share of every kind of delivery. RunSimMatch calls PlayOne once per seed;
 * PlayOne sets the process-wide game state, loads the match scene and steps frames until the
 * autopilot reports the end or a time limit passes. Each finished delivery arrives through
 * DeliveryEvents::OnBallFinished, where Classify splits its runs and wicket, Describe words it for
 * the log and a Tally shared by the whole series counts it. The game state is static, so matches
 * run one after another, and each one takes down its handlers, scene registration and store before
 * the next begins.
 */
#include "game/sim/SimMatch.h"

#include <fmt/format.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <ostream>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Network.h"
#include "engine/store/KeyValueStore.h"
#include "game/delivery/Ball.h"
#include "game/fielding/Fielder.h"
#include "game/fielding/StrikerView.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/data/FieldGeometry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/batting/BattingUiManager.h"
#include "game/match/MatchManager.h"
#include "game/data/AppController.h"
#include "game/data/Team.h"
#include "game/match/MatchAutopilot.h"
#include "game/match/MatchSceneRig.h"
#include "game/replay/CricsheetWriter.h"
#include "game/replay/InningsRecorder.h"
#include "game/match/MatchScene.h"
#include "game/data/PlayerStats.h"
#include "game/scoring/BattingScorecard.h"
#include "game/scoring/BowlingScoreCard.h"
#include "game/scoring/ScoreCardManager.h"
#include "game/events/MatchState.h"
#include "game/events/DeliveryEvents.h"

namespace {

// How one finished delivery reads.
struct BallKind {
    // Both flags can stand beside runs or a wicket; they say how the ball was called, not what
    // came of it.
    bool wide = false, noBall = false;
    int bat = 0;         // runs to the batsman's name: run, or the boundary off the bat
    int extras = 0;      // wides, no-balls, byes
    // Points at a string literal, null when nobody is out. PlayOne also uses the text as the key
    // for the wicket counts.
    const char* wicket = nullptr;
};

// Splits one delivery's runs between the batsman and the extras. A wide or no-ball costs one
// penalty run, and just one if both flags are set. A boundary is read from _ScoreToAdd, which is
// taken to hold the penalty already: a no-ball hit for four with 5 to add gives 5 - 1 = 4 to the
// bat and 1 extra, while a wide that runs to the rope with 5 to add gives no bat runs and 4 + 1 =
// 5 extras.
BallKind Classify(const BallData& b) {
    BallKind k;
    k.wide = b._wideball;
    k.noBall = b._noBall;
    const int penalty = (k.wide || k.noBall) ? 1 : 0;
    if (b.hitbyBoundry) {
        const int boundary = b._ScoreToAdd - penalty;
        if (b.hitbyBat) k.bat = boundary;
        else k.extras += boundary;
    } else if (b.hitbyBat) {
        // Runs that were run come from runningScore, which has no penalty taken off it, unlike the
        // boundary figure above.
        k.bat = b.runningScore;
    } else {
        k.extras += b.runningScore;
    }
    // Added after the split so the penalty goes to the extras even when the bat made the other
    // runs.
    k.extras += penalty;
    // As the batting card has it: on a fair ball a catch, the stumps or the pads come before a
    // run-out on the same delivery; off a no-ball or a wide the bat did not touch only a run-out
    // stands.
    const bool fair = !k.noBall && !(k.wide && !b.hitbyBat);
    // The order of these tests decides the wicket when several flags are set: a catch hides a
    // run-out on the same ball. A wide the bat touched still counts as fair here.
    if (fair && b.ballcaught) k.wicket = "caught";
    else if (fair && b.hitByWicket) k.wicket = "bowled";
    else if (fair && b.LegBeforeWicket) k.wicket = "lbw";
    else if (b.runOut) k.wicket = "run out";
    return k;
}

// Words a delivery for the log. A wicket takes the place of the bat's runs, so a run-out after a
// completed single reads "OUT (run out)" with no run shown. A ball with neither bat runs nor a
// wicket starts as "dot", even when extras follow, so four byes read "dot + 4 byes".
std::string Describe(const BallKind& k) {
    std::string s;
    if (k.wicket) s = std::string("OUT (") + k.wicket + ")";
    else if (k.bat == 4 || k.bat == 6) s = std::to_string(k.bat);
    else if (k.bat > 0) s = std::to_string(k.bat) + (k.bat == 1 ? " run" : " runs");
    else s = "dot";
    // A wide replaces the word "dot" rather than joining it, but is added on after a wicket or bat
    // runs.
    if (k.wide) s = k.wicket ? s + " + wide" : k.bat > 0 ? s + " (wide)" : "wide";
    else if (k.noBall) s += " + no-ball";
    // The penalty run is already told by "wide" or "no-ball", so it is taken off first: a wide
    // with 3 extras reads "wide + 2 byes".
    const int byes = k.extras - ((k.wide || k.noBall) ? 1 : 0);
    if (byes > 0) s += " + " + std::to_string(byes) + (byes == 1 ? " bye" : " byes");
    return s;
}

// Sums over all the matches of one RunSimMatch call. The counts overlap on purpose: a no-ball hit
// for two is in both noBalls and bat[2], so the printed shares need not add up to 100%. The bat
// array is indexed by runs, 0 to 6, with scoreless balls kept in dots instead.
struct Tally {
    long balls = 0, dots = 0, wides = 0, noBalls = 0, byes = 0;
    std::array<long, 7> bat{};
    std::map<std::string, long> wickets;
    long firstInningsRuns = 0, matchesDecided = 0, chasingWins = 0, ties = 0, stalls = 0;
    long firstInnings = 0;
    // What became of the ball: held off the bat, picked up and thrown in, over the rope.
    long caught = 0, thrownIn = 0, fours = 0, sixes = 0;
};

// KORVALEN_SIM_TRACE: one line per delivery with the moments that decide it, in seconds after
// the release: the hit, each run set off and made, the pick-up (who, where), the throw, the
// keeper's take, and the end. For finding out why a delivery ends as it does.
class DeliveryTrace {
public:
    // A null stream turns the trace off: no handlers are added, and the destructor and Frame test
    // the same pointer, so they touch nothing that was not set up.
    DeliveryTrace(MatchSceneRig::Live& live, std::ostream* out) : live_(live), out_(out) {
        if (!out_) return;
        // Release starts a fresh line and clock. Whatever Frame noted after the previous
        // delivery's end is dropped here.
        release_ = DeliveryEvents::OnThrowBall.Add([this] {
            t0_ = engine::Time::time;
            line_.clear();
            seen_ = {};
            running_ = false;
        });
        // The line is printed from inside the game's step, before Frame looks at that step, so a
        // moment that first shows in the very step that ends the ball is not on it.
        finished_ = DeliveryEvents::OnBallFinished.Add([this](BallData& b) {
            *out_ << fmt::format("{:5.2f} end {}{} | innings {}\n", Now(), Describe(Classify(b)), line_,
                                 MatchState::_inning);
        });
    }
    // The events are static and the handlers capture this, so they must be removed before the
    // object goes.
    ~DeliveryTrace() {
        if (!out_) return;
        DeliveryEvents::OnThrowBall.Remove(release_);
        DeliveryEvents::OnBallFinished.Remove(finished_);
    }
    // Called once after each step. It compares the ball's flags with those of the last look and
    // notes the changes, so times and positions are those of the frame in which a change was first
    // seen.
    void Frame() {
        if (!out_) return;
        Ball* ball = Ball::_ball.Get();
        if (!ball) return;
        const BallData& b = ball->_balldata;
        const engine::Vec3 at = ball->transform().position();
        // Writes a note only when a flag turns from false to true. Because the old value follows
        // the new one, a flag that drops and rises again within a delivery is noted twice.
        auto mark = [&](bool now, bool& was, const std::string& what) {
            if (now && !was) line_ += fmt::format(" | {:.2f} {}", Now(), what);
            was = now;
        };
        mark(b.hitbyBat, seen_.hit, fmt::format("hit at {:.1f},{:.1f} type {}", at.x, at.z, BattingUiManager::shotType));
        mark(b.hitbyGround && b.hitbyBat, seen_.ground, fmt::format("lands {:.0f},{:.0f}", at.x, at.z));
        // Tested outside mark so the search for the nearest fielder runs once per delivery. The
        // picked flag stays set until the next release, even if pickedUp drops.
        if (b.pickedUp && !seen_.picked) {
            std::string who = "keeper";
            // The ball does not say who picked it up, so unless the keeper has it the nearest
            // fielder is named. If the nearest is more than 5 units away, the bowler is named
            // instead.
            if (!b.hitByKeeper) {
                float best = 1e9f;
                for (Fielder* f : live_.fielding.fielders) {
                    if (!f) continue;
                    const float d = glm::length(f->transform().position() - at);
                    if (d < best) best = d, who = f->gameObject()->name;
                }
                if (best > 5) who = "the bowler";
            }
            // Ground distance from the striker's stumps, with height left out: a ball 30 to the
            // side and 40 down the pitch from them reads 50 m.
            const float fromStumps = glm::length(engine::Vec3{at.x, 0, at.z - FieldGeometry::kStrikerStumpsZ});
            mark(true, seen_.picked,
                 fmt::format("{} {} at {:.0f} m", b.hitbyBat && !b.hitbyGround ? "catch" : "pick", who, fromStumps));
        }
        mark(b.throwBall, seen_.thrown, "thrown");
        mark(b.hitByKeeper, seen_.keeper, fmt::format("keeper{}", StrikerView::Running() ? " (running)" : ""));
        const bool running = StrikerView::Running();
        // Both edges matter here: the start of a run is noted as "run", its end as "made" with the
        // running score at that moment.
        if (running != running_) {
            line_ += fmt::format(" | {:.2f} {}", Now(), running ? "run" : fmt::format("made {}", b.runningScore));
            running_ = running;
        }
    }

private:
    double Now() const { return engine::Time::time - t0_; }
    struct Seen {
        bool hit = false, ground = false, picked = false, thrown = false, keeper = false;
    };
    MatchSceneRig::Live& live_;
    std::ostream* out_;
    engine::EventToken release_, finished_;
    double t0_ = 0;
    std::string line_;
    Seen seen_;
    bool running_ = false;
};

// What RunSimMatch needs from one match; the counts per delivery go straight into the Tally.
struct OneMatch {
    bool stalled = false;
    std::string resultLine;
    double matchSeconds = 0;  // virtual time the match took
    int firstTotal = 0;
    bool chasingWon = false, tie = false;
};

// Plays one match from setup to teardown. The log, when not null, gets a line per delivery and the
// cards; the tally is added to, never cleared. Locals are destroyed in reverse order, so the trace
// and the recorder go before the engine they were built on.
OneMatch PlayOne(const SimMatchOptions& o, uint64_t seed, std::ostream* log, Tally& tally, bool exportIt) {
    OneMatch result;
    // The variable only has to exist, even empty. The trace goes to the error stream and so stays
    // apart from the match log.
    std::ostream* traceOut = std::getenv("KORVALEN_SIM_TRACE") ? &std::cerr : nullptr;
    engine::Engine engine;
    engine::HeadlessRunner runner(engine, o.frameSeconds);
    // The seed, clock, store and settings are static and may hold what an earlier match left, so
    // all are set before the scene loads.
    engine::Random::Seed(seed);
    engine::Time::timeScale = 1;
    engine::KeyValueStore::SetMain(engine::KeyValueStore::InMemory());
    engine::Network::SetReachable(false);  // no advertising in a headless match
    // Must come before the assignments below, or it would wipe them.
    AppController::ResetToDefaults();
    AppController::T1 = o.teamA;
    AppController::T2 = o.teamB;
    AppController::mode = AppController::kQuickPlay;
    AppController::overs = o.overs;
    AppController::stadium = o.stadium;
    AppController::pitch = o.pitch;
    MatchSceneRig::Options rigOptions;
    rigOptions.computerBothSides = !o.playerControls;
    rigOptions.autopilot = true;
    // Figures cost time and change nothing the match decides; KORVALEN_SIM_FIGURES puts them on.
    rigOptions.characters = std::getenv("KORVALEN_SIM_FIGURES") != nullptr;
    // Unlike the figures, this is off whatever the environment says.
    rigOptions.instantReplay = false;  // a replay holds the clock for a viewer nobody is
    MatchSceneRig::Install(rigOptions);
    // Without figures the stadiums are stand-ins too: the flow still has one object per stadium
    // and its outfield looks, without meshes, crowds or generated pictures.
    MatchScene::Options scene;
    scene.stadium = o.stadium;
    scene.stadiumLooks = rigOptions.characters;
    MatchScene::Register(scene);
    engine::SceneManager::LoadScene(MatchScene::kBuildIndex);
    runner.Step(1);

    auto& live = MatchSceneRig::Current();
    MatchManager* flow = live.flow;
    ScoreCardManager* scoring = live.scoring.scoring.Get();
    InningsRecorder recorder(scoring);
    // Fair balls per innings, indexed by innings number 1 or 2; slot 0 is only padding.
    std::array<int, 3> legal{};
    // Starting from now gives the toss and introductions the same 180 seconds as the gap between
    // two balls.
    double lastBall = engine::Time::time;
    long ballsThisMatch = 0;
    // The handler captures locals by reference, so it is removed below, before any of them goes
    // out of scope.
    auto token = DeliveryEvents::OnBallFinished.Add([&](BallData& b) {
        lastBall = engine::Time::time;
        ++ballsThisMatch;
        const BallKind k = Classify(b);
        // Keeps the index inside the array whatever the innings number reads.
        const int inning = std::clamp(MatchState::_inning, 1, 2);
        const bool legalBall = !k.wide && !k.noBall;
        if (legalBall) ++legal[size_t(inning)];
        ++tally.balls;
        if (k.wide) ++tally.wides;
        if (k.noBall) ++tally.noBalls;
        if (!k.wide && !k.noBall && !b.hitbyBat && k.extras > 0) ++tally.byes;
        // Counts the flag, not the dismissal: a catch off a no-ball raises this but not the
        // "caught" wickets.
        if (b.ballcaught) ++tally.caught;
        if (b.throwBall) ++tally.thrownIn;
        // Only fours that reached the rope, whereas bat[4] also takes four runs that were run.
        if (b.hitbyBoundry && b.hitbyBat && k.bat == 4) ++tally.fours;
        if (b.hitbyBoundry && b.hitbyBat && k.bat == 6) ++tally.sixes;
        // A ball goes to one place at most here: a wicket, a dot or its bat runs. A run-out with a
        // single made counts as a wicket alone, and a ball with extras but no bat runs counts in
        // none of them.
        if (k.wicket) ++tally.wickets[k.wicket];
        else if (k.bat >= 0 && k.bat < 7 && (k.bat > 0 || k.extras == 0)) {
            if (k.bat == 0 && !k.wide && !k.noBall) ++tally.dots;
            else if (k.bat > 0) ++tally.bat[size_t(k.bat)];
        }
        if (log) {
            // A fair ball is already in the count, so it is numbered from n - 1: the seventh gives
            // 6 / 6 = 1 and 6 % 6 + 1 = 1, printed 1.1. A wide or no-ball shows the fair balls so
            // far, so one that follows the seventh is also printed 1.1, and one before any fair
            // ball 0.0.
            const int n = legal[size_t(inning)];
            // With no ball recorded yet an empty one stands in. The choice yields a temporary
            // copy, which the reference keeps alive to the end of the block.
            const auto& who = recorder.balls().empty() ? InningsRecorder::Ball{} : recorder.balls().back();
            *log << fmt::format("{} {}.{} {} to {}: {}\n", inning, legalBall ? (n - 1) / 6 : n / 6,
                                legalBall ? (n - 1) % 6 + 1 : n % 6, who.bowler, who.striker, Describe(k));
        }
    });

    auto* pilot = flow ? flow->gameObject()->GetComponent<MatchAutopilot>() : nullptr;
    // Ten minutes plus 40 seconds for each ball of both innings: 2 overs allow 600 + 2 * 2 * 6 *
    // 40 = 1560 s of game time.
    const double limit = 600.0 + o.overs * 2 * 6 * 40.0;
    DeliveryTrace trace(live, traceOut);
    // Without a flow or an autopilot the loop is skipped, and the match is reported below as
    // having no result.
    while (pilot && !pilot->finished) {
        runner.Step(1);
        trace.Frame();
        // Two ways to stall: the match as a whole runs too long, or 180 s pass with no finished
        // delivery.
        if (engine::Time::time > limit || engine::Time::time - lastBall > 180) {
            result.stalled = true;
            break;
        }
    }
    DeliveryEvents::OnBallFinished.Remove(token);
    result.matchSeconds = engine::Time::time;

    // A match cut off by the time limit after its result was decided still gets its score line,
    // but stays marked as stalled.
    if (flow && flow->result.decided) {
        const auto& r = flow->result;
        const int first = flow->_battingScoreCard1 ? flow->_battingScoreCard1->_tscore : 0;
        const int second = flow->_battingScoreCard2 ? flow->_battingScoreCard2->_tscore : 0;
        const int w1 = flow->_battingScoreCard1 ? flow->_battingScoreCard1->_wickets : 0;
        const int w2 = flow->_battingScoreCard2 ? flow->_battingScoreCard2->_wickets : 0;
        result.firstTotal = first;
        result.tie = r.tie;
        // The second team is taken as the chasing side, in step with the second batting card used
        // for its total.
        result.chasingWon = !r.tie && r.winner == flow->_team2;
        result.resultLine = fmt::format("{} {}/{} ; {} {}/{} ; {}", flow->_team1 ? flow->_team1->_teamName : "?", first, w1,
                                        flow->_team2 ? flow->_team2->_teamName : "?", second, w2,
                                        r.tie ? std::string("Match Tied")
                                              : (r.winner ? r.winner->_teamName : std::string("?")) + " won by " + r.margin);
    } else {
        result.stalled = true;
        result.resultLine = fmt::format("no result: the match stalled at {:.0f} s after {} deliveries",
                                        engine::Time::time, ballsThisMatch);
    }
    if (log && flow) {
        // The cards, as the scorecards hold them.
        for (int i = 0; i < 2; ++i) {
            // Each pass prints one innings: a batting card and the bowling card of the same
            // number.
            BattingScorecard* bat = i == 0 ? flow->_battingScoreCard1 : flow->_battingScoreCard2;
            BowlingScoreCard* bowl = i == 0 ? flow->_bowlingScoreCard1 : flow->_bowlingScoreCard2;
            if (!bat || !bat->_t) continue;
            *log << fmt::format("\n{} {}/{} ({} balls, extras {})\n", bat->_t->_teamName, bat->_tscore, bat->_wickets,
                                bat->_balls, bat->extras);
            for (int p = 0; p < int(bat->_batsmanstats.size()); ++p) {
                const BatsmanStats& b = bat->_batsmanstats[size_t(p)];
                // Players with no status are left off the card.
                if (b._status.empty()) continue;
                *log << fmt::format("  {:<24} {:>3} ({:>3})  {}\n", bat->PlayerName(p), b._runs, b._balls,
                                    b._out ? b._status + " " + b._bowlername : b._status);
            }
            if (!bowl || !bowl->_t) continue;
            for (int p = 0; p < int(bowl->_bowlerstats.size()); ++p) {
                const BowlerStats& w = bowl->_bowlerstats[size_t(p)];
                if (w._balls == 0) continue;
                // The figures and the player list are separate arrays, so the index and the
                // pointer are both checked before the name is read.
                const std::string name = p < int(bowl->_t->_players.size()) && bowl->_t->_players[size_t(p)]
                                             ? bowl->_t->_players[size_t(p)]->_playerName
                                             : "?";
                *log << fmt::format("  {:<24} {}.{}-{}-{}\n", name, w._balls / 6, w._balls % 6, w._runs, w._wickets);
            }
        }
        *log << "\n";
    }
    // Only the first match of a series is written, whether or not it reached a result.
    if (exportIt && !o.exportFile.empty()) {
        std::ofstream f(o.exportFile);
        f << CricsheetWriter::ToText(recorder.ToMatch(o.overs));
    }
    engine::SceneManager::Unregister(MatchScene::kBuildIndex);
    engine::KeyValueStore::SetMain(nullptr);
    return result;
}

}  // namespace

// Runs the matches on consecutive seeds, so seed 7 with 3 matches plays 7, 8 and 9, and any one
// can be replayed alone by its own seed. A count of zero or less still plays one. Returns 0 if no
// match stalled, otherwise 1.
int RunSimMatch(const SimMatchOptions& o, std::ostream& out) {
    // Set before PlayOne builds the first engine.
    engine::AudioSystem::preferNullBackend = true;
    // The engine's own lines stay off the match log unless asked for.
    const char* verbose = std::getenv("KORVALEN_SIM_VERBOSE");
    // Here the variable must be set and not empty, unlike the trace and figures switches, which
    // only ask whether it exists.
    engine::Log::SetConsoleEnabled(verbose && *verbose);
    Tally tally;
    int stalls = 0;
    // The counter is static and keeps running, so the summary prints its growth during this call.
    const int timeOutsBefore = BowlingUiManager::timeOuts;
    for (int m = 0; m < std::max(1, o.matches); ++m) {
        const bool single = o.matches <= 1;
        const OneMatch r = PlayOne(o, o.seed + uint64_t(m), single ? &out : nullptr, tally, m == 0);
        // A stalled match is left out of the innings mean and the win shares, but its deliveries
        // are already in the tally and count in the shares per ball.
        if (r.stalled) ++stalls;
        else {
            tally.firstInningsRuns += r.firstTotal;
            ++tally.firstInnings;
            ++tally.matchesDecided;
            if (r.tie) ++tally.ties;
            else if (r.chasingWon) ++tally.chasingWins;
        }
        out << (single ? "" : fmt::format("match {}: ", m + 1)) << r.resultLine
            << fmt::format(" ({:.0f} s of play)", r.matchSeconds) << "\n";
    }
    if (o.matches > 1) {
        // At least 1, so a series with no deliveries prints zeros instead of dividing by zero.
        const double n = double(std::max(1L, tally.balls));
        // The count beside each share lets runs of several seeds be added up exactly.
        auto pct = [&](long v) { return fmt::format("{:5.1f}%  ({})", 100.0 * double(v) / n, v); };
        // Total wickets, which is also the base for the shares of each dismissal kind, so those
        // are parts of the wickets and not of the deliveries.
        long wk = 0;
        for (auto& [k, v] : tally.wickets) wk += v;
        out << fmt::format("== {} matches of {} overs, {} deliveries\n", o.matches, o.overs, tally.balls);
        out << "   1 off bat    " << pct(tally.bat[1]) << "\n";
        out << "   dot          " << pct(tally.dots) << "\n";
        out << "   4 off bat    " << pct(tally.bat[4]) << "\n";
        out << "   2 off bat    " << pct(tally.bat[2]) << "\n";
        out << "   6 off bat    " << pct(tally.bat[6]) << "\n";
        out << "   wicket       " << pct(wk) << "\n";
        out << "   wide         " << pct(tally.wides) << "\n";
        out << "   bye/legbye   " << pct(tally.byes) << "\n";
        out << "   noball       " << pct(tally.noBalls) << "\n";
        out << "   3 off bat    " << pct(tally.bat[3]) << "\n";
        out << "   dismissal kinds:";
        for (auto& [k, v] : tally.wickets)
            out << fmt::format(" {} {:.1f}% ({})", k, 100.0 * double(v) / double(std::max(1L, wk)), v);
        out << "\n";
        out << fmt::format("   1st-innings total: mean {:.1f} (runs {} over {} innings)\n",
                           double(tally.firstInningsRuns) / double(std::max(1L, tally.firstInnings)),
                           tally.firstInningsRuns, tally.firstInnings);
        out << fmt::format("   deliveries ended by the 21 s time-out: {}\n", BowlingUiManager::timeOuts - timeOutsBefore);
        out << "   the ball was:\n";
        out << "     caught         " << pct(tally.caught) << "\n";
        out << "     thrown in      " << pct(tally.thrownIn) << "\n";
        out << "     hit for four   " << pct(tally.fours) << "\n";
        out << "     hit for six    " << pct(tally.sixes) << "\n";
        // Shares are of decided matches. Ties are in that base too, so a tie lowers the chasing
        // side's share.
        out << fmt::format("   chasing side won {:.1f}% ({} of {}), ties {:.1f}% ({}), stalled matches {}\n",
                           100.0 * double(tally.chasingWins) / double(std::max(1L, tally.matchesDecided)),
                           tally.chasingWins, tally.matchesDecided,
                           100.0 * double(tally.ties) / double(std::max(1L, tally.matchesDecided)), tally.ties, stalls);
    }
    return stalls == 0 ? 0 : 1;
}
