#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/match/PlayerStats.h"

// The bowler character. The scorecards wait for `_bowlerReady` (back at his mark) before they
// change the over, and call CheckBowler() when they bring a new bowler on. This holds that
// hand-shake; the run-up and the release grow in this class.
class Bowler : public engine::Component {
public:
    static inline engine::Ref<Bowler> _bowler;

    bool _bowlerReady = false;
    PlayerStats::BowlerType _mBolwertype = PlayerStats::BowlerType::RF;
    float maxF = 0;
    float LeftSwing = 0;
    float RightSwing = 0;

    void Awake() override { _bowler = this; }
    void OnEnable() override;
    void OnDisable() override;

    // Reloads the bowler from the player his rig shows; he is ready for the next delivery.
    void CheckBowler();
    // Starts the run-up: the bowler is busy until the next delivery is prepared.
    void ThrowBall() { _bowlerReady = false; }

private:
    engine::EventToken newBall_;
};
