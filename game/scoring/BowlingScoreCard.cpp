/*
 * Turns finished deliveries into bowling figures and runs the change of bowler between overs.
 * ApplyTeam must come first, since it builds _bowlers, the list of team positions that _BowlerID,
 * previousBolwer and the row ids index into; SendFirstBowler then opens the innings. From there
 * each OnBallFinished event reaches AddToScoreCard, whose sixth legal ball starts waitforNextOver,
 * and that picks a bowler and raises OnNewOverEvent. Statistics and panel rows are indexed by team
 * position instead, so code crossing between the two must go through _bowlers.
 */
#include "game/scoring/BowlingScoreCard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/delivery/Bowler.h"
#include "game/scoring/GameClock.h"
#include "game/figures/CharacterStats.h"
#include "game/data/AppController.h"
#include "game/data/BallData.h"
#include "game/data/Teams.h"
#include "game/scoring/BattingScorecard.h"
#include "engine/ui/TextFormat.h"
#include "game/scoring/bowlerSelectID.h"
#include "game/events/MatchState.h"
#include "game/events/DeliveryEvents.h"

using namespace scoring_ui;

namespace {

// The panel's text columns may differ in length, so a row that a column lacks is skipped.
void SetRowText(const std::vector<engine::Ref<engine::Text>>& v, size_t i, const std::string& s) {
    if (i < v.size()) SetText(v[i], s);
}

engine::Button* RowButton(const engine::Ref<engine::Image>& line) {
    return line ? line->gameObject()->GetComponent<engine::Button>() : nullptr;
}

} // namespace

// Every enabled card hears every delivery; AddToScoreCard does the filtering by innings. The token
// kept here is what OnDisable needs to unsubscribe.
void BowlingScoreCard::OnEnable() {
    ballFinished_ = DeliveryEvents::OnBallFinished.Add(this, [this](BallData& b) { AddToScoreCard(b); });
}

void BowlingScoreCard::OnDisable() { DeliveryEvents::OnBallFinished.Remove(ballFinished_); }

// Rebuilds the bowler list and the panel rows for a team, leaving _bowlerstats and _BowlerID as
// they are. With no team found, _bowlers ends up empty and the rows keep their old contents.
void BowlingScoreCard::ApplyTeam(int _tID) {
    _t = Teams::instance ? Teams::instance->TeamAt(_tID) : nullptr;
    _bowlers.clear();
    if (!_t) return;
    SetText(_teamNameText, _t->_teamName);
    SetSprite(_flag, _t->_flag);
    const int players = std::min<int>(kPlayers, static_cast<int>(_t->_players.size()));
    for (int i = 0; i < players; ++i) {
        // Inserting at the front reverses team order: if positions 7, 9 and 10 can bowl, _bowlers
        // becomes {10, 9, 7}. UpdateBowler's countdown depends on this order.
        if (_t->_players[i] && _t->_players[i]->CanBowl()) _bowlers.insert(_bowlers.begin(), i);
    }
    if (_bowlers.empty()) {
        // A side that cannot bowl would stop the match; let everyone bowl instead.
        engine::Log::Error("BowlingScoreCard: " + _t->_teamName +
                           " has no bowler or all-rounder in its eleven; every player may bowl");
        for (int i = 0; i < players; ++i) _bowlers.insert(_bowlers.begin(), i);
    }
    const int captain = CaptainPosition(*_t);
    for (size_t i = 0; i < _srText.size(); ++i) {
        SetText(_srText[i], std::to_string(i + 1));
        PlayerStats* p = i < static_cast<size_t>(players) ? _t->_players[i] : nullptr;
        SetRowText(_playerNames, i, (p ? p->_playerName : std::string()) + (static_cast<int>(i) == captain ? " (C)" : ""));
        SetRowText(_typeText, i, p ? std::string(ToString(p->_mBolwertype)) : std::string());
        const bool bowls = std::find(_bowlers.begin(), _bowlers.end(), static_cast<int32_t>(i)) != _bowlers.end();
        // A row's active state doubles as the mark of a selectable bowler; the numbering below and
        // UpdateBowler both read it back.
        if (i < _bgLines.size() && _bgLines[i]) _bgLines[i]->gameObject()->SetActive(bowls);
        if (i < _playerRole.size() && _playerRole[i] && p && Teams::instance)
            _playerRole[i]->sprite = Teams::instance->RoleIcon(p->_playerRole);
    }
    // Number the rows that can be chosen: a row's id is its player's index in _bowlers.
    for (size_t i = 0; i < _bgLines.size(); ++i) {
        if (!_bgLines[i] || !_bgLines[i]->gameObject()->activeSelf()) continue;
        auto it = std::find(_bowlers.begin(), _bowlers.end(), static_cast<int32_t>(i));
        // With _bowlers {10, 9, 7}, row 10 gets id 0 and row 7 gets id 2, the value SelectBowler
        // later passes on as an index.
        if (auto* sel = _bgLines[i]->gameObject()->GetComponent<bowlerSelectID>(); sel && it != _bowlers.end())
            sel->id = static_cast<int32_t>(it - _bowlers.begin());
    }
}

