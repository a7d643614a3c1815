#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

AnimationSystem& AnimationSystem::Get() { return Engine::Get().System<AnimationSystem>(); }

void AnimationSystem::Add(Animator* a) {
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void AnimationSystem::Remove(Animator* a) {
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(),
                                    [a](const Ref<Animator>& r) { return !r || r == a; }),
                     animators_.end());
}

void AnimationSystem::Add(Tween* t) {
    if (std::find(tweens_.begin(), tweens_.end(), t) == tweens_.end()) tweens_.push_back(t);
}

void AnimationSystem::Remove(Tween* t) {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [t](const Ref<Tween>& r) { return !r || r == t; }),
                  tweens_.end());
}

std::vector<Tween*> AnimationSystem::LiveTweens() const {
    std::vector<Tween*> out;
    for (const auto& r : tweens_)
        if (Tween* t = r.Get(); t && t->isActiveAndEnabled() && !t->isKilled()) out.push_back(t);
    return out;
}

float AnimationSystem::UnscaledStep() {
    // Clamped the way the engine clamps scaled time: after a long real-time pause (a phone call)
    // an unscaled animator takes one ordinary step instead of replaying minutes of loops.
    return std::min(Time::unscaledDeltaTime, Time::maximumDeltaTime);
}

void AnimationSystem::AfterUpdate() {
    // Passes over a copy: events and tween ends may create, hide or destroy animators.
    animatorPass_ = animators_;
    for (auto& r : animatorPass_) {
        Animator* a = r.Get();
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? UnscaledStep() : Time::deltaTime);
    }
    tweenPass_ = tweens_;
    for (auto& r : tweenPass_) {
        Tween* t = r.Get();
        if (!t || !t->isActiveAndEnabled()) continue;
        t->Advance(t->ignoreTimeScale ? UnscaledStep() : Time::deltaTime);
    }
}

} // namespace engine
