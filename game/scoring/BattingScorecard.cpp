/*
 * Keeps one innings' batting records and runs the change of batsmen after a wicket. A finished
 * ball reaches AddToScoreCard, which splits it into extras, runs and dismissal; AddScoreToBatsman
 * books it, then starts the NextBatsMan routine or swaps the strike, and refreshes the card.
 * Totals are recomputed from the records and extras, not kept up separately. `isReady` is false
 * while a batsman is being brought in, and `nextBatsmanRunning_` lets an interrupted change be
 * cleaned up. ApplyTeam has to come before SendOpeners, which dresses the figures from the team.
 */
#include "game/scoring/BattingScorecard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/batting/BatsmanController.h"
#include "game/figures/CharacterStats.h"
#include "game/commentary/Commentator.h"
#include "game/figures/ShowPlayer.h"
#include "game/figures/fakeBatsman.h"
#include "game/data/AppController.h"
#include "game/data/BallData.h"
#include "game/data/Teams.h"
#include "game/scoring/BowlingScoreCard.h"
#include "game/scoring/CareerCounters.h"
#include "game/events/MatchState.h"
#include "game/events/DeliveryEvents.h"

using namespace scoring_ui;
using Side = BatsmanController::BatsmanSide;

namespace {


// Gives null both for an index past the end and for an empty reference, so callers need a single
// test.
template <class T>
T* At(const std::vector<engine::Ref<T>>& v, size_t i) {
    return i < v.size() ? v[i].Get() : nullptr;
}


engine::GameObject* ObjectOf(const engine::Ref<CharacterStats>& c) { return c ? c->gameObject() : nullptr; }

void SetRowText(const std::vector<engine::Ref<engine::Text>>& v, size_t i, const std::string& s) {
    if (i < v.size()) SetText(v[i], s);
}

void ShowCharacter(const engine::Ref<CharacterStats>& c, bool shown) {
    if (engine::GameObject* o = ObjectOf(c)) o->SetActive(shown);
}

} // namespace

// The returned handles are kept because OnDisable needs them to unsubscribe.
void BattingScorecard::OnEnable() {
    ballFinished_ = DeliveryEvents::OnBallFinished.Add(this, [this](BallData& b) { AddToScoreCard(b); });
    inningFinished_ = MatchState::OnInningFinished.Add(this, [this] { turnOffFakeBatsman(); });
    isReady = true;
}

void BattingScorecard::OnDisable() {
    DeliveryEvents::OnBallFinished.Remove(ballFinished_);
    MatchState::OnInningFinished.Remove(inningFinished_);
    StopAllRoutines();
    // A card switched off half-way through bringing in a batsman must not leave the next delivery
    // waiting for a batsman who will never arrive.
    if (nextBatsmanRunning_) {
        nextBatsmanRunning_ = false;
        isReady = true;
    }
}

BatsmanController* BattingScorecard::Controller1() const {
    engine::GameObject* o = ObjectOf(_batsman1);
    return o ? o->GetComponent<BatsmanController>() : nullptr;
}

// The first innings goes by `_myside` and a later one by `_runningSide`, whereas StrikerID always
// goes by `_myside`. With no controller the first batsman counts as on strike.
bool BattingScorecard::FirstBatsmanOnStrike() const {
    BatsmanController* c = Controller1();
    if (!c) return true;
    auto side = MatchState::_inning == 1 ? c->_myside : c->_runningSide;
    return side == BatsmanController::BatsmanSide::Striker;
}

// 34 runs off 20 balls on strike read "34 [ 20 ]  * ". The position is used as an index unchecked,
// so it must be valid.
std::string BattingScorecard::BatsmanFigures(int32_t position, bool onStrike) const {
    const BatsmanStats& s = _batsmanstats[position];
    return std::to_string(s._runs) + " [ " + std::to_string(s._balls) + (onStrike ? " ]  * " : " ]");
}

BatsmanController* BattingScorecard::Controller2() const {
    engine::GameObject* o = ObjectOf(_batsman2);
    return o ? o->GetComponent<BatsmanController>() : nullptr;
}

// Maps the end a batsman stands at to his place in the batting order; without a controller the
// first batsman is taken as the striker.
int32_t BattingScorecard::StrikerID() const {
    BatsmanController* c = Controller1();
    return (!c || c->_myside == Side::Striker) ? _Batsman1ID : _Batsman2ID;
}

int32_t BattingScorecard::RunsPlusExtras() const {
    int32_t sum = extras;
    for (const auto& s : _batsmanstats) sum += s._runs;
    return sum;
}

// Returns an empty name for a missing team, a position outside the eleven or an empty player slot,
// so callers can join it into text without checks.
std::string BattingScorecard::PlayerName(int32_t i) const {
    if (!_t || i < 0 || i >= static_cast<int32_t>(_t->_players.size()) || !_t->_players[i]) return {};
    return _t->_players[i]->_playerName;
}

