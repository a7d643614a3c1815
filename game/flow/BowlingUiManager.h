#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

// The bowling side of every delivery. Its static events pace the match scene: OnNewBall asks every
// participant to prepare the next delivery. This holds the statics and the side toggle the scoring
// components use; the bowling controls and the computer bowler grow in this class.
class BowlingUiManager : public engine::Component {
public:
    enum class bowlingSide : int32_t { OTW = 0, RTW = 1 };

    static inline engine::Event<> OnNewBall;
    static inline engine::Event<> OnThrowBall;
    static inline engine::Event<> OnSideChanged;
    // The delivery being bowled is a no-ball (set at the release).
    static inline bool NoBall = false;
    static inline bool canBall = true;
    static inline engine::Ref<BowlingUiManager> _bowlingUiManager;

    bowlingSide _bowlingside = bowlingSide::OTW;
    // The computer bowls (the player bats).
    bool BowlingAi = false;

    void Awake() override { _bowlingUiManager = this; }

    // Switches between over and round the wicket and tells the batsmen to re-position.
    void ToggleSide() {
        _bowlingside = _bowlingside == bowlingSide::OTW ? bowlingSide::RTW : bowlingSide::OTW;
        OnSideChanged.Raise();
    }
};
