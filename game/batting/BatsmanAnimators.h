#pragma once
#include <memory>

namespace engine {
class AnimatorController;
}

// The batsmen's animation sets, on the animator parameters the game drives: booleans "ready",
// "right", "run", "move"; integers "shot", "shot_type"; triggers "Hit", "HitbyBall". The
// state names pick the character's procedural motions.
struct BatsmanAnimators {
    static std::shared_ptr<const engine::AnimatorController> RightHanded();
    static std::shared_ptr<const engine::AnimatorController> LeftHanded();
    // The non-striker's and the runner's set.
    static std::shared_ptr<const engine::AnimatorController> Runner();
    // The walk-on figure's set ("InType", "exitType"; "in", "out", "walk", "ready").
    static std::shared_ptr<const engine::AnimatorController> WalkOn();
};
