#pragma once
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Transform;
}  // namespace engine
class BattingScorecard;
class BowlingScoreCard;
class BowlingUiManager;
class CharacterStats;
class FieldingManager;
class ScoreBoardManager;
class ScoreCardManager;
class ShowPlayer;
class fakeBatsman;

// The scoring side of a match scene: the scoring engine with its score bar, horns and dance
// stages, the batting and bowling cards of both innings with their panels, and the big screens of
// the stadiums, wired to the characters they score.
class ScoringRig {
public:
    struct Inputs {
        engine::Transform* parent = nullptr;   // where the scoring objects live
        engine::Transform* canvas = nullptr;   // the canvas their panels go on
        engine::Ref<CharacterStats> batsman1, batsman2, bowler;
        engine::Ref<fakeBatsman> walkOn;
        engine::Ref<ShowPlayer> celebration;
        engine::Ref<BowlingUiManager> bowlingUi;
        engine::Ref<FieldingManager> fielding;
        engine::GameObject* mainCamera = nullptr;  // null: one is made
        int stadiums = 3;
        engine::Vec2 screenPixels{1024, 512};  // the big screens' pictures
    };
    struct Built {
        engine::Ref<ScoreCardManager> scoring;
        std::array<engine::Ref<BattingScorecard>, 2> batting;
        std::array<engine::Ref<BowlingScoreCard>, 2> bowling;
        std::vector<engine::Ref<ScoreBoardManager>> screens;
        engine::Ref<engine::CanvasGroup> scoreUi;  // the score bar and its boxes
    };

    static Built Build(const Inputs& in);
};
