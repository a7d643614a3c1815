/*
 * Drives this object's transform from the live virtual camera chosen by CameraRigSystem.
 * ManualUpdate notices when that camera changes, either cuts or starts a timed blend from the last
 * output pose, and stores the result for OutputPose.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraRigSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

void CameraBrain::OnEnable() {
    if (!registered_) {
        CameraRigSystem::Get().Add(this);
        registered_ = true;
    }
}

void CameraBrain::OnDisable() {
    if (registered_) {
        // The system may already be gone, and then there is no list to leave.
        if (auto* sys = Engine::Get().FindSystem<CameraRigSystem>()) sys->Remove(this);
        registered_ = false;
    }
}

CameraPose CameraBrain::OutputPose() const {
    if (hasOutput_) return output_;
    const Transform& t = transform();
    return {t.position(), t.rotation(), 60.0f};
}

float CameraBrain::BlendProgress() const {
    if (!blending_ || blendDuration_ <= 0) return 1.0f;
    return std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f);
}

float CameraBrain::BlendWeight(CameraBlendStyle style, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Hermite segments from (0, 0) to (1, 1) with a slope of 1 or 0 at either end.
    switch (style) {
    case CameraBlendStyle::Cut: return 1.0f;
    case CameraBlendStyle::Linear: return t;
    case CameraBlendStyle::EaseInOut: return t * t * (3 - 2 * t);
    // Starts at full speed and settles: t = 0.5 gives 0.625.
    case CameraBlendStyle::EaseIn: return -t * t * t + t * t + t;
    // Starts from rest and keeps its speed at the end: t = 0.5 gives 0.375.
    case CameraBlendStyle::EaseOut: return -t * t * t + 2 * t * t;
    }
    return t;
}

void CameraBrain::ManualUpdate(float dt) {
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
    VirtualCamera* live = CameraRigSystem::Get().LiveCamera();
    if (live != active_.Get()) {
        // The first camera cuts because there is no earlier pose to blend from.
        bool cut = !hadCamera_ || !hasOutput_ || defaultBlend.style == CameraBlendStyle::Cut ||
                   !(defaultBlend.duration > 0) || !live;
        if (cut) {
            blending_ = false;
        } else {
            // Starting from the last output, not the old camera's pose, avoids a jump when a blend
            // is interrupted.
            from_ = output_;
            blending_ = true;
            blendStyle_ = defaultBlend.style;
            blendDuration_ = defaultBlend.duration;
            blendElapsed_ = 0;
        }
        active_ = live;
        if (live) hadCamera_ = true;
    }
    if (!live) return;  // nothing live: the camera stays where it was

    // The target is read anew each update, so a blend follows a moving camera.
    CameraPose target = live->UpdateState();
    if (blending_) {
        blendElapsed_ += dt;
        if (blendElapsed_ >= blendDuration_) blending_ = false;
    }
    output_ = blending_ ? CameraPose::Lerp(from_, target, BlendWeight(blendStyle_, blendElapsed_ / blendDuration_))
                        : target;
    hasOutput_ = true;
    transform().SetPositionAndRotation(output_.position, output_.rotation);
}

} // namespace engine