// Index 0 is the last player in team order who may bowl. The bowler is set up before the event is
// raised, so listeners already find him in place.
void BowlingScoreCard::SendFirstBowler() {
    _BowlerID = 0;
    UpdateBowler();
    UpdateUI();
    OnNewOverEvent.Raise();
}

void BowlingScoreCard::SelectBowler(bowlerSelectID* bID) {
    if (bID) SelectNextBowler(true, bID->id);
}

// Returns an index into _bowlers, not a team position. It draws at random among those who still
// have overs left and did not bowl the previous one; previousBolwer is -1 until an over has been
// completed, which excludes nobody.
int BowlingScoreCard::PickBowler() const {
    const int n = static_cast<int>(_bowlers.size());
    std::vector<int> eligible;
    for (int j = 0; j < n; ++j) {
        const int32_t p = _bowlers[j];
        if (j != previousBolwer && p >= 0 && p < kPlayers && !_bowlerstats[p]._out) eligible.push_back(j);
    }
    if (!eligible.empty()) return eligible[engine::Random::Range(0, static_cast<int>(eligible.size()))];
    // Everyone has bowled his four overs (more overs than the side's bowlers can cover): the one
    // with the fewest balls who did not bowl the last over carries on; only a side with a single
    // bowler gives the same man consecutive overs.
    int best = -1;
    for (int j = 0; j < n; ++j) {
        if (j == previousBolwer) continue;
        const int32_t p = _bowlers[j];
        const int balls = (p >= 0 && p < kPlayers) ? _bowlerstats[p]._balls : 0;
        const int bestBalls = best < 0 ? 0 : _bowlerstats[_bowlers[best]]._balls;
        // The strict comparison keeps the earlier index on a tie: with balls {30, 24, 24} and
        // index 0 having just bowled, index 1 is chosen.
        if (best < 0 || balls < bestBalls) best = j;
    }
    if (best >= 0) {
        engine::Log::Info("Every bowler has bowled his overs; the one with the fewest balls carries on");
        return best;
    }
    return previousBolwer >= 0 && previousBolwer < n ? previousBolwer : 0;
}

// With x false the card picks for itself and ignores the bowler argument; with x true that
// argument is the index to use. An index out of range leaves the current bowler in place.
void BowlingScoreCard::SelectNextBowler(bool x, int bowler) {
    _overballs = 0;
    if (_bowlers.empty()) {
        engine::Log::Error("BowlingScoreCard: no bowler to choose");
        return;
    }
    if (!x) {
        bowler = PickBowler();
    } else if (bowler < 0 || bowler >= static_cast<int>(_bowlers.size())) {
        engine::Log::Error("BowlingScoreCard: no bowler " + std::to_string(bowler) + " to choose");
        return;
    }
    _BowlerID = bowler;
    engine::Log::Info("New Bowler: " + std::to_string(_BowlerID));
    UpdateBowler();
}

