#pragma once
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/RigPose.h"

// The bones of the players' low-poly rig, parents before children.
enum class RigBone : int {
    Root, Hips, Chest, Head, UpperArmL, ForeArmL, UpperArmR, ForeArmR, ThighL, ShinL, ThighR, ShinR, Bat, Count
};
constexpr int kRigBoneCount = static_cast<int>(RigBone::Count);

// The procedural motions a clip name maps to.
enum class RigMotion {
    Idle, Stance, BatSwing, Bowl, Run, Throw, Celebrate, Keep, Field, Walk,
    // The umpire's signals, held for as long as the state runs.
    SignalSix, SignalFour, SignalOut, SignalNotOut, SignalNoBall, SignalWide,
    LiftCup,  // the winning captain with the cup above his head
    Dance,    // a batsman's milestone: arms pumping, hips swaying
    TossCoin,      // the umpire's flick of the coin: the right hand from the waist up over the head
    Disappointed,  // the toss lost: head down, hands on the hips, shoulders dropped
};

// What the players' rig can do: batting, bowling, keeping, fielding, running, celebrating, the
// umpire's signals and lifting the cup.
// Characters have no clips of their own; the animator's state and normalized time pick a motion
// and a phase, and this turns them into limbs that read on screen.
class HumanoidMotions : public engine::RigMotionSet {
public:
    // The motion a state is named after: "Run", "bowl_run", "Shot_Cover", "Throw", "Celebrate",
    // "Signal_Six", "LiftCup", "Dance"… (case-insensitive keywords; anything else is Idle).
    static RigMotion MotionForState(std::string_view stateName);
    // The pose `normalizedTime` into a motion; looping motions wrap, one-shots hold their end.
    static engine::RigPose Evaluate(RigMotion motion, float normalizedTime);
    // Bind-pose joint positions in rig space (metres, feet at the origin, facing +Z), and parents.
    static engine::Vec3 Joint(RigBone bone);
    static RigBone Parent(RigBone bone);
    // A state name that MotionForState reads back as `motion` (for CharacterRig::Play).
    static const char* StateName(RigMotion motion);

    // The one shared set every player rig uses.
    static const std::shared_ptr<const HumanoidMotions>& Shared();

    const engine::RigSkeleton& Skeleton() const override { return skeleton_; }
    int MotionFor(std::string_view stateName) const override { return static_cast<int>(MotionForState(stateName)); }
    engine::RigPose Evaluate(int motion, float normalizedTime) const override {
        return Evaluate(static_cast<RigMotion>(motion), normalizedTime);
    }

    HumanoidMotions();

private:
    engine::RigSkeleton skeleton_;
};
