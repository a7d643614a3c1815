/*
 * Drives the model's local z from the animator's state: by clip time in RunUp, by elapsed time in
 * WalkBack, and unchanged in other states.
 */
#include "game/delivery/BowlerStride.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

void BowlerStride::LateUpdate() {
    Animator* a = animator.Get();
    if (!a) return;
    Vec3 p = transform().localPosition();
    const std::string& state = a->CurrentState();
    if (state == "RunUp") {
        // With the defaults, z goes from -14 at time 0 to 0 at 0.65, then to 3 at 1.
        const float t = a->NormalizedTime();
        p.z = t < releaseAt ? -runUpLength * (1 - t / releaseAt)
                            : followThrough * std::min(1.0f, (t - releaseAt) / (1 - releaseAt));
    } else if (state == "WalkBack") {
        p.z = std::max(-runUpLength, p.z - walkSpeed * Time::deltaTime);
    }
    transform().SetLocalPosition(p);
}
