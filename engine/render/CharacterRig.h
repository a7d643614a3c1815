#pragma once
#include "engine/core/Component.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RigPose.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace engine {

// The skeleton of a character: holds the current motion and turns it into the bone matrices
// its skinned parts are drawn with. The bones and the motions come from `motions` (the kind of
// character: its skeleton and what its state names mean). Its pose comes from `poseSource` when
// set; else from an Animator with a controller on the same object (its state name picks the
// motion, its normalized time the phase, its cross-fades blend two motions); else from the
// state set with Play, advanced in scaled time. Without a motion set every bone stays at the
// rig's own transform.
class CharacterRig : public Component {
public:
    std::shared_ptr<const RigMotionSet> motions;
    // Returns the animator's current state name and normalized time.
    std::function<void(std::string& state, float& normalizedTime)> poseSource;
    float motionSeconds = 1.0f;  // length of one cycle of the state set with Play

    void Play(const std::string& state, float normalizedTime = 0.0f, float cycleSeconds = 1.0f);
    const std::string& state() const { return state_; }
    float normalizedTime() const { return time_; }
    // Bones of the skeleton in use (0 without a motion set), at most kMaxBones.
    int BoneCount() const;
    // Matrices the renderer sends with each skinned part (every one without a skeleton).
    int UploadBones() const;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // Recomputes the skin matrices (rig space → world) for this frame's pose; the renderer calls
    // it once per frame before drawing.
    void UpdateBones();
    const glm::mat4* Bones() const { return bones_.data(); }
    // World matrix of one bone in its current pose (to hang a ball in a hand, say); the rig's
    // own matrix for a bone it does not have.
    glm::mat4 BoneWorld(int bone) const;

private:
    // The motion id of a state name, remembered while the name stays the same.
    int MotionOf(const std::string& state, int slot);

    std::string state_;
    float time_ = 0.0f;
    std::array<std::string, 2> cachedState_;
    std::array<int, 2> cachedMotion_{};
    std::array<bool, 2> cached_{};
    const RigMotionSet* cachedFor_ = nullptr;
    std::array<glm::mat4, kMaxBones> bones_{};
    std::array<glm::mat4, kMaxBones> world_{};
};

} // namespace engine
