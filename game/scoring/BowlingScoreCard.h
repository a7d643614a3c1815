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
#include "game/data/BowlerStats.h"
#include "game/scoring/ScoringUi.h"

class BallData;
class CharacterStats;
class Team;
class bowlerSelectID;

// The fielding side's bowling figures for one innings: who may bowl, one record per player, the
// current bowler and the balls of the over in progress. Four overs at most per bowler and never
// two overs running. At the end of each over it chooses the next bowler (the player may override
// the choice while his team bowls) and raises OnNewOverEvent.
class BowlingScoreCard : public engine::Component {
public:
    static constexpr int kPlayers = 11;
    static constexpr int kBallsPerBowler = 24;

    using OnNewOver = engine::Event<>;
    // Raised when an innings' first bowler is sent and after every completed over.
    static inline OnNewOver OnNewOverEvent;

    Team* _t = nullptr;
    int32_t id = 1;
    std::vector<BowlerStats> _bowlerstats = std::vector<BowlerStats>(kPlayers);
    // Team positions of the players who may bowl, in reverse team order.
    std::vector<int32_t> _bowlers;
    // Current bowler, as an index into _bowlers.
    int32_t _BowlerID = 0;
    // Index into _bowlers of the bowler of the over just completed.
    int32_t previousBolwer = -1;
    float thisOverBalls = 0;
    float _overballs = 0;
    engine::Ref<CharacterStats> _bowler;
    bool showing = false;
    // Row backgrounds under the cards' white text: dark enough to read on, the marked row amber.
    engine::Color _normalColor{0.09f, 0.15f, 0.3f, 1};
    engine::Color _highlightedColor{0.6f, 0.27f, 0.03f, 1};

    // Panel; row i is player i. Each selectable row's background carries a button and a
    // bowlerSelectID.
    engine::Ref<engine::GameObject> _panel;
    engine::Ref<engine::Text> _teamNameText;
    engine::Ref<engine::Image> _flag;
    std::vector<engine::Ref<engine::Text>> _srText, _playerNames;
    std::vector<engine::Ref<engine::Image>> _playerRole;
    std::vector<engine::Ref<engine::Text>> _typeText, _oversText, _runsText, _wicketsText, _economyText;
    std::vector<engine::Ref<engine::Image>> _bgLines;
    // Lets the player choose the next bowler; shown while his team bowls.
    engine::Ref<engine::GameObject> _bowlerChoice;
    engine::Ref<engine::CanvasGroup> _scManager, _battingUi, _bowlUi;

    void OnEnable() override;
    void OnDisable() override;

    void ApplyTeam(int _tID);
    void SendFirstBowler();
    // Shows the bowler-choice prompt exactly while this card's innings is being played and the
    // player's team bowls it; an innings that has ended hides its prompt.
    void RefreshBowlerChoice();
    void SelectBowler(bowlerSelectID* bID);
    void SelectNextBowler(bool x, int bowler);
    void UpdateBowler();
    void UpdateUI();
    void ShowPanel();
    void ClosePanel();
    void AddToScoreCard(BallData& _thisBall);
    engine::Routine waitforNextOver();

    // Team position of the current bowler, or -1 when the side has nobody to bowl.
    int32_t CurrentBowlerPosition() const;
    std::string CurrentBowlerName() const;
    // An over has been completed and the card waits for the bowler to be back at his mark.
    bool OverChangePending() const { return overChangePending_; }

private:
    int PickBowler() const;
    bool BowlerReady() const;

    engine::EventToken ballFinished_;
    bool overChangePending_ = false;
    // (runs, balls) each row's economy was last shown for: formatting it is the slow part.
    std::vector<std::pair<int, int>> economyShown_;
};
