#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/data/BatsmanStats.h"
#include "game/scoring/BattingCardPanel.h"
#include "game/scoring/ScoringUi.h"

class BallData;
class BatsmanController;
class BowlingScoreCard;
class CharacterStats;
class Team;
class fakeBatsman;

// The pace of the next batsman's walk, which a designer would tune.
struct BattingScorecardSettings {
    float walkOffDelay = 4.0f;    // from the dismissal to the walk-off, seconds
    float figureWalkTime = 1.0f;  // the walk-on figure's walk off or on before its box shows
    float boxPoll = 0.2f;         // the statistics boxes check their skip control this often
    int exitBoxTicks = 25;        // polls the outgoing batsman's box stays up: 5 s
    int entryBoxTicks = 45;       // polls the incoming batsman's box stays up: 9 s
    float afterExitBox = 1.0f;    // after the outgoing box (left out when the second batsman skips)
    float afterEntryBox = 2.0f;   // after the incoming box, unless skipped
};

// Position in the eleven that carries the captain's mark on the scorecards: the player flagged
// captain (squad selection may move the flag), or position 0 when nobody is.
int CaptainPosition(const Team& team);

// The batting side's innings: one record per batting position, the extras, the legal balls, the
// two batsmen at the crease and the next man in. It credits every finished delivery, rotates the
// strike on odd runs, brings in the next batsman after a dismissal and keeps the player's career
// counters. The match scene holds one card per innings; a card acts only while its innings
// (`id`) is the current one. The panel and the statistics box are written by its
// BattingCardPanel, the career counters kept by CareerCounters.
class BattingScorecard : public engine::Component {
public:
    static constexpr int kPlayers = 11;

    Team* _t = nullptr;
    int32_t id = 1;
    std::vector<BatsmanStats> _batsmanstats = std::vector<BatsmanStats>(kPlayers);
    int32_t _Batsman1ID = 0;
    int32_t _Batsman2ID = 1;
    int32_t _nextToBat = 2;
    int32_t extras = 0;
    int32_t _tscore = 0;
    int32_t _wickets = 0;
    int32_t _balls = 0;
    float _overballs = 0;
    float _overs = 0;
    // False while a new batsman is brought in or a milestone is celebrated; the next delivery
    // waits for it.
    static inline bool isReady = true;
    BattingScorecardSettings settings;

    engine::Ref<CharacterStats> _batsman1;
    engine::Ref<CharacterStats> _batsman2;
    engine::Ref<fakeBatsman> _fakeBatsman;
    engine::Ref<BowlingScoreCard> _bowlingScorecard;
    bool _skip1 = false;
    bool _skip2 = false;
    engine::RoutineHandle nB;
    bool showing = false;
    // Row backgrounds under the cards' white text: dark enough to read on, the marked row amber.
    engine::Color _normalColor{0.09f, 0.15f, 0.3f, 1};
    engine::Color _highlightedColor{0.6f, 0.27f, 0.03f, 1};

    // Panel.
    engine::Ref<engine::GameObject> _panel;
    engine::Ref<engine::Text> _teamNameText;
    engine::Ref<engine::Image> _flag;
    std::vector<engine::Ref<engine::Text>> _srText, _playerNames;
    std::vector<engine::Ref<engine::Image>> _playerRole;
    std::vector<engine::Ref<engine::Text>> _statusText, _runsText, _ballsText, _4sText, _6sText, _strikeRateText;
    std::vector<engine::Ref<engine::Image>> _bgLines;
    engine::Ref<engine::Text> _oversText, _totalScoreText, _runRateText, _extrasText;
    // Statistics box of an outgoing or incoming batsman.
    engine::Ref<engine::GameObject> _battingStatsBox;
    engine::Ref<engine::Text> _bstPlayerNameText, _bstBatsmanTypeText, _bstBallsText, _bstRunsText, _bst4sText,
        _bst6sText, _bstStrikeRateText, _outTypeText;
    engine::Ref<engine::Image> _bstFlag;
    engine::Ref<engine::Text> _bstInitials;  // written over the team's logo
    engine::Ref<engine::GameObject> skipBtn1, skipBtn2;
    engine::Ref<engine::CanvasGroup> _scManager, _battingUi, _bowlUi;

    void OnEnable() override;
    void OnDisable() override;

    void ApplyTeam(int _tID);
    void SendOpeners();
    void ShowPanel();
    void ClosePanel();
    void UpdateUI();
    void UpdateBatsman();
    void SkipBatsmanExit() { _skip1 = true; }
    void SkipBatsmanEntry() { _skip2 = true; }
    engine::Routine NextBatsMan(bool _runOut);
    void AddToScoreCard(BallData& _thisBall);
    void turnOffFakeBatsman();
    void UpdateBattingStatsBox(int i);

    // The two batsman characters' controllers (absent when the scene has none).
    BatsmanController* Controller1() const;
    BatsmanController* Controller2() const;
    // Position of the batsman on strike: the first one when his character stands at the striker's
    // end for this delivery.
    int32_t StrikerID() const;
    bool NextBatsmanRunning() const { return nextBatsmanRunning_; }
    // Sum of the batsmen's runs plus the extras.
    int32_t RunsPlusExtras() const;
    // Swaps the strike on both batsman characters, as after an odd number of runs.
    void SwapStrike();
    static bool ValidPosition(int32_t i) { return i >= 0 && i < kPlayers; }

    // Score-bar helpers shared by the score bar and the big screen.
    // Whether the first batsman is on strike: the first innings reads the end the batsman belongs
    // to, the second the end he runs from; between deliveries the two agree.
    bool FirstBatsmanOnStrike() const;
    // The batting team's player at a batting position, or "" when there is none.
    std::string PlayerName(int32_t position) const;
    // "runs [ balls ]", with "  * " after it for the batsman on strike.
    std::string BatsmanFigures(int32_t position, bool onStrike) const;

private:
    // Credits the striker with the delivery's runs, boundaries and ball faced, and gives the
    // dismissal (or "NOT OUT") to `dismissed`, the striker himself unless his partner was run out.
    void AddScoreToBatsman(int32_t batsman, int32_t dismissed, bool out, const std::string& status, int runs,
                           bool four, bool six, bool ball, const BallData& record);
    void UpdateCareer(int runs, bool legal, bool four, bool six, bool out);

    engine::EventToken ballFinished_;
    engine::EventToken inningFinished_;
    bool nextBatsmanRunning_ = false;
    BattingCardPanel panel_{*this};
};
