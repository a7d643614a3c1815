#pragma once
#include "game/replay/ReplayPlan.h"
#include "game/replay/ReplayReport.h"

// Scores a replay plan by the scorecards' rules without any scene: credits each record to the
// batter or to extras, the bowler's figures, the over count and the game's end-of-innings test.
// It is the reference the scene replay is checked against, and lets the mapping be tested alone.
class GameRulesTally {
public:
    static ReplayReport Run(const ReplayPlan& plan);
};
