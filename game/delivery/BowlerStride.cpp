/*
 * Moves the model along local z according to the animator's state: negative z is behind the mark,
 * positive past it, and states other than the two handled leave z alone.
 */
#include "game/delivery/BowlerStride.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

void BowlerStride::LateUpdate() {
    Animator* a = animator.Get();
    if (!a) return;
    Vec3 p = transform().localPosition();
    const std::string& state = a->CurrentState();
    if (state == "RunUp") {
        const float t = a->NormalizedTime();
        const float releaseAt = ReleaseShare(*a);
        // With release at 0.65 and lengths 9 and 3, t = 0 gives -9, 0.325 gives -4.5, 0.65 gives 0
        // and 0.825 gives 1.5.
        p.z = t < releaseAt ? -runUpLength * (1 - t / releaseAt)
                            : followThrough * std::min(1.0f, (t - releaseAt) / (1 - releaseAt));
    } else if (state == "WalkBack") {
        p.z = std::max(-runUpLength, p.z - walkSpeed * Time::deltaTime);
    }
    transform().SetLocalPosition(p);
}

float BowlerStride::ReleaseShare(const Animator& a) const {
    const auto& controller = a.controller();
    const int i = controller ? controller->FindState("RunUp") : -1;
    if (i < 0) return releaseAt;
    const auto& clip = controller->states[size_t(i)];
    // The clamp keeps both divisions in LateUpdate away from zero.
    for (const auto& e : clip.events)
        if (e.name == "ThrowBall" && clip.length > 0) return std::clamp(e.time / clip.length, 0.05f, 0.95f);
    return releaseAt;
}