// Translates _BowlerID into a team position. Callers must test for -1 before indexing statistics
// or rows.
int32_t BowlingScoreCard::CurrentBowlerPosition() const {
    if (_BowlerID < 0 || _BowlerID >= static_cast<int32_t>(_bowlers.size())) return -1;
    const int32_t p = _bowlers[_BowlerID];
    return (p >= 0 && p < kPlayers) ? p : -1;
}

std::string BowlingScoreCard::CurrentBowlerName() const {
    const int32_t p = CurrentBowlerPosition();
    if (!_t || p < 0 || p >= static_cast<int32_t>(_t->_players.size()) || !_t->_players[p]) return {};
    return _t->_players[p]->_playerName;
}

void BowlingScoreCard::RefreshBowlerChoice() {
    const bool current = id == MatchState::_inning;
    const bool playersSide = _t && AppController::IsPlayersTeam(_t->TeamID);
    // The prompt goes with the card the player picks from, not with the whole innings.
    SetShown(_bowlerChoice, current && playersSide && showing);
}

void BowlingScoreCard::UpdateBowler() {
    const bool current = id == MatchState::_inning;
    const bool playersSide = _t && AppController::IsPlayersTeam(_t->TeamID);
    RefreshBowlerChoice();
    // Active rows run in ascending team order while _bowlers is reversed, so j counts down to stay
    // in step: for {10, 9, 7}, row 7 pairs with j = 2 and row 10 with j = 0. Inactive rows must
    // not use up an index.
    int j = static_cast<int>(_bowlers.size()) - 1;
    for (auto& line : _bgLines) {
        if (!line || !line->gameObject()->activeSelf()) continue;
        if (engine::Button* button = RowButton(line)) {
            const int32_t p = j >= 0 ? _bowlers[j] : -1;
            button->interactable = current && playersSide && p >= 0 && p < kPlayers && !_bowlerstats[p]._out &&
                                   j != previousBolwer;
        }
        --j;
    }
    // All rows are reset first, so the previous bowler's highlight goes even when there is no
    // current bowler.
    for (auto& line : _bgLines) SetColor(line, _normalColor);
    const int32_t p = CurrentBowlerPosition();
    if (p < 0) return;
    if (static_cast<size_t>(p) < _bgLines.size()) SetColor(_bgLines[p], _highlightedColor);
    if (_bowler && _t && p < static_cast<int32_t>(_t->_players.size())) {
        _bowler->_playerStats = _t->_players[p];
        _bowler->ApplyPhyisque();
    }
    if (Bowler::_bowler) Bowler::_bowler->CheckBowler();
}

void BowlingScoreCard::UpdateUI() {
    for (size_t i = 0; i < _typeText.size() && i < _bowlerstats.size(); ++i) {
        const BowlerStats& s = _bowlerstats[i];
        const int b = s._balls;
        // Overs are written as completed overs, a point and the odd balls: 15 balls give "2.3".
        SetRowText(_oversText, i, std::to_string(b / 6) + "." + std::to_string(b % 6));
        SetRowText(_runsText, i, std::to_string(s._runs));
        SetRowText(_wicketsText, i, std::to_string(s._wickets));
        if (economyShown_.size() < _typeText.size()) economyShown_.resize(_typeText.size(), {-1, -1});
        // The cache starts at {-1, -1}, which no real figures match, so even a row at 0 runs and 0
        // balls gets its text once.
        if (economyShown_[i] == std::pair<int, int>{s._runs, b}) continue;
        economyShown_[i] = {s._runs, b};
        float economy = 0;
        // Odd balls count as sixths of an over here, unlike in the overs text: 20 runs off 15
        // balls is 20 / (0.5 + 2) = 8. Without a ball bowled the economy stays 0, which avoids
        // dividing by zero.
        if (s._runs > 0 && b > 0) economy = s._runs / ((b % 6) / 6.0f + static_cast<float>(b / 6));
        SetRowText(_economyText, i, engine::TextFormat::Float(economy));
    }
}

