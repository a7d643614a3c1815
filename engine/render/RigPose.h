#pragma once
#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

#include <array>
#include <string_view>
#include <vector>

namespace engine {

// The bones of a skinned character: bind-pose joint positions in rig space (metres, feet at the
// origin, facing +Z) and each bone's parent, parents listed before their children. Bone 0 is the
// root. At most kMaxBones bones reach the shader.
struct RigSkeleton {
    std::vector<Vec3> joints;
    std::vector<int> parents;  // parents[0] is ignored (the root has none)

    int BoneCount() const { return static_cast<int>(joints.size()); }
};

// One frame of a motion: local bone rotations (Euler degrees, engine convention) plus an offset of
// the root. Bones past the skeleton's count are ignored.
struct RigPose {
    std::array<Vec3, kMaxBones> euler{};
    Vec3 rootOffset{0.0f};

    // Cross-fade between two poses: weight 0 gives `from`, 1 gives `to`.
    static RigPose Blend(const RigPose& from, const RigPose& to, float weight);
};

// The motions one kind of character knows. A CharacterRig asks it which motion a state name
// (an animator state or a name given to Play) stands for, and for the pose at a phase of that
// motion. The game supplies one per kind of character; the engine knows none of them.
class RigMotionSet {
public:
    virtual ~RigMotionSet() = default;
    virtual const RigSkeleton& Skeleton() const = 0;
    // A motion id for a state name; any value the set's Evaluate accepts.
    virtual int MotionFor(std::string_view stateName) const = 0;
    // The pose `normalizedTime` into a motion.
    virtual RigPose Evaluate(int motion, float normalizedTime) const = 0;
};

} // namespace engine
