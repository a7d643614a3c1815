#pragma once
#include <cstdint>

#include "engine/core/Event.h"

// The few facts of a match that every part of it reads: which innings is on and whether it is
// over, whether the match has ended, whether the player's side bats, the call on the delivery
// being bowled, the rates the computer batsman plays to and whether a fielder holds the ball.
// The match flow, the bowling controls, the scoring engine and the fielders write them; the
// scorecards end an innings through OnEndInnings(), which the flow hears.
class MatchState {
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

    // The delivery being bowled is a no-ball (decided at the bowl command).
    static inline bool NoBall = false;
    // Run rate of the current over, read by the computer batsman.
    static inline float AiRate = 0;
    // Runs per over the chasing side still needs; 20 at each change of over and after an innings.
    static inline float RequiredRate = 0;
    // A fielder holds the ball: the others go back, and the computer's batsmen stay in.
    static inline bool pickedUP = false;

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
