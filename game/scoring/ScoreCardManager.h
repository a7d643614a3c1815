#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/events/DeliveryEvents.h"
#include "game/scoring/BoundaryShow.h"
#include "game/scoring/LandmarkTruck.h"
#include "game/scoring/MilestoneStage.h"
#include "game/scoring/OverChangeEffects.h"
#include "game/scoring/ScoreBarTexts.h"
#include "game/scoring/ScoreCardManagerSettings.h"
#include "game/scoring/ScoringUi.h"

namespace engine {
class AudioClip;
} // namespace engine
class BallData;
class BattingScorecard;
class BowlingUiManager;
class FieldingManager;
class ScoreBoardManager;
class ShowPlayer;
class Team;

// The scoring engine of the match scene. A finished delivery becomes score here: the ball hands
// over its record and raises the scoring events through the static entry points; the scorecards
// credit it; this component mirrors the batting side's totals onto the score bar every physics
// step, keeps the this-over strip and the speed readout, computes the chase's required rate and
// the current over's run rate, runs the end-of-delivery sequence that ends the innings or asks
// for the next delivery, and stages the boundary, milestone and landmark celebrations.
//
// This class holds the rules; what the player sees and hears, and what a change of over sets off,
// is done by the small helpers it owns (ScoreBarTexts, BoundaryShow, MilestoneStage,
// LandmarkTruck, OverChangeEffects), which write through the scene references below.
class ScoreCardManager : public engine::Component {
public:
    // Innings state, copied from the current innings' batting scorecard every physics step.
    int32_t Score = 0;
    int32_t Wickets = 0;
    float currentBalls = 0;
    int32_t overs = 0;
    // Set by the match flow at each innings start.
    int32_t tOvers = 0;
    bool chasing = false;
    int32_t _targetScore = 0;
    Team* _team = nullptr;
    // Legal deliveries counted by the this-over strip, 0..5.
    int32_t count = 0;
    float _ThisOverballs = 0;
    float _ThisOverRuns = 0;
    float BallspeedLimiter = 0;
    float BallspeedKmph = 0;
    // Element i: the total has reached 50 × (i + 1) and the truck has shown it.
    std::vector<bool> TruckCeleb = std::vector<bool>(8, false);
    int32_t TrucktxtScore = 0;
    bool Celebrating = false;
    bool dancing = false;

    // Scene references.
    engine::Ref<engine::Text> ScoreText, WicketsText, OversText, ThisOverText, _innings6Text, _innings4Text,
        BallSpeedText, SixDistanceText, TargetText, TeamName, _batsman1ScoreText, _batsman2ScoreText,
        currentPoints, TruckScoreTxt;
    engine::Ref<engine::Image> Flag1, Flag2;
    engine::Ref<engine::GameObject> _BoundariesBox, _SpeedBox, _targetBox, _Screenfade, ThisOverContainer,
        SixDistanceBox, CelebTruck;
    // The camera object, with the rig's blending brain; switched off while the big screen shows.
    engine::Ref<engine::GameObject> MainCamera;
    // Prefab of one this-over chip (it carries BallImg).
    std::string BallDataImg = "BallDataImg";
    // One big screen per stadium, by stadium index.
    std::vector<engine::Ref<ScoreBoardManager>> ScoreBoard;
    std::vector<engine::Ref<engine::GameObject>> _danceStage;
    engine::Ref<BattingScorecard> _battingScoreCard1, _battingScoreCard2;
    // Horns of the celebration truck, played through the truck's own sound source: the simple
    // horn as it drives in (its source plays on being shown), the celebration horn 2 s later.
    std::shared_ptr<engine::AudioClip> _CelebHorn, _SimpleHorn;
    engine::Ref<ShowPlayer> CelebrateFakeBatsman;
    engine::Ref<BowlingUiManager> _bowlinguiManager;
    engine::Ref<FieldingManager> _fieldingmanager;

    ScoreCardManagerSettings settings;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    void ResetInnings();
    void BoolArrayFalse();
    void ShowFifity() { DeliveryEvents::OnHitEvent.Raise(DeliveryEvents::cricketeventType::Fifty, 0); }
    void ShowCentury() { DeliveryEvents::OnHitEvent.Raise(DeliveryEvents::cricketeventType::Century, 0); }
    void ShowOneFifty() { DeliveryEvents::OnHitEvent.Raise(DeliveryEvents::cricketeventType::OneFifty, 0); }
    void ShowDoubleCentury() { DeliveryEvents::OnHitEvent.Raise(DeliveryEvents::cricketeventType::DoubleCentury, 0); }

    void AddToThisOver(BallData& _thisBall);
    void OnOverChanged();
    void OnBoundary(DeliveryEvents::cricketeventType _ctype, float _sixDistance);
    void UpdateCurrentPoints();
    void CheckPlayerScore();
    void CheckScoreToCleb();

    engine::Routine FinishBall();
    engine::Routine showBoundaries();
    engine::Routine DoCelebrate();
    engine::Routine TruckCelebCo(int32_t landmark);

    // Balls left in the innings by the score bar's count.
    int BallsLeft() const;
    // The current innings' batting scorecard.
    BattingScorecard* CurrentCard() const;

private:
    void UpdateScoreBar();
    // Runs per over still needed, from the score bar's figures.
    void UpdateRequiredRate(int need, int ballsLeft);

    ScoreBarTexts bar_{*this};
    BoundaryShow boundaryShow_{*this};
    MilestoneStage milestoneStage_{*this};
    LandmarkTruck truck_{*this};
    OverChangeEffects overChange_{*this};

    engine::EventToken ballFinished_;
    engine::EventToken hit_;
    engine::EventToken newOver_;
};
