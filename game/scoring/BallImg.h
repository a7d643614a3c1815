#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/scoring/ScoringUi.h"

class BallData;

// One chip of the this-over strip: a label and a border that tell what one delivery came to.
class BallImg : public engine::Component {
public:
    engine::Ref<engine::Text> CurrentBallTxt;
    engine::Ref<engine::Image> BorderImg;
    std::string Filled;    // the border's authored look
    std::string Unfilled;  // the look of ordinary deliveries and no-balls
    engine::Color BlueColor{0.1f, 0.35f, 0.9f, 1};

    // Reads the record before the runs run are folded into `_ScoreToAdd`.
    void UpdateUI(const BallData& _balldata);

    // Registers a chip prefab under `name`: a border image with a label child, BallImg on the root.
    static void RegisterPrefab(const std::string& name);
    // The chips' two sprites (Filled, Unfilled), made in code; RegisterPrefab registers them.
    static void RegisterSprites();
};
