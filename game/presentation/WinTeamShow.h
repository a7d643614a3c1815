#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

// The winners' ceremony at the end of a match: the team on the first stage, then lifting the cup
// on the second, then the fixed camera, after which the match flow may show its end box.
class WinTeamShow : public engine::Component {
public:
    static inline bool ShowEndBox = false;
    engine::GameObject* Stage1 = nullptr;
    engine::GameObject* Stage2 = nullptr;
    engine::GameObject* WinFixCam = nullptr;
    float firstStage = 8, secondStage = 10;  // seconds

    void OnEnable() override;

private:
    engine::Routine Ceremony();
};
