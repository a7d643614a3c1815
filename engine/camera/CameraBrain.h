#pragma once
#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"

namespace engine {


enum class CameraBlendStyle {
    Cut,        // jump at once
    EaseInOut,  // slow out of the old shot and into the new one
    EaseIn,     // leave the old shot at full speed, settle softly into the new one
    EaseOut,    // leave the old shot softly, arrive at full speed
    Linear,
};

struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float duration = 2.0f;  // seconds; 0 or less cuts
};

// Sits on the real camera and drives its Transform from the live virtual camera. When the live
// camera changes it blends from its current output (so a blend interrupted half way carries on
// smoothly from where it was) to the new shot with `defaultBlend`, which game code may switch
// between cut and ease at run time. The first shot it ever sees is cut to. Blends run on scaled
// time, or real time with `ignoreTimeScale` (a celebration that freezes the game keeps moving).
// The renderer reads OutputPose() (field of view included).
class CameraBrain : public Component {
public:
    CameraBlendDefinition defaultBlend;
    bool ignoreTimeScale = false;

    CameraPose OutputPose() const;
    VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
    bool IsBlending() const { return blending_; }
    // Linear progress of the running blend, 0..1 (1 when not blending).
    float BlendProgress() const;

    // One brain update by dt seconds; the CameraRigSystem calls it after LateUpdate.
    void ManualUpdate(float dt);

    void OnEnable() override;
    void OnDisable() override;

    // The eased weight of the new shot at linear progress t for a style.
    static float BlendWeight(CameraBlendStyle style, float t);

private:
    Ref<VirtualCamera> active_;
    bool hadCamera_ = false;
    bool blending_ = false;
    CameraBlendStyle blendStyle_ = CameraBlendStyle::Cut;
    float blendDuration_ = 0;
    float blendElapsed_ = 0;
    CameraPose from_;
    CameraPose output_;
    bool hasOutput_ = false;
    bool registered_ = false;
};

} // namespace engine