void BattingScorecard::SwapStrike() {
    // The swap waits for a running batsman to stop, on his own routine.
    for (BatsmanController* c : {Controller1(), Controller2()})
        if (c) c->ChangeStrike();
}

void BattingScorecard::ApplyTeam(int _tID) {
    _t = Teams::instance ? Teams::instance->TeamAt(_tID) : nullptr;
    if (!_t) return;
    SetText(_teamNameText, _t->_teamName);
    SetSprite(_flag, _t->_flag);
    const int captain = CaptainPosition(*_t);
    for (size_t i = 0; i < _srText.size(); ++i) {
        SetText(_srText[i], std::to_string(i + 1));
        SetRowText(_playerNames, i, PlayerName(static_cast<int32_t>(i)) + (static_cast<int>(i) == captain ? " (C)" : ""));
        if (engine::Image* role = At(_playerRole, i); role && Teams::instance && i < _t->_players.size() && _t->_players[i])
            role->sprite = Teams::instance->RoleIcon(_t->_players[i]->_playerRole);
    }
}

// The first flagged player within the card's rows wins; a team with no flag gets its opener,
// position 0.
int CaptainPosition(const Team& team) {
    for (size_t i = 0; i < team._players.size() && i < static_cast<size_t>(BattingScorecard::kPlayers); ++i)
        if (team._players[i] && team._players[i]->isCaptain) return static_cast<int>(i);
    return 0;
}

// The sides are set before the refresh at the end, because the rows mark the striker by asking his
// controller.
void BattingScorecard::SendOpeners() {
    _Batsman1ID = 0;
    _Batsman2ID = 1;
    if (BatsmanController* c = Controller1()) {
        c->_myside = Side::Striker;
        c->_runningSide = Side::Striker;
    }
    if (BatsmanController* c = Controller2()) {
        c->_myside = Side::NonStriker;
        c->_runningSide = Side::NonStriker;
    }
    _batsmanstats[0]._status = "NOT OUT";
    _batsmanstats[1]._status = "NOT OUT";
    ShowCharacter(_batsman1, true);
    ShowCharacter(_batsman2, true);
    UpdateBatsman();
    UpdateUI();
}

void BattingScorecard::UpdateBatsman() {
    // Does nothing for a missing figure or team or a position past the eleven, so the figure keeps
    // its last look.
    auto dress = [&](const engine::Ref<CharacterStats>& rig, int32_t position) {
        if (!rig || !_t || position < 0 || position >= static_cast<int32_t>(_t->_players.size())) return;
        rig->_playerStats = _t->_players[position];
        rig->ApplyPhyisque();
    };
    dress(_batsman1, _Batsman1ID);
    dress(_batsman2, _Batsman2ID);
    // All lines go back to the normal colour first, otherwise a dismissed batsman's row would stay
    // highlighted.
    for (auto& line : _bgLines) SetColor(line, _normalColor);
    for (int32_t p : {_Batsman1ID, _Batsman2ID})
        if (p >= 0) SetColor(At(_bgLines, static_cast<size_t>(p)), _highlightedColor);
}

void BattingScorecard::UpdateUI() {
    panel_.ShowRows();
    _wickets = 0;
    _balls = 0;
    for (const auto& s : _batsmanstats) {
        _wickets += s._out ? 1 : 0;
        _balls += s._balls;
    }
    // The totals have to be stored before ShowTotals, which only reads them. With 27 legal balls
    // `_overs` becomes 4.5, not the 4.3 of cricket notation.
    _tscore = RunsPlusExtras();
    _overs = _overballs / 6.0f;
    panel_.ShowTotals();
}

