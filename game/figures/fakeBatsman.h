#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class GameObject;
} // namespace engine

// The walking figure used while one batsman leaves and the next comes in: walks from the pavilion
// gate to the crease, or from the crease off the field.
class fakeBatsman : public engine::Component {
public:
    struct Settings {
        float walkSpeed = 2.0f;     // metres per second
        float arrive = 0.1f;        // the walk ends this close to its target
        float enterDelay = 3.0f;    // seconds before walking in (the entry animation plays first)
        float exitDelay = 2.0f;     // seconds before walking off
    };
    Settings settings;

    bool running = false;
    engine::Ref<engine::GameObject> _batsmanPos, entrypos, exitpos;
    engine::Ref<engine::Animator> _anim;
    // Walks started, for the scorecard's checks.
    int entries = 0;
    int exits = 0;

    void EnterGround();
    void ExitGround();
    engine::Routine Run(engine::Vec3 target, float _wait);

    void OnDisable() override;

private:
    void PlaceAt(const engine::Ref<engine::GameObject>& point);
};
