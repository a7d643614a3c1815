/*
 * Drives the scoring side of a match from three subscriptions and the physics step. A finished
 * delivery goes through AddToThisOver, which updates the strip and rates and starts FinishBall;
 * that routine waits out the celebrations, then either ends the innings or raises OnNewBall. A
 * boundary hit starts the boundary show, and a new over clears the per-over figures. Meanwhile
 * FixedUpdate keeps copying the current card's totals into the public fields, and the
 * end-of-innings test and the landmark check read those copies, not the card.
 */
#include "game/scoring/ScoreCardManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/KeyValueStore.h"
#include "game/batting/BatsmanController.h"
#include "game/commentary/Commentator.h"
#include "game/delivery/HitDistance.h"
#include "game/figures/ShowPlayer.h"
#include "game/data/AppController.h"
#include "game/data/BallData.h"
#include "game/scoring/BattingScorecard.h"
#include "game/scoring/BowlingScoreCard.h"
#include "game/events/MatchState.h"
#include "game/events/DeliveryEvents.h"

using namespace scoring_ui;
using Kind = DeliveryEvents::cricketeventType;

namespace {

engine::KeyValueStore& Store() { return engine::KeyValueStore::Main(); }

// Milestones in the order they are celebrated.
struct Milestone {
    int runs;
    // Member pointers let one loop test and set a different BatsmanStats flag, and call a
    // different show method, for each row.
    bool BatsmanStats::*flag;
    void (ScoreCardManager::*show)();
    const char* invokeName;
    const char* logWord;  // "HurreyFifty" / "HurreyHundred"; the bigger ones are not logged
};
// CheckPlayerScore stops at the first mark not reached, so the rows must stay in ascending order.
// The row index is also handed to the celebration figure as its animation ID, and the loop there
// runs over exactly four rows.
const Milestone kMilestones[] = {
    {50, &BatsmanStats::Fifty, &ScoreCardManager::ShowFifity, "ShowFifity", "HurreyFifty"},
    {100, &BatsmanStats::Hundred, &ScoreCardManager::ShowCentury, "ShowCentury", "HurreyHundred"},
    {150, &BatsmanStats::OneFifty, &ScoreCardManager::ShowOneFifty, "ShowOneFifty", nullptr},
    {200, &BatsmanStats::DoubleCentury, &ScoreCardManager::ShowDoubleCentury, "ShowDoubleCentury", nullptr},
};

} // namespace

// ---- static entry points --------------------------------------------------------------------

// ---- lifecycle ------------------------------------------------------------------------------

void ScoreCardManager::OnEnable() {
    // The tokens are kept because OnDisable needs them to remove these handlers, which capture
    // this component.
    ballFinished_ = DeliveryEvents::OnBallFinished.Add(this, [this](BallData& b) { AddToThisOver(b); });
    hit_ = DeliveryEvents::OnHitEvent.Add(this, [this](Kind k, float d) { OnBoundary(k, d); });
    newOver_ = BowlingScoreCard::OnNewOverEvent.Add(this, [this] { OnOverChanged(); });
    if (AppController::mode == AppController::kChallenge) UpdateCurrentPoints();
}

void ScoreCardManager::OnDisable() {
    DeliveryEvents::OnBallFinished.Remove(ballFinished_);
    DeliveryEvents::OnHitEvent.Remove(hit_);
    BowlingScoreCard::OnNewOverEvent.Remove(newOver_);
}

BattingScorecard* ScoreCardManager::CurrentCard() const {
    return (MatchState::_inning == 1 ? _battingScoreCard1 : _battingScoreCard2).Get();
}

// Works from the mirrored fields, so it is as fresh as the last physics step. For 5 overs of 6
// balls with 2 overs and 3 balls gone: 30 - (3 + 12) = 15.
int ScoreCardManager::BallsLeft() const {
    const float perOver = static_cast<float>(settings.ballsPerOver);
    return static_cast<int>(static_cast<float>(tOvers) * perOver - (currentBalls + static_cast<float>(overs) * perOver));
}

void ScoreCardManager::FixedUpdate() { UpdateScoreBar(); }

// ---- the score bar, every physics step --------------------------------------------------------

void ScoreCardManager::UpdateScoreBar() {
    BattingScorecard* card = CurrentCard();
    if (!card) return;
    _team = card->_t;
    // Balls into the current over: with six to the over, a count of 10 gives 4.
    currentBalls = static_cast<float>(static_cast<int>(card->_overballs) % settings.ballsPerOver);
    overs = static_cast<int32_t>(card->_overs);
    Score = card->_tscore;
    Wickets = card->_wickets;
    bar_.ShowBatsmen(*card);
    bar_.ShowTotals(Score, Wickets, overs, static_cast<int>(currentBalls), tOvers);
    if (chasing) {
        // Drops to zero or below once the target is reached, which is also when FinishBall ends
        // the chase.
        const int need = _targetScore - Score;
        const int left = BallsLeft();
        UpdateRequiredRate(need, left);
        bar_.ShowTarget(need, left);
    }
    if (AppController::mode == AppController::kChallenge) UpdateCurrentPoints();
}

