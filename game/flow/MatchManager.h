#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The match flow's shared state: which innings is being played and whether it (or the match) is
// over. The scoring engine and the scorecards read these statics and end an innings through
// OnEndInnings(). This holds only what those components need; the full match flow (toss, intro,
// result, prize) grows in this class.
class MatchManager : public engine::Component {
public:
    using InningFinished = engine::Event<>;

    // Current innings: 1 or 2 (3 once a two-innings match has ended).
    static inline int32_t _inning = 1;
    // 0 until the first over-change notification of an innings has been handled.
    static inline int32_t FirstOver = 0;
    // Raised once per innings end.
    static inline InningFinished OnInningFinished;
    // The current innings is over: no new batsman walks in.
    static inline bool InningCompleted = false;
    static inline bool _bMatchEnd = false;
    // The player's team bats in the current innings.
    static inline bool _1stTeamBat = false;

    static void OnEndInnings() { OnInningFinished.Raise(); }

    // Scene-start values (tests and harnesses that play without the flow component).
    static void ResetStatics() {
        _inning = 1;
        FirstOver = 0;
        InningCompleted = false;
        _bMatchEnd = false;
        _1stTeamBat = false;
    }
};
