#pragma once
#include "engine/core/Component.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RigPose.h"

#include <array>
#include <functional>
#include <string>

namespace engine {

// The skeleton of a character: holds the current motion and turns it into the bone matrices
// its skinned parts are drawn with. Its pose comes from `poseSource` when set; else from an
// Animator with a controller on the same object (its state name picks the motion, its
// normalized time the phase, its cross-fades blend two motions); else from the motion set with
// Play, advanced in scaled time.
class CharacterRig : public Component {
public:
    // Returns the animator's current state name and normalized time.
    std::function<void(std::string& state, float& normalizedTime)> poseSource;
    float motionSeconds = 1.0f;  // length of one cycle of the motion set with Play

    void Play(RigMotion motion, float normalizedTime = 0.0f, float cycleSeconds = 1.0f);
    RigMotion motion() const { return motion_; }
    float normalizedTime() const { return time_; }

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // Recomputes the skin matrices (rig space → world) for this frame's pose; the renderer calls
    // it once per frame before drawing.
    void UpdateBones();
    const glm::mat4* Bones() const { return bones_.data(); }
    // World matrix of one bone in its current pose (to hang a ball in a hand, say).
    glm::mat4 BoneWorld(RigBone bone) const;

private:
    RigMotion motion_ = RigMotion::Idle;
    float time_ = 0.0f;
    std::array<glm::mat4, kMaxBones> bones_{};
    std::array<glm::mat4, kRigBoneCount> world_{};
};

} // namespace engine
