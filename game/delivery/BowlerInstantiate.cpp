/*
 * Moves the launcher to the hand, turns it to the aim point, pitches it down by the curves' angle,
 * then creates the ball and pushes it along the launcher's forward axis. The push comes last
 * because it uses the heading and pitch set before it.
 */
#include "game/delivery/BowlerInstantiate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "game/delivery/Ball.h"
#include "game/delivery/BowlingUiManager.h"

using namespace engine;

void BowlerInstantiate::Start() { releasePosition = &transform(); }

// With the default linear curves, 9.350002 m at impulse 20 gives 5.6533 degrees, and 20.54173 m at
// 60 gives about 4.0.
float BowlerInstantiate::ReleaseAngle(float targetDistance, float releaseForce) const {
    const float dl = (targetDistance - 9.350002f) / 11.191728f;
    const float fl = (releaseForce - 20.0f) / 40.0f;
    const float d = DistCurve.Evaluate(dl);
    return d * -14.9233f + 5.6533f + (d * 7.3493f + 5.9207f) * ForceCurve.Evaluate(fl);
}

Ball* BowlerInstantiate::ReleaseBall(float ReleaseForce, const Vec3& ThrowPos, float LeftSwing, float RightSwing) {
    if (!releasePosition) releasePosition = &transform();
    Transform& t = transform();
    t.SetLocalPosition({ThrowPos.x, t.localPosition().y, ThrowPos.z});
    GameObject* target = targetPoint.Get();
    if (!target) {
        Log::Error("BowlerInstantiate: no target point; the ball is bowled straight ahead");
    } else {
        // Supplies the heading; the pitch it sets is replaced by Theta below, so it has to run
        // first.
        t.LookAt(target->transform().position());
        TargetDist = math::HorizontalDistance(t.position(), target->transform().position());
    }
    // Same formula as ReleaseAngle, split so its parts stay in the fields; change both together.
    DistLimiter = (TargetDist - 9.350002f) / 11.191728f;
    ForceLimiter = (ReleaseForce - 20.0f) / 40.0f;
    InitValue = DistCurve.Evaluate(DistLimiter) * -14.9233f + 5.6533f;
    IncValue = (DistCurve.Evaluate(DistLimiter) * 7.3493f + 5.9207f) * ForceCurve.Evaluate(ForceLimiter);
    Theta = InitValue + IncValue;
    const Vec3 e = t.localEulerAngles();
    t.SetLocalEulerAngles({Theta, math::Repeat360(e.y), math::Repeat360(e.z)});

    GameObject* g = Instantiate(ballTemplate, releasePosition->position(), math::Identity());
    if (!g) return nullptr;
    Ball* ball = g->GetComponent<Ball>();
    if (!ball) {
        Log::Error("BowlerInstantiate: the ball template '" + ballTemplate + "' has no Ball");
        return nullptr;
    }
    ball->_shashkay = hitTrail;
    ball->_balldata.CrntBallSpeed = ReleaseForce;
    ball->RightMax = RightSwing;
    ball->LeftMax = LeftSwing;
    BowlingUiManager* ui = BowlingUiManager::_bowlingUiManager.Get();
    ball->SwingValue = ui && ui->_swingSS ? ui->_swingSS->value() : 0.0f;
    // An impulse is divided by the mass: 20 on a 0.8 kg ball gives 25 m/s.
    if (auto* rb = g->GetComponent<Rigidbody>()) rb->AddForce(releasePosition->forward() * ReleaseForce, ForceMode::Impulse);
    return ball;
}
