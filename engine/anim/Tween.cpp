/*
 * Drives one transform property, or one float handed to a setter, from `from` to `to` as Advance
 * feeds in time. Advance adds to elapsed_, ApplyAt turns that total into a loop number, a phase
 * and an eased value, and Write delivers it. Each value is computed afresh from elapsed_, so
 * Rewind and Complete just set elapsed_ and apply it. Play, Rewind and Complete call CaptureFrom
 * first, because ApplyAt needs the final `from`.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

void Tween::Start() {
    if (autoPlay && !killed_ && !playing_ && !complete_ && elapsed_ == 0) Play();
}

void Tween::OnEnable() {
    if (!registered_) {
        AnimationSystem::Get().Add(this);
        registered_ = true;
    }
}

// Leaves playing_ and elapsed_ alone, so a tween enabled again carries on from where it stopped.
void Tween::OnDisable() {
    if (registered_) {
        if (auto* sys = Engine::Get().FindSystem<AnimationSystem>()) sys->Remove(this);
        registered_ = false;
    }
}

Vec3 Tween::Read() const {
    const Transform& t = transform();
    switch (property) {
    case TweenProperty::Position: return t.position();
    case TweenProperty::LocalPosition: return t.localPosition();
    case TweenProperty::Rotation: return t.localEulerAngles();
    case TweenProperty::Scale: return t.localScale();
    case TweenProperty::Fade:
    // There is no getter to ask, so fromCurrent leaves `from` as authored for these two.
    case TweenProperty::Value: return from;
    }
    return from;
}

void Tween::Write(const Vec3& v) {
    Transform& t = transform();
    switch (property) {
    case TweenProperty::Position: t.SetPosition(v); break;
    case TweenProperty::LocalPosition: t.SetLocalPosition(v); break;
    case TweenProperty::Rotation: t.SetLocalEulerAngles(v); break;
    case TweenProperty::Scale: t.SetLocalScale(v); break;
    case TweenProperty::Fade:
    case TweenProperty::Value:
        if (targetSetter_) {
            if (!TargetAlive()) return;
            // A copy: the setter may kill this tween (dropping the stored one) while it runs.
            auto setter = targetSetter_;
            setter(*target_.Get(), v.x);
        } else if (setValue) {
            auto setter = setValue;
            setter(v.x);
        }
        break;
    }
}

bool Tween::TargetAlive() {
    if (!targetSetter_) return true;
    if (target_.Get()) return true;
    Kill();
    return false;
}

void Tween::Kill() {
    killed_ = true;
    playing_ = false;
    target_ = nullptr;
    targetSetter_ = nullptr;
    setValue = nullptr;
}

// Runs once per tween: a later Restart goes back to the first captured value, not to wherever the
// object is by then.
void Tween::CaptureFrom() {
    if (captured_) return;
    captured_ = true;
    if (fromCurrent) from = Read();
}

void Tween::ApplyAt(float t) {
    float d = duration > 0 ? duration : 0;
    float local = std::max(0.0f, t - delay);
    long loop = 0;
    // Stays 1 when duration is 0 or less, which puts the tween straight at its end value.
    float phase = 1;
    if (d > 0) {
        loop = static_cast<long>(std::floor(local / d));
        phase = (local - float(loop) * d) / d;
    }
    bool finite = loops >= 0;
    long total = finite ? std::max(1, loops) : 0;
    // Holds the last loop's end. With duration 2 and loops 3, local 6 gives loop 3, phase 0, which
    // becomes loop 2, phase 1.
    if (finite && loop >= total) {
        loop = total - 1;
        phase = 1;
    }
    // The phase is mirrored before easing, so an odd loop retraces the curve: at phase 0.25 it
    // shows the value of phase 0.75.
    bool backwards = loopType == TweenLoop::Yoyo && (loop % 2 == 1);
    float p = backwards ? 1 - phase : phase;
    float eased = easeCurve ? easeCurve->Evaluate(p) : ApplyEase(ease, p);
    Vec3 base = from;
    // Loop 2 starts at from + 2 * (to - from), exactly where loop 1 ended.
    if (loopType == TweenLoop::Incremental) base += (to - from) * float(loop);
    Write(base + (to - from) * eased);
}

void Tween::Play() {
    if (complete_ || killed_) return;  // Restart plays a finished tween again
    CaptureFrom();
    playing_ = true;
}

void Tween::Pause() { playing_ = false; }

void Tween::Rewind() {
    if (killed_) return;
    CaptureFrom();
    playing_ = false;
    complete_ = false;
    elapsed_ = 0;
    ApplyAt(0);
}

void Tween::Restart() {
    Rewind();
    Play();
}

void Tween::Complete() {
    if (killed_) return;
    CaptureFrom();
    if (loops >= 0) {
        elapsed_ = delay + duration * float(std::max(1, loops));
    } else if (duration > 0) {
        float local = std::max(0.0f, elapsed_ - delay);
        // The small addition makes ceil give 1 even when local is 0, so an endless tween that has
        // not moved yet still advances by one loop.
        elapsed_ = delay + duration * std::ceil(local / duration + 1e-6f);
    }
    ApplyAt(elapsed_);
    playing_ = false;
    complete_ = true;
}

void Tween::Advance(float dt) {
    // Written as a negated comparison so that a NaN step is refused too and never reaches
    // elapsed_.
    if (!playing_ || !(dt > 0)) return;
    if (!TargetAlive()) return;
    elapsed_ += dt;
    bool done = loops >= 0 && elapsed_ >= delay + std::max(0.0f, duration) * float(std::max(1, loops));
    if (done) {
        Complete();
        return;
    }
    if (elapsed_ >= delay) ApplyAt(elapsed_);
}

void Tween::RewindAll() {
    for (Tween* t : AnimationSystem::Get().LiveTweens()) t->Rewind();
}

// Play skips finished tweens, so RewindAll has to come first to clear complete_. Tweens with
// autoPlay off are started as well.
void Tween::PlayAll() {
    for (Tween* t : AnimationSystem::Get().LiveTweens()) t->Play();
}

} // namespace engine
