#pragma once
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class TrailRenderer;
class Transform;
}
class Ball;

// The launcher on the bowler's rig: it creates the ball at the release and sends it toward the
// aim point. The release angle comes from the authored shaping curves, so the delivery pitches
// on the marker at any length and pace.
class BowlerInstantiate : public engine::Component {
public:
    // Prefab name of the ball template.
    std::string ballTemplate = "Ball";
    // Look the ball's trail takes once the ball is hit.
    engine::Ref<engine::TrailRenderer> hitTrail;
    // The aim point on the pitch (the aim marker).
    engine::Ref<engine::GameObject> targetPoint;
    // Where the ball is created and the direction it leaves in; the launcher itself.
    engine::Transform* releasePosition = nullptr;
    engine::AnimationCurve DistCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve ForceCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float TargetDist = 0, DistLimiter = 0, ForceLimiter = 0, InitValue = 0, IncValue = 0, Theta = 0;

    void Start() override;
    // Creates and launches the ball. ThrowPos is the hand in the launcher's parent's space; the
    // launcher follows it across the ground and keeps its own height.
    Ball* ReleaseBall(float ReleaseForce, const engine::Vec3& ThrowPos, float LeftSwing, float RightSwing);
    // The release angle, degrees below the horizontal, for a target this far away (metres
    // across the ground) at this impulse.
    float ReleaseAngle(float targetDistance, float releaseForce) const;
};
