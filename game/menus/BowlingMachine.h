#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Text;
}

// The nets' bowling machine, on the keyboard: the space key fires a ball along a fixed aim,
// weaker throws aimed higher; the number keys set its force (1 to 9 a tenth to nine tenths of
// its most, 0 all of it). Its balls are deliveries like the bowler's: the batsman's timing
// counts from its release.
class BowlingMachine : public engine::Component {
public:
    std::string _Ball = "TrainingBall";     // ball template
    engine::Ref<engine::GameObject> _ref;  // release point, turned towards its target
    engine::Ref<engine::GameObject> target; // the aim target the release point looks at
    float maxF = 1000.0f;
    float _Power = 0.6f;
    // The machine's wheels push the ball for this long with its force: the impulse is the force
    // times this (at 1000 the match ball leaves at 25 m/s, some 90 km/h; at 600, 15 m/s).
    float pushSeconds = 0.02f;
    bool throwing = false;
    int thrown = 0;
    engine::Ref<engine::GameObject> lastBall;  // the ball of the latest throw
    engine::Ref<engine::Text> readout;         // shows the force setting, when the scene has one
    // Called at the machine's first throw (practice takes the bowler off then).
    std::function<void()> onFirstThrow;

    void Start() override;
    void Update() override;
    // The aim height for a throw force.
    static float AimHeight(float force);
    // Sets the force, as a part of maxF clamped to (0, 1].
    void SetPower(float power);

private:
    engine::Routine ThrowBall();
};