void BowlingScoreCard::AddToScoreCard(BallData& b) {
    if (id != MatchState::_inning) return;
    // The bowler is charged with every run of the delivery: extras, byes and a run cut short.
    const int runs = b._ScoreToAdd + (b.hitbyBoundry ? 0 : b.runningScore);
    // A no-ball does not count towards the over, nor does a wide unless the bat touched it. A
    // wicket is credited only on a legal ball.
    const bool legal = !(b._noBall || (b._wideball && !b.hitbyBat));
    const bool wicket = legal && (b.hitByWicket || b.ballcaught || b.LegBeforeWicket);
    const int32_t p = CurrentBowlerPosition();
    if (p >= 0) {
        BowlerStats& s = _bowlerstats[p];
        s._runs += runs;
        if (legal) s._balls += 1;
        if (wicket) s._wickets += 1;
    } else {
        engine::Log::Error("BowlingScoreCard: a delivery with no bowler on; it counts for the over only");
    }
    if (legal) {
        thisOverBalls += 1;
        if (thisOverBalls > 5) {
            thisOverBalls = 0;
            // The limit is tested at the end of an over, once 24 balls are reached, and must be
            // marked before the routine starts because PickBowler reads _out.
            if (p >= 0 && _bowlerstats[p]._balls >= kBallsPerBowler) _bowlerstats[p]._out = true;
            StartRoutine(waitforNextOver());
        }
    }
    UpdateUI();
}

// Prefers the Bowler component on this card's own figure and falls back to the shared one.
bool BowlingScoreCard::BowlerReady() const {
    Bowler* b = _bowler ? _bowler->gameObject()->GetComponent<Bowler>() : nullptr;
    if (!b) b = Bowler::_bowler.Get();
    return !b || b->_bowlerReady;  // with no bowler on the field nobody needs to walk back
}

engine::Routine BowlingScoreCard::waitforNextOver() {
    overChangePending_ = true;
    // Remembered before waiting, because the innings may change while the routine is suspended.
    const int32_t innings = MatchState::_inning;
    while (!BowlerReady()) co_await engine::NextFixedStep();
    overChangePending_ = false;
    // The over that ended an innings has no next over: the bowler only becomes ready again when
    // the following innings sends its own first bowler, and that innings must not see a second
    // new-over notice (it would swap its openers before the first ball).
    if (MatchState::InningCompleted || MatchState::_inning != innings || id != MatchState::_inning) co_return;
    // Must be recorded before the selection, which uses it to rule out consecutive overs and to
    // disable that bowler's row button.
    previousBolwer = _BowlerID;
    SelectNextBowler(false, 0);
    OnNewOverEvent.Raise();
}

// Holds the game clock until ClosePanel releases it under the same owner, so the two calls belong
// together. The showing flag is set first because RefreshBowlerChoice reads it.
void BowlingScoreCard::ShowPanel() {
    showing = true;
    RefreshBowlerChoice();
    GameClock::Hold(kScorecardClockOwner);
    SetGroup(_scManager, 0, _scManager ? _scManager->interactable : true, false);
    SetShown(_panel, true);
    SetGroup(_battingUi, 0, false, _battingUi ? _battingUi->blocksRaycasts : true);
    SetGroup(_bowlUi, 0, false, _bowlUi ? _bowlUi->blocksRaycasts : true);
}

void BowlingScoreCard::ClosePanel() {
    // The batting group becomes interactable again but keeps whatever alpha it has, whereas the
    // bowling group is set back to fully visible.
    SetGroup(_battingUi, _battingUi ? _battingUi->alpha : 1, true, _battingUi ? _battingUi->blocksRaycasts : true);
    SetGroup(_bowlUi, 1, true, _bowlUi ? _bowlUi->blocksRaycasts : true);
    showing = false;
    RefreshBowlerChoice();
    GameClock::Release(kScorecardClockOwner);
    // The score bar is a readout: back in sight, it still lets presses through to the controls.
    SetGroup(_scManager, 1, _scManager ? _scManager->interactable : true, false);
    SetShown(_panel, false);
}
