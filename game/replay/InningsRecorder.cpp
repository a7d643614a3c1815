/*
 * Listens to the delivery and innings events and keeps a copy of each finished ball under the
 * innings it belongs to. A release stores who is at the crease, the finish of the ball joins that
 * to the record, and the end notice closes the innings so that the next ball opens another.
 * Snapshot reads the names from the scorecards and gathers the two elevens on the way. ToMatch
 * later rebuilds overs and deliveries from the stored balls through DeliveryMapper::Unmap.
 */
#include "game/replay/InningsRecorder.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/data/Team.h"
#include "game/replay/DeliveryMapper.h"
#include "game/scoring/BattingScorecard.h"
#include "game/scoring/BowlingScoreCard.h"
#include "game/scoring/ScoreCardManager.h"
#include "game/events/MatchState.h"
#include "game/events/DeliveryEvents.h"

InningsRecorder::InningsRecorder(ScoreCardManager* scoring) : scoring_(scoring) {
    throw_ = DeliveryEvents::OnThrowBall.Add([this] {
        identity_ = Snapshot();
        haveIdentity_ = true;
    });
    finished_ = DeliveryEvents::OnBallFinished.Add([this](BallData& record) {
        if (!haveIdentity_) {
            // No release was seen (a harness that skips the bowler): the crease as it stands.
            engine::Log::Error("InningsRecorder: a ball finished without a release; taking the crease as it stands");
            identity_ = Snapshot();
        }
        // Cleared so that the next ball needs its own release and cannot inherit these names.
        haveIdentity_ = false;
        Innings& in = Current();
        if (in.battingTeam.empty()) in.battingTeam = identity_.battingTeam;
        ++in.balls;
        // Current has just made sure that an innings exists, so size() - 1 is valid and names the
        // one this ball belongs to.
        balls_.push_back({MatchState::_inning, innings_.size() - 1, identity_.battingTeam, identity_.bowlingTeam,
                          identity_.striker, identity_.nonStriker, identity_.bowler, record});
    });
    inningsEnd_ = MatchState::OnInningFinished.Add([this] {
        // A second notice for an innings already closed changes nothing; an innings begun and
        // ended without a ball stays one of the match.
        if (innings_.empty() || innings_.back().ended) return;
        // The last ball must be recorded before this notice arrives; once the flag is set, Current
        // opens a new innings for whatever follows.
        innings_.back().ended = true;
    });
}

// An open innings without a ball is reused, so calling this twice adds only one. Set
// MatchState::_inning first: if the number changes afterwards, the first ball opens another
// innings and the super-over flag stays behind on the empty one.
void InningsRecorder::BeginInnings(bool superOver) {
    if (innings_.empty() || innings_.back().ended || innings_.back().balls > 0) innings_.push_back({});
    Innings& in = innings_.back();
    in.inning = MatchState::_inning;
    in.superOver = superOver;
    in.battingTeam = Snapshot().battingTeam;
}

InningsRecorder::Innings& InningsRecorder::Current() {
    if (innings_.empty() || innings_.back().ended || innings_.back().inning != MatchState::_inning)
        innings_.push_back({MatchState::_inning, {}, false, false, 0});
    return innings_.back();
}

InningsRecorder::~InningsRecorder() {
    // The callbacks capture `this`, so they must be gone before the recorder is.
    DeliveryEvents::OnThrowBall.Remove(throw_);
    DeliveryEvents::OnBallFinished.Remove(finished_);
    MatchState::OnInningFinished.Remove(inningsEnd_);
}

InningsRecorder::Identity InningsRecorder::Snapshot() const {
    Identity id;
    ScoreCardManager* scoring = scoring_.Get();
    BattingScorecard* card = scoring ? scoring->CurrentCard() : nullptr;
    // Without a card or its team all names stay empty, and the ball is still recorded with them.
    if (!card || !card->_t) return id;
    auto name = [](const Team* t, int pos) {
        return (t && pos >= 0 && pos < static_cast<int>(t->_players.size()) && t->_players[pos])
                   ? t->_players[pos]->_playerName
                   : std::string{};
    };
    const int striker = card->StrikerID();
    const int other = striker == card->_Batsman1ID ? card->_Batsman2ID : card->_Batsman1ID;
    id.battingTeam = card->_t->_teamName;
    id.striker = name(card->_t, striker);
    id.nonStriker = name(card->_t, other);
    if (BowlingScoreCard* bowl = card->_bowlingScorecard.Get(); bowl && bowl->_t) {
        id.bowlingTeam = bowl->_t->_teamName;
        id.bowler = bowl->CurrentBowlerName();
    }
    auto& self = const_cast<InningsRecorder&>(*this);
    // Stores each team once, at most two, batting side first. The eleven is filled before the name
    // is added because the current name count is its index; a null player leaves an empty name, so
    // positions hold.
    auto remember = [&](const Team* t) {
        if (!t) return;
        if (std::find(self.teamNames_.begin(), self.teamNames_.end(), t->_teamName) != self.teamNames_.end()) return;
        if (self.teamNames_.size() >= 2) return;
        std::vector<std::string>& eleven = self.elevens_[self.teamNames_.size()];
        for (const PlayerStats* p : t->_players) eleven.push_back(p ? p->_playerName : std::string{});
        self.teamNames_.push_back(t->_teamName);
    };
    remember(card->_t);
    if (BowlingScoreCard* bowl = card->_bowlingScorecard.Get()) remember(bowl->_t);
    return id;
}

CricsheetMatch InningsRecorder::ToMatch(int overs) const {
    CricsheetMatch m;
    m.overs = overs;
    m.matchType = "T20";
    m.teams = teamNames_;
    for (size_t t = 0; t < teamNames_.size(); ++t) m.players[teamNames_[t]] = elevens_[t];
    for (const Innings& recorded : innings_) {
        CricsheetInnings in;
        in.team = recorded.battingTeam;
        in.superOver = recorded.superOver;
        m.innings.push_back(in);
    }
    std::vector<int> legalBalls(innings_.size(), 0);
    for (const Ball& b : balls_) {
        CricsheetInnings& in = m.innings[b.index];
        int& legal = legalBalls[b.index];
        // Zero-based, from the legal balls before this one: after five, a wide stays in over 0;
        // after six, the next ball, legal or not, starts over 1.
        const int over = legal / 6;
        if (in.overs.empty() || in.overs.back().over != over) in.overs.push_back({over, {}});
        CricsheetDelivery d = DeliveryMapper::Unmap(b.record, b.striker, b.nonStriker, b.bowler);
        // Judged on the unmapped delivery, so a wide touched by the bat counts as legal: Unmap
        // writes no wides for it.
        if (d.wides == 0 && d.noballs == 0) ++legal;
        in.overs.back().deliveries.push_back(std::move(d));
    }
    return m;
}
