/*
 * Turns a planned match into scorecard figures by playing it, ball by ball, in a headless engine.
 * Run builds the plan, swaps the process-wide clock, match, store and team settings for its own,
 * then takes each innings through a rig: crease and bowler, the ball, and virtual time until the
 * next one. ReadCards copies an innings' figures out while its rig still exists. The engine must
 * be gone before the store and team data are dropped, and the saved settings come back last of
 * all.
 */
#include "game/replay/ReplayDriver.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/AppController.h"
#include "game/data/Teams.h"
#include "game/data/TeamsData.h"
#include "game/scoring/BattingScorecard.h"
#include "game/scoring/BowlingScoreCard.h"
#include "game/scoring/ScoringFixture.h"
#include "game/events/MatchState.h"
#include "game/events/DeliveryEvents.h"

namespace {

// Settings the replay changes, put back when it ends.
struct SavedState {
    // The initializers read the live values, so constructing the object is the act of saving; it
    // has to exist before the first setting is changed.
    float fixedDeltaTime = engine::Time::fixedDeltaTime;
    float maximumDeltaTime = engine::Time::maximumDeltaTime;
    float timeScale = engine::Time::timeScale;
    int32_t t1 = AppController::T1, t2 = AppController::T2, mode = AppController::mode;
    // Runs on every way out of Run once the object exists. The match state is reset, not restored,
    // because nothing of it is saved here.
    ~SavedState() {
        engine::Time::fixedDeltaTime = fixedDeltaTime;
        engine::Time::maximumDeltaTime = maximumDeltaTime;
        engine::Time::timeScale = timeScale;
        AppController::T1 = t1;
        AppController::T2 = t2;
        AppController::mode = mode;
        MatchState::ResetStatics();
    }
};

// One index serves both the card and the plan: slot s of a card is player s of the planned eleven,
// since the shared team data is made from the same plan.
InningsReport ReadCards(const ReplayPlan& plan, const PlannedInnings& pi, BattingScorecard& bat,
                        BowlingScoreCard& bowl, const std::vector<int>& bowlingOrder) {
    bat.UpdateUI();  // recomputes the totals from the records
    InningsReport in;
    in.team = plan.teams[pi.battingTeam].name;
    in.superOver = pi.superOver;
    in.runs = bat._tscore;
    in.wickets = bat._wickets;
    in.legalBalls = static_cast<int>(bat._overballs);
    in.overs = OversText(in.legalBalls);
    in.extras = bat.extras;
    for (int s = 0; s < BattingScorecard::kPlayers; ++s) {
        const BatsmanStats& b = bat._batsmanstats[s];
        in.fours += b._4s;
        in.sixes += b._6s;
        // A batsman gets a status when he is sent in, so an empty one marks a player who never
        // came to the crease and gets no row.
        if (b._status.empty()) continue;
        in.batting.push_back({plan.teams[pi.battingTeam].players[s], b._status, b._bowlername, b._runs, b._balls,
                              b._4s, b._6s, b._out});
    }
    // These are the positions the card itself reported as bowling, so a bowler the game chose in
    // place of the file's appears here under his own name.
    for (int s : bowlingOrder) {
        const BowlerStats& b = bowl._bowlerstats[s];
        in.bowling.push_back({plan.teams[pi.bowlingTeam].players[s], b._balls, b._runs, b._wickets, OversText(b._balls)});
    }
    return in;
}

} // namespace

