#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// A practice test rig: the space key fires a ball along a fixed aim, weaker throws aimed higher.
class BowlingMachine : public engine::Component {
public:
    std::string _Ball = "TrainingBall";     // ball template
    engine::Ref<engine::GameObject> _ref;  // release point, turned towards its target
    engine::Ref<engine::GameObject> target; // the aim target the release point looks at
    float maxF = 1000.0f;
    float _Power = 0.6f;
    bool throwing = false;
    int thrown = 0;
    engine::Ref<engine::GameObject> lastBall;  // the ball of the latest throw

    void Update() override;
    // The aim height for a throw force.
    static float AimHeight(float force);

private:
    engine::Routine ThrowBall();
};
