#pragma once
#include "engine/core/Routine.h"

class ScoreCardManager;

// The staging of a milestone celebration: the screen fades, the celebration figure takes the
// batsmen's place while the camera brain runs on through a paused clock, then all is put back.
// Owned by the ScoreCardManager, whose `Celebrating` flag it keeps, and which decides what is
// celebrated; it holds back the next delivery through BattingScorecard::isReady.
class MilestoneStage {
public:
    explicit MilestoneStage(ScoreCardManager& owner) : m_(owner) {}

    engine::Routine Run();

private:
    ScoreCardManager& m_;
};