// When a team registry is live the returned report has the plan's approximations but no innings,
// and no setting has been touched yet.
ReplayReport ReplayDriver::Run(const CricsheetMatch& match, const ReplayOptions& options) {
    ReplayPlan plan = ReplayPlan::Build(match);
    ReplayReport report;
    report.approximations = plan.approximations;
    if (Teams::instance) {
        // Its Team objects would be swapped from under it.
        engine::Log::Error("replay: a team registry is live in this process; the replay needs it gone");
        return report;
    }

    // Declared outside the engine's block, so that its destructor runs after the engine has been
    // destroyed.
    SavedState saved;
    AppController::T1 = 0;
    AppController::T2 = 1;
    AppController::mode = AppController::kQuickPlay;
    // The batting card writes to the main store and saves it on each delivery it scores, so the
    // in-memory store has to be in place before the first ball.
    engine::KeyValueStore::SetMain(engine::KeyValueStore::InMemory());
    engine::Random::Seed(options.seed);
    // The elevens of this match, in batting order, for every scorecard to see.
    TeamsData::SetShared(plan.MakeTeamsData());

    std::vector<InningsReport> done(plan.innings.size());
    {
        engine::Engine engine;
        // A new engine starts the clock from its defaults; the replay's coarser steps go on top.
        engine::Time::fixedDeltaTime = options.fixedDeltaTime;
        engine::Time::maximumDeltaTime =
            std::max<float>(engine::Time::maximumDeltaTime, static_cast<float>(options.frameSeconds));
        engine::Time::timeScale = 1;
        ScoringFixture::Options rigOptions;
        rigOptions.frameSeconds = options.frameSeconds;
        std::unique_ptr<ScoringFixture> rig;
        int cardInning = 0;  // 1 or 2 within the current rig
        for (size_t i = 0; i < plan.innings.size(); ++i) {
            const PlannedInnings& pi = plan.innings[i];
            const int number = static_cast<int>(i) + 1;
            auto approx = [&](int over, int ball, std::string what) {
                report.approximations.push_back({number, over, ball, std::move(what)});
            };
            // Regular innings share one rig; each super over pair gets a fresh one, so that the
            // pair is scored, targeted and ended like a match of its own.
            const bool freshRig = !rig || cardInning == 2 || (pi.superOver && !plan.innings[i - 1].superOver);
            // With two regular innings and two super overs, rigs are made at i = 0 and i = 2. The
            // super over test matters when only one regular innings came before, as the card count
            // is then still 1. At i = 0 the missing rig settles it before innings[i - 1] could be
            // read.
            if (freshRig) {
                // Assigning the new rig alone would build it while the old one still lived,
                // leaving two sets of cards listening to the same events.
                rig.reset();
                rig = std::make_unique<ScoringFixture>(engine, rigOptions);
                cardInning = 0;
            }
            ++cardInning;
            rig->StartInnings(cardInning, pi.battingTeam, pi.bowlingTeam, pi.gameOvers);
            if (options.onRig) options.onRig(*rig);
            BattingScorecard& bat = rig->batting(cardInning);
            BowlingScoreCard& bowl = rig->bowling(cardInning);
            std::vector<int> bowlingOrder;

            size_t played = 0;
            bool ended = false;
            for (const PlannedDelivery& pd : pi.deliveries) {
                const MappedDelivery& md = pd.mapped;
                const int striker = plan.SlotOf(pi.battingTeam, md.striker);
                const int nonStriker = plan.SlotOf(pi.battingTeam, md.nonStriker);
                // Two names can share a slot, because names beyond the eleven are mapped onto one
                // of its places; such a pair cannot stand at both ends.
                if (striker >= 0 && nonStriker >= 0 && striker != nonStriker)
                    rig->SetCrease(striker, nonStriker);
                else
                    approx(pd.over, pd.ball, "batters " + md.striker + " and " + md.nonStriker +
                                                 " cannot both be at the crease; the game's pair faced");
                const int bowler = plan.SlotOf(pi.bowlingTeam, md.bowler);
                if (bowler < 0 || !rig->SetBowler(bowler))
                    approx(pd.over, pd.ball, md.bowler + " cannot bowl in the game; the game's choice bowled");
                // Asked after SetBowler, whether or not it agreed, so the order follows who really
                // bowls this ball.
                const int actual = bowl.CurrentBowlerPosition();
                if (actual >= 0 && std::find(bowlingOrder.begin(), bowlingOrder.end(), actual) == bowlingOrder.end())
                    bowlingOrder.push_back(actual);

                // A copy, because listeners to a finished ball receive it by non-const reference
                // and the plan must stay as built.
                BallData record = md.record;
                DeliveryEvents::OnThrowBall.Raise();  // the bowler's release
                rig->Deliver(record);
                ++played;
                if (played == pi.deliveries.size()) {
                    // The file's last ball: give the scoring engine time to reach its end-of-
                    // innings test (the wait after a delivery is at most 3 s plus the boundary
                    // show), and close the innings there if it plays on, before a new batsman
                    // who never batted walks in.
                    rig->runner().RunUntil([&] { return rig->inningsOver(); },
                                           md.dismissed.empty() ? options.lastBallWait : options.lastBallWaitAfterWicket);
                    // False when the wait ran out first; the code after the loop then ends the
                    // innings itself.
                    ended = rig->inningsOver();
                    break;
                }
                const ScoringFixture::Outcome outcome = rig->RunUntilNextBall();
                if (outcome == ScoringFixture::Outcome::InningsOver) {
                    ended = true;
                    break;
                }
                // Leaves `ended` false, so the innings is still closed below. As deliveries
                // remain, the note about the file's innings stopping is not added on top of this
                // one.
                if (outcome == ScoringFixture::Outcome::Stalled) {
                    engine::Log::Error("replay: the scoring engine did not ask for the next delivery");
                    approx(pd.over, pd.ball, "the game stalled after this delivery; the innings is closed here");
                    break;
                }
            }
            // `played` is also the index of the first delivery left over: with 7 of 10 played, the
            // note points at deliveries[7] and reports 3 not played.
            if (played < pi.deliveries.size() && ended) {
                const auto& next = pi.deliveries[played];
                approx(next.over, next.ball,
                       "the game ended the innings here; " + std::to_string(pi.deliveries.size() - played) +
                           " deliveries of the file not played");
            } else if (!ended) {
                // An innings without deliveries comes here too, and its note gets over 0 and ball
                // 0, which stands for the innings as a whole.
                const int over = pi.deliveries.empty() ? 0 : pi.deliveries.back().over;
                const int ball = pi.deliveries.empty() ? 0 : pi.deliveries.back().ball;
                if (played == pi.deliveries.size())
                    approx(over, ball, "the file's innings stops here; the replay closes it (the game would play on)");
                // The match flow's end of innings, as the scoring engine would have called it.
                MatchState::OnEndInnings();
                rig->runner().Step(1);
            }
            // Has to happen before the next turn of the loop, which may destroy the rig that `bat`
            // and `bowl` refer to.
            done[i] = ReadCards(plan, pi, bat, bowl, bowlingOrder);
        }
        rig.reset();
    }
    // Kept after the engine's block, so the cards have the in-memory store for as long as they
    // exist.
    engine::KeyValueStore::SetMain(nullptr);
    TeamsData::ResetShared();

    report.innings = std::move(done);
    report.Conclude();
    return report;
}
