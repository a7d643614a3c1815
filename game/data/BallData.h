#pragma once
#include <cstdint>

// Everything that matters for scoring one delivery. The ball creates it empty and owns it; other
// components write their own facts into it, and the scoring events pass it by reference so every
// consumer sees the same object. No behaviour here on purpose.
class BallData {
public:
    bool IsOffSide = false;
    bool hitbyBat = false;
    bool hitbyGround = false;
    bool hitbyBoundry = false;
    bool hitByPlayer = false;
    bool hitByWicket = false;
    bool hitByPitch = false;
    bool hitByKeeper = false;
    bool pickedUp = false;
    bool throwBall = false;
    bool ballFinished = false;
    bool ballcaught = false;
    bool LegBeforeWicket = false;
    bool runOut = false;
    // The striker, not his partner, was the one run out. The game's own run-outs are always
    // the partner's; a replayed real match says which batter it was.
    bool runOutStriker = false;
    int32_t runningScore = 0;   // runs completed between the wickets
    float _ballvelocity = 0;    // unused, part of the record's layout
    float _groundHitDistance = 0;
    bool _noBall = false;
    bool _wideball = false;
    int32_t groundhits = 0;
    // Wide and no-ball runs and the boundary; the outcome decision adds runningScore at the end.
    int32_t _ScoreToAdd = 0;
    float CrntBallSpeed = 0;
};
