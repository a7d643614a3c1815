#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/data/BallData.h"
#include "game/replay/CricsheetMatch.h"
#include "game/events/MatchState.h"
#include "game/events/DeliveryEvents.h"

class ScoreCardManager;

// Keeps every delivery the scoring engine scores, with who faced, who was at the other end and
// who bowled, so that any innings can be written out as Cricsheet JSON. Identities are taken at
// the release (DeliveryEvents::OnThrowBall), before any scorecard changes the strike; the
// record is taken when the ball is finished (DeliveryEvents::OnBallFinished). Innings are told
// apart by their ends (MatchState::OnInningFinished) and by BeginInnings, never by the innings
// number alone: a harness that plays more than two innings reuses the numbers 1 and 2.
class InningsRecorder {
public:
    struct Ball {
        int inning = 1;    // MatchState::_inning when it was bowled
        size_t index = 0;  // which recorded innings it belongs to
        std::string battingTeam, bowlingTeam;
        std::string striker, nonStriker, bowler;
        BallData record;
    };

    explicit InningsRecorder(ScoreCardManager* scoring = nullptr);
    ~InningsRecorder();
    InningsRecorder(const InningsRecorder&) = delete;
    InningsRecorder& operator=(const InningsRecorder&) = delete;

    // Follows another scoring engine (a new scene); the balls recorded so far are kept.
    void Follow(ScoreCardManager& scoring) { scoring_ = &scoring; }
    const std::vector<Ball>& balls() const { return balls_; }
    // The harness starts an innings (after the scorecards were given their teams). Optional: a
    // ball after an innings end, or under another innings number, starts one by itself.
    void BeginInnings(bool superOver = false);

    // The recorded innings as a Cricsheet match: every innings in the order played (one that
    // ended without a ball too), with its super-over flag, overs of six legal balls as the
    // scorecards count them, the two teams with their elevens, `overs` per innings.
    CricsheetMatch ToMatch(int overs) const;

private:
    struct Identity {
        std::string battingTeam, bowlingTeam, striker, nonStriker, bowler;
    };
    struct Innings {
        int inning = 1;
        std::string battingTeam;
        bool superOver = false;
        bool ended = false;
        size_t balls = 0;
    };
    Identity Snapshot() const;
    // The innings a ball bowled now belongs to, opened if need be.
    Innings& Current();

    engine::Ref<ScoreCardManager> scoring_;
    engine::EventToken throw_, finished_, inningsEnd_;
    std::vector<Innings> innings_;
    bool haveIdentity_ = false;
    Identity identity_;
    std::vector<Ball> balls_;
    std::vector<std::string> elevens_[2];
    std::vector<std::string> teamNames_;
};