void ScoreCardManager::UpdateRequiredRate(int need, int ballsLeft) {
    // With no balls left the last rate stands, which avoids dividing by zero. Needing 30 from 15
    // balls at six to the over gives 30 / 2.5 = 12.
    if (ballsLeft > 0)
        MatchState::RequiredRate = static_cast<float>(need) / (static_cast<float>(ballsLeft) / static_cast<float>(settings.ballsPerOver));
}

// ---- the delivery ---------------------------------------------------------------------------

void ScoreCardManager::AddToThisOver(BallData& b) {
    bar_.AddChip(b);
    // Two linear steps: the raw ball speed becomes a step value through offset and scale, and that
    // step value becomes the km/h figure shown.
    BallspeedLimiter = (b.CrntBallSpeed - settings.speedForceOffset) / settings.speedForceScale;
    BallspeedKmph = BallspeedLimiter * settings.speedKmhPerStep + settings.speedKmhBase;
    bar_.ShowSpeed(BallspeedKmph);

    // The over's run rate, from six-ball groups of deliveries the strip counts.
    if (!b._noBall && !b._wideball) {
        // Wides and no-balls do not advance the group count, though their runs are still added
        // below.
        count += 1;
        if (count >= settings.ballsPerOver) {
            count = 0;
            _ThisOverballs += 1;
        }
    }
    _ThisOverRuns += static_cast<float>(b._ScoreToAdd);
    if (_ThisOverballs > 0) MatchState::AiRate = _ThisOverRuns / (_ThisOverballs / static_cast<float>(settings.ballsPerOver));
    StartRoutine(FinishBall());
    if (AppController::mode == AppController::kChallenge) UpdateCurrentPoints();
}

// The closing sequence of one delivery. Its waits run in a fixed order: a random pause, any dance,
// any milestone celebration, then the crease being ready. Only after those is the next ball asked
// for, so a new step that must hold up play belongs before OnNewBall.
engine::Routine ScoreCardManager::FinishBall() {
    const ScoreCardManagerSettings& s = settings;
    co_await engine::WaitForSeconds(engine::Random::Range(s.finishWaitMin, s.finishWaitMax));
    SetShown(_SpeedBox, false);
    while (dancing) co_await engine::NextFixedStep();
    // May start DoCelebrate, whose routine raises Celebrating; the loop below then waits until the
    // stage has been put back.
    CheckPlayerScore();
    while (Celebrating) co_await engine::NextFrame();
    co_await engine::WaitForSeconds(s.afterCelebrationWait);

    // Three ways for an innings to end: no balls left, ten wickets down, or a chase that has
    // reached its target. This branch raises no OnNewBall; ResetInnings does that for the
    // following innings.
    if (BallsLeft() < 1 || Wickets >= 10 || (chasing && Score >= _targetScore)) {
        _ThisOverballs = 0;
        _ThisOverRuns = 0;
        MatchState::RequiredRate = s.requiredRateReset;
        MatchState::OnEndInnings();
        co_await engine::WaitForSeconds(s.inningsEndWait);
    } else {
        while (!BattingScorecard::isReady) co_await engine::WaitForSeconds(s.readyPoll);
        // The innings can end while we wait: the beat-your-best innings ends with its first
        // wicket once the outgoing batsman has walked off. Nobody bowls after that.
        if (!MatchState::InningCompleted) {
            // The fade goes up before OnNewBall is raised and comes down only after the wait that
            // follows, so the changeover happens behind it.
            SetShown(_Screenfade, true);
            co_await engine::WaitForSeconds(s.fadeBeforeNextBall);
            DeliveryEvents::OnNewBall.Raise();
            co_await engine::WaitForSeconds(s.afterNextBallWait);
        }
    }
    SetShown(_Screenfade, false);
    // Landmarks are checked on both paths, so a total passed on the innings' last ball is still
    // considered. The truck runs as its own routine and does not delay the next ball.
    CheckScoreToCleb();
    SetShown(_SpeedBox, true);
}

void ScoreCardManager::ResetInnings() {
    // Zeroed here so that nothing reads the previous innings' figures before the next physics step
    // copies the card again.
    Score = 0;
    Wickets = 0;
    currentBalls = 0;
    overs = 0;
    auto& store = Store();
    // These feed the challenge progress line, which counts boundaries of the current innings only.
    store.SetInt("thisInning4", 0);
    store.SetInt("thisInning6", 0);
    store.Save();
    bar_.ShowInningsStart(_team, chasing);
    // Each innings celebrates its own landmarks: the chase's hundred is cheered even though the
    // first innings passed a hundred too.
    BoolArrayFalse();
    // Raised last, when totals, counters and landmark flags are already clear for whoever responds
    // to the first ball.
    DeliveryEvents::OnNewBall.Raise();
}

