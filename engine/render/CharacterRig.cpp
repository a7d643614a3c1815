/*
 * Poses a skeleton and leaves one skinning matrix per bone in bones_. The pose comes from
 * poseSource if set, else from an Animator with a controller on the same object, else from the
 * state given to Play and the time that Update advances. UpdateBones solves the bones in rig space
 * in world_, then carries them into the world, so BoneWorld reflects the last UpdateBones call.
 */
#include "engine/render/CharacterRig.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void CharacterRig::Play(const std::string& state, float normalizedTime, float cycleSeconds) {
    state_ = state;
    time_ = normalizedTime;
    motionSeconds = cycleSeconds;
}

int CharacterRig::BoneCount() const {
    return motions ? std::min(motions->Skeleton().BoneCount(), kMaxBones) : 0;
}

int CharacterRig::UploadBones() const {
    const int n = BoneCount();
    // Without a skeleton the whole array counts, since UpdateBones then fills all of it with the
    // rig's matrix.
    return n > 0 ? n : kMaxBones;
}

void CharacterRig::Update() {
    // motionSeconds is the length of one cycle: at 2 s, a frame of 0.5 s adds 0.25. Zero or less
    // freezes the time.
    if (!poseSource && motionSeconds > 0.0f) time_ += Time::deltaTime / motionSeconds;
}

void CharacterRig::OnEnable() {
    if (motions && motions->Skeleton().BoneCount() > kMaxBones)
        Log::Error("CharacterRig: " + gameObject()->name + " has " + std::to_string(motions->Skeleton().BoneCount()) +
                   " bones; only the first " + std::to_string(kMaxBones) + " are posed");
    Engine::Get().System<RenderSystem>().Register(this);
}
void CharacterRig::OnDisable() {
    if (auto* s = Engine::Get().FindSystem<RenderSystem>()) s->Unregister(this);
}

// Looks a state up by name only when it differs from the slot's last one. The current and previous
// states of a blend use separate slots, so they do not evict each other every frame. The motions
// must be set.
int CharacterRig::MotionOf(const std::string& state, int slot) {
    if (cachedFor_ != motions.get()) {
        cached_ = {};
        cachedFor_ = motions.get();
    }
    if (!cached_[slot] || cachedState_[slot] != state) {
        cachedState_[slot] = state;
        cachedMotion_[slot] = motions->MotionFor(state);
        cached_[slot] = true;
    }
    return cachedMotion_[slot];
}

void CharacterRig::UpdateBones() {
    const glm::mat4 rigWorld = transform().localToWorldMatrix();
    const int count = BoneCount();
    if (count == 0) {
        bones_.fill(rigWorld);
        world_.fill(glm::mat4(1.0f));
        return;
    }
    RigPose pose;
    const Animator* animator = poseSource ? nullptr : gameObject()->GetComponent<Animator>();
    if (poseSource) {
        std::string state;
        // A copy, so whatever poseSource does to t leaves time_ alone.
        float t = time_;
        poseSource(state, t);
        pose = motions->Evaluate(MotionOf(state, 0), t);
    } else if (animator && animator->controller()) {
        const AnimatorPose p = animator->Pose();
        pose = motions->Evaluate(MotionOf(p.state, 0), p.normalizedTime);
        // A blend of 1 means the new state has taken over, so the old one need not be evaluated.
        if (p.blend < 1.0f && !p.previousState.empty()) {
            const RigPose before = motions->Evaluate(MotionOf(p.previousState, 1), p.previousNormalizedTime);
            pose = RigPose::Blend(before, pose, p.blend);
        }
    } else {
        pose = motions->Evaluate(MotionOf(state_, 0), time_);
    }
    const RigSkeleton& skeleton = motions->Skeleton();
    for (int b = 0; b < count; ++b) {
        // A parent listed after its child (or missing) hangs the bone from the root instead.
        const int listed = b < static_cast<int>(skeleton.parents.size()) ? skeleton.parents[b] : 0;
        // The parent's matrix must already be solved in this pass; a later index would still hold
        // the previous pose.
        const int parent = b == 0 ? 0 : (listed >= 0 && listed < b ? listed : 0);
        const glm::vec3 joint = skeleton.joints[b];
        glm::mat4 local = glm::translate(glm::mat4(1.0f), joint - (b == 0 ? glm::vec3(0.0f) : skeleton.joints[parent]));
        if (b == 0) local = glm::translate(local, pose.rootOffset);
        local *= glm::mat4_cast(math::Euler(pose.euler[b]));
        world_[b] = b == 0 ? local : world_[parent] * local;
        // Moving the joint to the origin first makes the bone turn about its joint. With no
        // rotation and no root offset this cancels world_ and leaves just rigWorld.
        bones_[b] = rigWorld * world_[b] * glm::translate(glm::mat4(1.0f), -joint);
    }
    for (int b = count; b < kMaxBones; ++b) bones_[b] = rigWorld;
}

glm::mat4 CharacterRig::BoneWorld(int bone) const {
    // Also covers a rig without motions, where no index is in range.
    if (bone < 0 || bone >= BoneCount()) return transform().localToWorldMatrix();
    return transform().localToWorldMatrix() * world_[bone];
}

} // namespace engine
