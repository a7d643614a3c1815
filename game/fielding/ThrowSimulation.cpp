/*
 * Flies a copy of the projectile to the target by stepping it along a computed arc each frame,
 * with one flight at a time guarded by simulating.
 */
#include "game/fielding/ThrowSimulation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

void ThrowSimulation::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Space) && !simulating) StartRoutine(SimulateProjectile());
}

engine::Routine ThrowSimulation::SimulateProjectile() {
    simulating = true;
    engine::GameObject* copy = engine::Instantiate(Projectile, transform().position(), transform().rotation());
    if (!copy || !Target) {
        // The flag must be cleared on this exit too, or the space key would stay ignored.
        simulating = false;
        co_return;
    }
    const float d = glm::length(copy->transform().position() - Target->position());
    const float theta = firingAngle * 0.017453292f;
    // This is the level-ground range formula solved for launch speed. For 40 m at 45 degrees and
    // gravity 9.8, v is about 19.8, vx is 14 and the flight lasts about 2.86 s.
    const float v = std::sqrt(d / (std::sin(2 * theta) / gravity));
    const float vx = v * std::cos(theta), vy = v * std::sin(theta);
    const float duration = d / vx;
    copy->transform().LookAt(Target->position());
    float elapsed = 0;
    while (elapsed < duration) {
        const float dt = engine::Time::deltaTime;
        copy->transform().Translate({0, (vy - gravity * elapsed) * dt, vx * dt});
        elapsed += dt;
        co_await engine::NextFrame();
    }
    simulating = false;
}
