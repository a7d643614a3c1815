#pragma once
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;
class Tween;

// Advances every live animator and tween once per frame, after Update and the routines, so a
// trigger set in Update is seen in the same frame. Normal-mode animators and scaled tweens use
// Time::deltaTime (0 while frozen); unscaled ones use Time::unscaledDeltaTime clamped to
// Time::maximumDeltaTime, like the scaled time.
class AnimationSystem : public EngineSystem {
public:
    static AnimationSystem& Get();

    void Add(Animator* a);
    void Remove(Animator* a);
    void Add(Tween* t);
    void Remove(Tween* t);

    // Every tween that is live in the scene, in the order they became live.
    std::vector<Tween*> LiveTweens() const;

    void AfterUpdate() override;
    // This frame's step for animators and tweens that ignore the time scale.
    static float UnscaledStep();

private:
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Tween>> tweens_;
    std::vector<Ref<Animator>> animatorPass_;
    std::vector<Ref<Tween>> tweenPass_;
};

} // namespace engine
