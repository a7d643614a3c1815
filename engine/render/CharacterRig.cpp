#include "engine/render/CharacterRig.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void CharacterRig::Play(RigMotion motion, float normalizedTime, float cycleSeconds) {
    motion_ = motion;
    time_ = normalizedTime;
    motionSeconds = cycleSeconds;
}

void CharacterRig::Update() {
    if (!poseSource && motionSeconds > 0.0f) time_ += Time::deltaTime / motionSeconds;
}

void CharacterRig::OnEnable() { Engine::Get().System<RenderSystem>().Register(this); }
void CharacterRig::OnDisable() {
    if (auto* s = Engine::Get().FindSystem<RenderSystem>()) s->Unregister(this);
}

void CharacterRig::UpdateBones() {
    RigPose pose;
    const Animator* animator = poseSource ? nullptr : gameObject()->GetComponent<Animator>();
    if (poseSource) {
        std::string state;
        float t = time_;
        poseSource(state, t);
        pose = RigPose::Evaluate(RigPose::MotionForState(state), t);
    } else if (animator && animator->controller()) {
        const AnimatorPose p = animator->Pose();
        pose = RigPose::Evaluate(RigPose::MotionForState(p.state), p.normalizedTime);
        if (p.blend < 1.0f && !p.previousState.empty()) {
            const RigPose before = RigPose::Evaluate(RigPose::MotionForState(p.previousState), p.previousNormalizedTime);
            pose = RigPose::Blend(before, pose, p.blend);
        }
    } else {
        pose = RigPose::Evaluate(motion_, time_);
    }
    const glm::mat4 rigWorld = transform().localToWorldMatrix();
    for (int b = 0; b < kRigBoneCount; ++b) {
        const auto bone = static_cast<RigBone>(b);
        const RigBone parent = RigPose::Parent(bone);
        const glm::vec3 joint = RigPose::Joint(bone);
        glm::mat4 local = glm::translate(glm::mat4(1.0f), joint - (b == 0 ? glm::vec3(0.0f) : RigPose::Joint(parent)));
        if (b == 0) local = glm::translate(local, pose.rootOffset);
        local *= glm::mat4_cast(math::Euler(pose.euler[b]));
        world_[b] = b == 0 ? local : world_[static_cast<int>(parent)] * local;
        bones_[b] = rigWorld * world_[b] * glm::translate(glm::mat4(1.0f), -joint);
    }
    for (int b = kRigBoneCount; b < kMaxBones; ++b) bones_[b] = rigWorld;
}

glm::mat4 CharacterRig::BoneWorld(RigBone bone) const {
    return transform().localToWorldMatrix() * world_[static_cast<int>(bone)];
}

} // namespace engine
