#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Transform;
} // namespace engine
class BattingScorecard;
class BowlingScoreCard;
class ScoreBoardManager;
class ScoreCardManager;

// Builds the widgets of the score displays and binds them to their components: the score bar
// with its boxes and this-over strip, the batting and bowling panels with their eleven rows, and
// a big-screen scoreboard. The match scene and the headless rigs use the same builders, so every
// text a test reads is a text the player would see.
class ScorePanels {
public:
    // Returns the group holding the bar and its boxes (the flow shows it only during play).
    static engine::CanvasGroup* BuildScoreBar(ScoreCardManager& manager, engine::Transform& canvas);
    static void BuildBattingPanel(BattingScorecard& card, engine::Transform& parent);
    static void BuildBowlingPanel(BowlingScoreCard& card, engine::Transform& parent);
    // The big-screen scoreboard fills its parent, laid out for a canvas of this size.
    static constexpr engine::Vec2 kScoreBoardSize{1600, 800};
    static void BuildScoreBoard(ScoreBoardManager& board, engine::Transform& parent);
    // Name of the this-over chip prefab the score bar instantiates; registered on first use.
    static const std::string& ChipPrefab();
};