// Splits one ball into the parts the card books. A no-ball hit for four arrives with 5 in
// `_ScoreToAdd`: one run goes to extras, four to the striker, and no legal ball is counted.
void BattingScorecard::AddToScoreCard(BallData& b) {
    // Each enabled card hears every finished ball; only the one whose innings is being played may
    // book it.
    if (id != MatchState::_inning) return;
    // Runs run before the ball reached the boundary are dropped, since the boundary replaces them.
    int r = b._ScoreToAdd + (b.hitbyBoundry ? 0 : b.runningScore);
    std::string status;
    if (b.runOut) {
        status = "Run out";
        if (r > 0) --r;  // the run they were out attempting
    } else {
        status = "NOT OUT";
    }
    bool out = false;
    bool legal = false;
    if (b._noBall || (b._wideball && !b.hitbyBat)) {
        ++extras;
        // Can follow the deduction for a run-out: a no-ball worth 1 with one run attempted starts
        // at 2, falls to 1 for the failed run and to 0 here, leaving just the extra.
        if (r > 0) --r;  // that run is the extra
        out = b.runOut;  // only a run-out stands on a no-ball or a wide
    } else {
        legal = true;
        // One dismissal is booked per ball, and the order decides which: a catch outranks bowled,
        // leg before and a run-out flagged on the same record.
        if (b.ballcaught) {
            out = true;
            status = "C";
        } else if (b.hitByWicket) {
            out = true;
            status = "B";
        } else if (b.LegBeforeWicket) {
            out = true;
            status = "LBW";
        } else if (b.runOut) {
            out = true;
            status = "Run out";
        }
    }
    if (legal) _overballs += 1;

    // The striker faces every delivery but a wide he did not touch (a no-ball is a ball faced, and
    // so is the ball his partner is run out on) and keeps its runs. A run-out is charged to the
    // batsman who was not on strike, unless the record says the striker was the one run out.
    const int32_t batsman = StrikerID();
    int32_t dismissed = batsman;
    // The status is tested as well because a catch can outrank a run-out flag, and then it is the
    // striker who is out.
    if (b.runOut && !b.runOutStriker && status == "Run out") dismissed = batsman == _Batsman1ID ? _Batsman2ID : _Batsman1ID;
    const bool faced = !(b._wideball && !b.hitbyBat);
    // `r` no longer holds the no-ball's extra run here, so 5 on a no-ball boundary counts as a
    // four and 7 as a six.
    const bool four = b.hitbyBat && b.hitbyBoundry && r < 6;
    const bool six = b.hitbyBat && b.hitbyBoundry && r >= 6;
    AddScoreToBatsman(batsman, dismissed, out, status, r, four, six, faced, b);
    // Comes after the ball is booked, so the innings total passed on to the career counters
    // includes it.
    UpdateCareer(r, legal, four, six, out);
}

// `batsman` gets the runs and the ball, `dismissed` the status; they differ only when the partner
// is run out. With a bad position the error is logged and the score is still saved and shown, but
// the extra and the legal ball were already counted by the caller.
void BattingScorecard::AddScoreToBatsman(int32_t batsman, int32_t dismissed, bool out, const std::string& status,
                                         int runs, bool four, bool six, bool ball, const BallData& record) {
    if (!ValidPosition(batsman) || !ValidPosition(dismissed)) {
        engine::Log::Error("BattingScorecard: no batsman at position " +
                           std::to_string(ValidPosition(batsman) ? dismissed : batsman) +
                           "; the delivery's runs go uncredited");
    } else {
        BatsmanStats& s = _batsmanstats[batsman];
        s._runs += runs;
        if (ball) s._balls += 1;
        if (four) s._4s += 1;
        if (six) s._6s += 1;
        BatsmanStats& d = _batsmanstats[dismissed];
        d._out = out;
        d._status = status;
        // The striker stays in when his partner is run out, so his own status is written
        // separately.
        if (dismissed != batsman) {
            s._out = false;
            s._status = "NOT OUT";
        }
        if (out) {
            // Once the innings is completed nobody is sent in, and the bowler's name is not
            // recorded either. While it runs, a run-out also gets the name of the current bowler.
            if (!MatchState::InningCompleted) {
                if (_bowlingScorecard) d._bowlername = _bowlingScorecard->CurrentBowlerName();
                nextBatsmanRunning_ = true;
                nB = StartRoutine(NextBatsMan(record.runOut));
            }
        } else if (record.runningScore % 2 != 0 && !record.hitbyBoundry) {
            // A boundary, off the bat or not, replaces the runs run before it: the ends stay.
            engine::Log::Info("changing Strike");
            SwapStrike();
        }
    }
    auto& store = engine::KeyValueStore::Main();
    store.SetInt("BeatYourBestScore", RunsPlusExtras());
    store.Save();
    UpdateUI();
}

void BattingScorecard::UpdateCareer(int runs, bool legal, bool four, bool six, bool out) {
    CareerCounters::Count(_t, runs, legal, four, six, out, RunsPlusExtras());
}