void ScoreCardManager::BoolArrayFalse() {
    for (size_t i = 0; i < TruckCeleb.size(); ++i) TruckCeleb[i] = false;
    engine::Log::Info("ArrayFalse");
}

// FirstOver tells the opening notice from a real change of over. The opening notice skips the
// change of strike and the interstitial, but the resets and the drawn field below apply to both.
void ScoreCardManager::OnOverChanged() {
    if (MatchState::FirstOver == 0) {
        // The notice sent with the innings' first bowler: nothing has been bowled yet.
        MatchState::FirstOver = 1;
    } else {
        if (_battingScoreCard1) {
            for (BatsmanController* c : {_battingScoreCard1->Controller1(), _battingScoreCard1->Controller2()})
                if (c) c->ChangeStrike();
        }
        overChange_.RequestInterstitial();
    }
    _ThisOverballs = 0;
    bar_.ClearChips();
    SetShown(_SpeedBox, false);
    _ThisOverRuns = 0;
    // The run-rate groups start with the over, so a carried-over count cannot mix two overs.
    count = 0;
    MatchState::RequiredRate = settings.requiredRateReset;
    if (_battingScoreCard1) _battingScoreCard1->UpdateUI();
    if (_battingScoreCard2) _battingScoreCard2->UpdateUI();
    overChange_.DrawComputerSideAndField();
}

// ---- boundaries -----------------------------------------------------------------------------

void ScoreCardManager::OnBoundary(Kind _ctype, float) {
    // The milestone methods raise Fifty, Century and the like on this same event, so this filter
    // keeps them from starting a boundary show.
    if (_ctype != Kind::Six && _ctype != Kind::Four) return;
    boundaryShow_.Announce(_ctype == Kind::Six);
    StartRoutine(showBoundaries());
    // The text shows the hit's own measure, not the event's distance argument.
    if (_ctype == Kind::Six) boundaryShow_.ShowSixDistance(HitDistance::distance);
}

engine::Routine ScoreCardManager::showBoundaries() { return boundaryShow_.Run(); }

// ---- milestones and landmarks ---------------------------------------------------------------

void ScoreCardManager::CheckPlayerScore() {
    BattingScorecard* card = CurrentCard();
    if (!card) return;
    const int32_t batsmen[2] = {card->_Batsman1ID, card->_Batsman2ID};
    for (int k = 0; k < 2; ++k) {
        const int32_t position = batsmen[k];
        if (!BattingScorecard::ValidPosition(position)) continue;
        BatsmanStats& s = card->_batsmanstats[position];
        for (int m = 0; m < 4; ++m) {
            const Milestone& ms = kMilestones[m];
            // On 57 runs the 50 row passes and the 100 row ends the search. With Fifty already
            // set, the row is skipped and nothing more is started for this batsman.
            if (s._runs < ms.runs) break;
            if (s.*ms.flag) continue;
            s.*ms.flag = true;
            if (ms.logWord) engine::Log::Info(std::string(ms.logWord) + " BatsMan" + std::to_string(k + 1) + " ");
            if (CelebrateFakeBatsman) {
                CelebrateFakeBatsman->_animationID = m;
                CelebrateFakeBatsman->_playerID = position;
            }
            StartRoutine(DoCelebrate());
            // The event follows after a delay, separately from the staging started above. The
            // method pointer is copied into the capture, so it does not depend on the loop's
            // reference when the call comes.
            Invoke([this, show = ms.show] { (this->*show)(); }, settings.milestoneEventDelay, ms.invokeName);
            return;
        }
    }
}

engine::Routine ScoreCardManager::DoCelebrate() { return milestoneStage_.Run(); }

// Compares with "at least", since a total can jump over a landmark: with a step of 50, going from
// 98 to 102 triggers 100 at index 1. Each flag is set as its truck starts and stays set until
// BoolArrayFalse, so later deliveries do not repeat it.
void ScoreCardManager::CheckScoreToCleb() {
    for (size_t i = 0; i < TruckCeleb.size(); ++i) {
        const int32_t landmark = settings.truckLandmarkStep * static_cast<int32_t>(i + 1);
        if (!TruckCeleb[i] && Score >= landmark) {
            TrucktxtScore = landmark;
            StartRoutine(TruckCelebCo(landmark));
            TruckCeleb[i] = true;
        }
    }
}

engine::Routine ScoreCardManager::TruckCelebCo(int32_t landmark) { return truck_.Run(landmark); }

// ---- challenge ------------------------------------------------------------------------------

void ScoreCardManager::UpdateCurrentPoints() { bar_.ShowChallengeProgress(); }
