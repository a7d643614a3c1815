#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

// Carries the bowler's model along his run-up (the animations do not move him): from the top
// of the run-up to the crease by the release frame, a few strides of follow-through after it,
// and back to the top of the run-up on the walk back.
class BowlerStride : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    float runUpLength = 9;         // metres behind the mark where the run-up starts
    // Normalized time of the release in the run-up clip, when the clip marks none itself (its
    // "ThrowBall" event is where he reaches the crease).
    float releaseAt = 0.65f;
    float followThrough = 3;       // metres past the mark at the end of the run-up
    float walkSpeed = 6;           // metres per second back to the top of the run-up

    void LateUpdate() override;

private:
    float ReleaseShare(const engine::Animator& a) const;
};
