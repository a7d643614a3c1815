#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BatsmanController;

// Turns a batsman's figure to suit what he is doing: side-on to the bowler while he takes
// guard as the striker, facing where he goes while he runs, and facing down the pitch at the
// bowler's end. The batsman's own object keeps the orientation the game logic works in.
class BatsmanFigure : public engine::Component {
public:
    struct Settings {
        float stanceYaw = -90;  // degrees: a right-hander's chest to his off side (mirrored for left)
        float otherYaw = 0;     // running and at the non-striker's end
    };
    Settings settings;
    engine::Ref<BatsmanController> batsman;

    void LateUpdate() override;
};
