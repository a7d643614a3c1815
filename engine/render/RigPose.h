#pragma once
#include "engine/core/Math.h"

#include <array>
#include <string_view>

namespace engine {

// The bones of the low-poly character rig, parents before children.
enum class RigBone : int {
    Root, Hips, Chest, Head, UpperArmL, ForeArmL, UpperArmR, ForeArmR, ThighL, ShinL, ThighR, ShinR, Bat, Count
};
constexpr int kRigBoneCount = static_cast<int>(RigBone::Count);

// The procedural motions a clip name maps to.
enum class RigMotion { Idle, Stance, BatSwing, Bowl, Run, Throw, Celebrate, Keep, Field, Walk };

// Local bone rotations (Euler degrees, engine convention) plus a root offset: one frame of a
// motion. Characters have no clips of their own; the animator's state and normalized time pick
// a motion and a phase, and this turns them into limbs that read on screen.
struct RigPose {
    std::array<Vec3, kRigBoneCount> euler{};
    Vec3 rootOffset{0.0f};

    // The motion a state is named after: "Run", "bowl_run", "Shot_Cover", "Throw", "Celebrate"…
    // (case-insensitive keywords; anything else is Idle).
    static RigMotion MotionForState(std::string_view stateName);
    // The pose `normalizedTime` into a motion; looping motions wrap, one-shots hold their end.
    static RigPose Evaluate(RigMotion motion, float normalizedTime);

    // Cross-fade between two poses: weight 0 gives `from`, 1 gives `to`.
    static RigPose Blend(const RigPose& from, const RigPose& to, float weight);

    // Bind-pose joint positions in rig space (metres, feet at the origin, facing +Z), and parents.
    static Vec3 Joint(RigBone bone);
    static RigBone Parent(RigBone bone);
};

} // namespace engine