engine::Routine BattingScorecard::NextBatsMan(bool _runOut) {
    // Worked out before any wait, while the records still show who left; if the first batsman is
    // not out, it must be the second.
    const bool firstOut = ValidPosition(_Batsman1ID) && _batsmanstats[_Batsman1ID]._out;
    const int32_t outgoing = firstOut ? _Batsman1ID : _Batsman2ID;
    if (_runOut) SwapStrike();
    isReady = false;
    const BattingScorecardSettings& set = settings;
    co_await engine::WaitForSeconds(set.walkOffDelay);

    ShowCharacter(_batsman1, false);
    ShowCharacter(_batsman2, false);
    // Cleared for each change of batsmen, so a press made during an earlier one does not skip
    // these boxes.
    _skip1 = false;
    _skip2 = false;
    engine::GameObject* figureObject = _fakeBatsman ? _fakeBatsman->gameObject() : nullptr;
    auto dressFigure = [&](int32_t position) {
        ShowPlayer* figure = figureObject ? figureObject->GetComponent<ShowPlayer>() : nullptr;
        if (!figure || !_t) return;
        figure->_t1ID = _t->TeamID;
        figure->_playerID = position;
        figure->UpdateCaptain();
    };
    dressFigure(outgoing);
    if (figureObject) figureObject->SetActive(true);
    if (_fakeBatsman) _fakeBatsman->ExitGround();
    co_await engine::WaitForSeconds(set.figureWalkTime);

    UpdateBattingStatsBox(outgoing);
    SetShown(_battingStatsBox, true);
    SetShown(skipBtn1, true);
    // The box stays for at most exitBoxTicks times boxPoll seconds. A press is noticed at the next
    // poll, not at once.
    for (int tick = 0; !_skip1 && tick < set.exitBoxTicks; ++tick) co_await engine::WaitForSeconds(set.boxPoll);
    SetShown(skipBtn1, false);
    SetShown(_battingStatsBox, false);

    // Skipping saves this pause only when the second batsman is out; for the first it is always
    // waited.
    if (firstOut || !_skip1) co_await engine::WaitForSeconds(set.afterExitBox);
    if (firstOut) {
        // The new batsman takes over the scene figure of the one who left, so only the position
        // changes and UpdateBatsman dresses the figure later.
        _Batsman1ID = _nextToBat;
    } else {
        _Batsman2ID = _nextToBat;
        UpdateUI();
    }
    if (figureObject) figureObject->SetActive(false);

    if (AppController::mode == AppController::kBeatYourBest) {
        // The beat-your-best innings ends at its first wicket.
        auto& store = engine::KeyValueStore::Main();
        store.SetInt("BeatYourBestScore", RunsPlusExtras());
        store.Save();
        nextBatsmanRunning_ = false;
        MatchState::OnEndInnings();
        co_return;
    }

    co_await engine::NextFrame();
    // Positions run from 0 to 10, so 11 means that nobody is left to bat. The status is set before
    // the innings is checked, and from then on the replay's card reading lists this player as
    // having batted.
    if (_nextToBat <= 10) _batsmanstats[_nextToBat]._status = "NOT OUT";
    // Tested after the frame's wait, because the innings or the match may have ended in the
    // meantime; the routine then stops without a walk-in and lets play go on.
    if (_nextToBat > 10 || id != MatchState::_inning || MatchState::_bMatchEnd) {
        nextBatsmanRunning_ = false;
        isReady = true;
        co_return;
    }

    dressFigure(_nextToBat);
    if (figureObject) figureObject->SetActive(true);
    if (_fakeBatsman) _fakeBatsman->EnterGround();
    co_await engine::WaitForSeconds(set.figureWalkTime);

    UpdateBattingStatsBox(_nextToBat);
    SetShown(_battingStatsBox, true);
    SetShown(skipBtn2, true);
    if (Commentator::_instance) Commentator::_instance->SayNewBatsman();
    for (int tick = 0; !_skip2 && tick < set.entryBoxTicks; ++tick) co_await engine::WaitForSeconds(set.boxPoll);
    SetShown(skipBtn2, false);
    SetShown(_battingStatsBox, false);
    if (!_skip2) co_await engine::WaitForSeconds(set.afterEntryBox);

    if (figureObject) figureObject->SetActive(false);
    ShowCharacter(_batsman1, true);
    ShowCharacter(_batsman2, true);
    // Moves on only once the batsman is in, and before the highlight and dress are refreshed. A
    // routine stopped earlier leaves the number as it was.
    _nextToBat += 1;
    UpdateBatsman();
    nextBatsmanRunning_ = false;
    isReady = true;
}

void BattingScorecard::UpdateBattingStatsBox(int i) { panel_.ShowStatsBox(i); }

// Stopping the routine half-way skips its own tidying up, so everything it may have left on screen
// is hidden here and `isReady` is set again; otherwise the next delivery would wait for a batsman
// who is not coming.
void BattingScorecard::turnOffFakeBatsman() {
    if (nB) StopRoutine(nB);
    nextBatsmanRunning_ = false;
    SetShown(_battingStatsBox, false);
    SetShown(skipBtn1, false);
    SetShown(skipBtn2, false);
    if (_fakeBatsman) _fakeBatsman->gameObject()->SetActive(false);
    isReady = true;
}

// Opening holds the game clock, so each call needs a matching ClosePanel to let it run again.
void BattingScorecard::ShowPanel() {
    showing = true;
    panel_.Open();
}

void BattingScorecard::ClosePanel() {
    showing = false;
    panel_.Close();
}
