#pragma once
// A headless match field with the delivery built on it, driven one delivery at a time.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/delivery/DeliveryRig.h"
#include "game/delivery/StandInStriker.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/data/BallData.h"
#include "game/data/PlayerStats.h"
#include "game/match/MatchField.h"
#include "game/scoring/ScoreCardManager.h"

class Commentator;
class GoalKeeper;

namespace deliverytest {

// Follows one ball: its centre at every physics step and where it first landed on the pitch.
struct Result;
class BallTrack : public engine::Component {
public:
    Result* out = nullptr;  // written as the ball flies: the ball and this go when it is destroyed
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& c) override;
};

enum class Outcome { Bowled, Wide, Lbw, NoBall, Dot, Other };
const char* Name(Outcome o);

struct Bowling {
    PlayerStats::BowlerType style = PlayerStats::BowlerType::RF;
    int force = 380;
    float leftSwing = 30, rightSwing = 30;
};

struct Result {
    BallData record;                 // as handed to the scoring events (before runs are folded in)
    std::vector<DeliveryEvents::cricketeventType> events;
    std::vector<engine::Vec3> path;
    std::vector<bool> wicketHitAt;
    std::optional<engine::Vec3> pitchedAt;
    float heightAfterPitch = -1;
    engine::Vec3 aimWorld{0};
    float releaseSpeed = 0;          // m/s just after the release
    double bowledAt = 0, endedAt = 0;  // game time of the bowl command and of the destruction
    bool ended = false;
    Outcome outcome = Outcome::Other;
};

class DeliveryFixture {
public:
    struct Options {
        bool striker = false;
        StandInStriker::Settings strikerSettings;
        bool keeper = true;
        int pitch = 1;
        uint64_t seed = 7;
    };
    DeliveryFixture() : DeliveryFixture(Options{}) {}
    explicit DeliveryFixture(const Options& options);
    ~DeliveryFixture();

    void SetBowler(const Bowling& b);
    // Raises the next delivery and lets the bowler get back to his mark.
    void NewBall();
    // The player bowls: marker at (length, line) in its frame, swing and speed-bar fill.
    Result Bowl(float length, float line, float swing, float fill, double maxSeconds = 30);
    // The computer bowls the next delivery (NewBall first).
    Result ComputerBall(double maxSeconds = 30);

    engine::Engine engine;
    engine::HeadlessRunner runner{engine, 1.0 / 60.0};
    MatchField::Refs field;
    DeliveryRig::Refs rig;
    StandInStriker::Refs striker;
    engine::Ref<Commentator> voice;
    engine::Ref<GoalKeeper> keeper;
    PlayerStats bowlerStats;

private:
    Result Follow(double maxSeconds);
    static Outcome Classify(const Result& r);
    engine::EventToken finished_, hit_, thrown_;
    std::optional<BallData> lastRecord_;
    std::vector<DeliveryEvents::cricketeventType> events_;
    bool thrown_flag_ = false;
};

} // namespace deliverytest
