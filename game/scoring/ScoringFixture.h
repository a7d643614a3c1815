#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Ref.h"
#include "game/data/BallData.h"
#include "game/scoring/ScoreCardManager.h"

namespace engine {
class Engine;
class GameObject;
} // namespace engine
class AdsManager;
class BattingScorecard;
class BowlingScoreCard;
class BowlingUiManager;
class CharacterStats;
class Commentator;
class FieldingManager;
class ScoreBoardManager;
class ShowPlayer;
class fakeBatsman;

// A headless scoring rig: the scoring objects of the match scene (scoring engine, both innings'
// batting and bowling cards, score bar and panels, the two batsmen, the walk-on and celebrating
// figures, the bowler, the bowling controls' statics) without the field. A driver - a replay of a
// real match, a test - plays the match flow's part:
//
//     engine::Engine engine;                    // current engine; the rig builds in its scene
//     engine::Random::Seed(7);
//     ScoringFixture rig(engine);
//     rig.StartInnings(1, /*batting*/ 0, /*fielding*/ 1, /*overs*/ 20);
//     rig.SetCrease(/*striker*/ 0, /*non-striker*/ 1);   // team positions, optional
//     rig.SetBowler(10);                                 // team position, optional
//     BallData ball = ScoringFixture::Record({.runsRun = 1});
//     rig.Deliver(ball);                        // scored as if the ball had been destroyed
//     rig.RunUntilNextBall();                   // NextBall, InningsOver or Stalled
//     ...
//     rig.StartInnings(2, 1, 0, 20);            // the chase; the target is card 1's total + 1
//
// Between deliveries the cards run their own rules: odd runs and over ends swap the strike, a
// dismissal brings in the next man in batting order, each over gets a new bowler. SetCrease and
// SetBowler override them when the driver knows better (a replay knows who actually faced and
// bowled). RunUntilNextBall advances the virtual clock through the end-of-delivery sequence
// (4 to 4.5 s, longer for boundary shows, milestones and new batsmen) until the next delivery is
// asked for, then lets a pending change of over settle.
//
// The innings end the way the match flow ends them: on the scoring engine's notice the innings
// is marked complete and, in the two-innings modes, the innings number moves on.
class ScoringFixture {
public:
    struct Options {
        double frameSeconds = 1.0 / 30.0;
        // Longest wait for the next delivery before RunUntilNextBall reports Stalled.
        double maxWaitSeconds = 120.0;
    };

    // One delivery as the field would have recorded it.
    struct Delivery {
        enum class Dismissal { None, Bowled, Caught, Lbw, RunOut };
        // Runs completed between the wickets (byes and leg byes too).
        int runsRun = 0;
        // 4 or 6 when the ball reached the rope (6 only off the bat, on the full), else 0.
        int boundary = 0;
        // The bat touched the ball. A wide the bat touched counts as a legal ball: leave this
        // false for an ordinary wide.
        bool offBat = true;
        bool noBall = false;
        bool wide = false;
        Dismissal dismissal = Dismissal::None;
        // Release force; 25 reads 110 KM/H.
        float releaseForce = 25.0f;
        float groundHitDistance = 0.0f;
    };

    enum class Outcome { NextBall, InningsOver, Stalled };

    explicit ScoringFixture(engine::Engine& engine) : ScoringFixture(engine, Options{}) {}
    ScoringFixture(engine::Engine& engine, Options options);
    ~ScoringFixture();
    ScoringFixture(const ScoringFixture&) = delete;
    ScoringFixture& operator=(const ScoringFixture&) = delete;

    // Starts innings 1 or 2 as the match flow would. For innings 2 the target defaults to the
    // first innings' total + 1.
    void StartInnings(int inning, int battingTeam, int fieldingTeam, int overs, int target = -1);
    // Puts two batting positions at the crease, `striker` on strike. Positions not yet in come in
    // as "NOT OUT".
    void SetCrease(int striker, int nonStriker);
    // Brings a fielding position on to bowl; false when that player is not among the bowlers.
    bool SetBowler(int teamPosition);
    // Scores a finished delivery as the ball's destruction does: the keeper's run-out first, then
    // the scoring events, the boundary bookkeeping and the outcome events. The record is changed
    // the way the ball changes it (runs run folded into _ScoreToAdd at the end).
    void Deliver(BallData& ball);
    // Runs until the next delivery is asked for or the innings ends.
    Outcome RunUntilNextBall();

    // The record the ball would hold for a delivery. For a run-out the record counts the run the
    // batsmen were out attempting (the cards credit one run fewer to the batsman; the bowler is
    // charged with it).
    static BallData Record(const Delivery& d);

    bool inningsOver() const { return inningsOver_; }
    int newBalls() const { return newBalls_; }
    BattingScorecard& batting(int inning) const;
    BowlingScoreCard& bowling(int inning) const;
    BattingScorecard& currentBatting() const;
    BowlingScoreCard& currentBowling() const;
    ScoreCardManager& scoring() const { return *scoring_.Get(); }
    engine::HeadlessRunner& runner() { return runner_; }
    // Every scoring event raised, in order.
    const std::vector<DeliveryEvents::cricketeventType>& hitEvents() const { return hitEvents_; }

    // The scene objects, for tests that look closer.
    engine::Ref<CharacterStats> batsman1, batsman2, bowlerRig;
    engine::Ref<fakeBatsman> walkOn;
    engine::Ref<ShowPlayer> celebration;
    engine::Ref<BowlingUiManager> bowlingUi;
    engine::Ref<FieldingManager> fielding;
    engine::Ref<Commentator> commentator;
    engine::Ref<AdsManager> ads;
    std::vector<engine::Ref<ScoreBoardManager>> screens;

private:
    void Build();

    engine::Engine& engine_;
    Options options_;
    engine::HeadlessRunner runner_;
    engine::Ref<engine::GameObject> root_;
    engine::Ref<ScoreCardManager> scoring_;
    std::array<engine::Ref<BattingScorecard>, 2> batting_;
    std::array<engine::Ref<BowlingScoreCard>, 2> bowling_;
    engine::EventToken newBall_, inningFinished_, hit_;
    int newBalls_ = 0;
    bool inningsOver_ = false;
    std::vector<DeliveryEvents::cricketeventType> hitEvents_;
};
