#pragma once
#include <functional>
#include <optional>
#include <type_traits>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Easing.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

enum class TweenProperty {
    Position,       // world position
    LocalPosition,
    Rotation,       // local Euler angles in degrees (so a spin from 0 to 360 turns once)
    Scale,          // local scale
    Fade,           // from.x → to.x through `setValue` (a canvas group's alpha, a colour)
    Value,          // any float through `setValue`
};

enum class TweenLoop {
    Restart,      // every loop runs from → to
    Yoyo,         // odd loops run back
    Incremental,  // every loop carries on from where the last ended (endless spins)
};

// An authored tween on its object: one property from `from` to `to` over `duration` seconds after
// a one-time `delay`, eased, repeated `loops` times (-1 for ever). Autoplays at Start unless
// `autoPlay` is off. Runs in scaled time unless `ignoreTimeScale`.
//
// A Fade or Value tween that drives something on another object is bound to it with SetTarget:
// the setter is handed the live target at each step, and the tween is killed as soon as the
// target is destroyed, so no setter ever writes through a stale pointer. Kill() ends a tween for
// good (no further writes; play, rewind and the scene-wide calls leave it alone).
class Tween : public Component {
public:
    TweenProperty property = TweenProperty::Position;
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    // Takes `from` from the target's current value when the tween first plays.
    bool fromCurrent = false;
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    // When set, replaces `ease`: progress 0..1 in, eased progress out.
    std::optional<AnimationCurve> easeCurve;
    int loops = 1;
    TweenLoop loopType = TweenLoop::Restart;
    bool ignoreTimeScale = false;
    bool autoPlay = true;
    std::function<void(float)> setValue;  // Fade and Value targets on this tween's own object

    // Binds a Fade or Value tween to `target` (an object or component anywhere). Replaces
    // setValue. A null target kills the tween.
    template <class T>
    void SetTarget(T* target, std::function<void(T&, float)> setter) {
        static_assert(std::is_base_of_v<Object, T>, "tween targets are objects or components");
        if (!target || !setter) {
            Kill();
            return;
        }
        target_ = static_cast<Object*>(target);
        targetSetter_ = [setter = std::move(setter)](Object& o, float v) { setter(static_cast<T&>(o), v); };
        setValue = nullptr;
    }
    // Stops for good and lets go of the setters (and whatever they hold).
    void Kill();
    bool isKilled() const { return killed_; }

    void Play();
    void Pause();
    // Back to the start value, paused.
    void Rewind();
    // Rewind, then play.
    void Restart();
    // Jumps to the end value (the last loop's) and stops; endless tweens stop where a loop ends.
    void Complete();

    bool isPlaying() const { return playing_; }
    bool isComplete() const { return complete_; }
    // Seconds played since the start, delay included.
    float elapsed() const { return elapsed_; }

    // The scene-wide entrance pattern: rewind every live tween, then play them all.
    static void RewindAll();
    static void PlayAll();

    // Called by the AnimationSystem with the frame time of the tween's mode.
    void Advance(float dt);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CaptureFrom();
    void ApplyAt(float elapsed);
    void Write(const Vec3& v);
    // False (and the tween killed) once a bound target is gone.
    bool TargetAlive();
    Vec3 Read() const;

    float elapsed_ = 0;
    bool playing_ = false;
    bool complete_ = false;
    bool captured_ = false;
    bool registered_ = false;
    bool killed_ = false;
    Ref<Object> target_;
    std::function<void(Object&, float)> targetSetter_;
};

} // namespace engine
