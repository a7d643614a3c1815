/*
 * Turns the ball's contact with the bat's trigger into a launched shot. OnTriggerEnter filters
 * contacts and starts HittBall, which has HitDirection draw a force and an aim point, turns
 * _Reference towards that point and, after the end of the frame, pushes the ball that way. The
 * shot type and timing grade are statics of other classes, read when HitDirection runs, so they
 * must be set before contact. The hitting flag blocks further contacts until the guard time after
 * the launch has passed.
 */
#include "game/batting/BatController.h"

#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/batting/BattingUiManager.h"
#include "game/delivery/Ball.h"
#include "game/batting/BatsmanController.h"
#include "game/data/AppController.h"

using engine::Vec3;

int BatController::ShotMarkerIndex(Shots shot) {
    // Values 2..9 in order; SquareLeg and Point (and anything unexpected) use marker 0.
    static constexpr int kMarkers[] = {5, 4, 3, 2, 1, 8, 6, 7};
    const int v = static_cast<int>(shot);
    // Cover is 2, so entry 0 gives marker 5; MidWicket is 6, so entry 4 gives marker 1. The range
    // test also keeps an unexpected value from indexing outside the table.
    return v >= 2 && v <= 9 ? kMarkers[v - 2] : 0;
}

bool BatController::HasMarkerRing() const {
    if (_Shots.size() != static_cast<size_t>(kMarkerCount)) return false;
    for (const auto& m : _Shots)
        if (!m) return false;
    return true;
}

void BatController::UseReach(bool computer, Vec3 shift) {
    // A trigger of another shape keeps its own size, since a Reach only describes a box.
    auto* box = dynamic_cast<engine::BoxCollider*>(TriggerCollider());
    if (!box) return;
    const Reach& r = computer ? computerReach : playerReach;
    box->size = r.size;
    // Computed from the stored centre each time, so shifts do not add up from one delivery to the
    // next.
    box->center = r.centre + shift;
}

engine::Collider* BatController::TriggerCollider() const {
    for (engine::Collider* c : gameObject()->GetComponents<engine::Collider>())
        if (c->isTrigger) return c;
    return nullptr;
}

void BatController::ReportBrokenRing() {
    if (reportedRing_) return;
    reportedRing_ = true;
    engine::Log::Error("BatController on " + gameObject()->name + ": needs 9 direction markers, has " +
                       std::to_string(_Shots.size()) + " (or a missing one); the bat plays straight");
}

void BatController::RestoreSize() {
    // builtScale_ is empty until the first HitDirection; before that the size has not been changed
    // here and there is nothing to restore.
    if (builtScale_) transform().SetLocalScale(*builtScale_);
}

void BatController::Start() {
    if (!HasMarkerRing()) ReportBrokenRing();
}

void BatController::OnDisable() {
    // The hit routine dies with the object; its guard must not outlive it, or a bat shown again
    // would never hit.
    hitting = false;
}

void BatController::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->CompareTag("Ball") || hitting) return;
    Ball* ball = Ball::_ball.Get();
    if (!ball || ball->_balldata.hitByPlayer) return;
    StartRoutine(HittBall(other.gameObject()));
}

const BatController::ForceRange& BatController::RangeFor(int shotType, int timing) const {
    // Any value other than 0 or 1 falls into the last row or column, so the index stays inside the
    // 3 by 3 table. Type 1 with timing 1 gives forces 25 to 37.2 and heights 3 to 8.
    const int row = shotType == 0 ? 0 : shotType == 1 ? 1 : 2;
    const int column = timing == 0 ? 0 : timing == 1 ? 1 : 2;
    return settings.table[row][column];
}

Vec3 BatController::LaunchOrigin() const {
    return _Reference ? _Reference->transform().position() : transform().position();
}

void BatController::HitDirection() {
    const int timing = BatsmanController::Timing;
    // Recorded once, before the first change of scale. Recording it on every hit would save the
    // reduced size left by the previous one.
    if (!builtScale_) builtScale_ = transform().localScale();
    if (timing == 0) {
        transform().SetLocalScale(settings.earlyScale);
        engine::Log::Info("SizeReduced");
    } else if (timing == 1) {
        transform().SetLocalScale(settings.perfectScale);
        engine::Log::Info("SizeReduced2");
    } else {
        transform().SetLocalScale(settings.lateScale);
        engine::Log::Info("SizeReduced3");
    }

    const ForceRange& r = RangeFor(BattingUiManager::shotType, timing);
    xforce = engine::Random::Range(r.forceMin, r.forceMax);
    const float height = engine::Random::Range(r.heightMin, r.heightMax);

    if (!HasMarkerRing()) {
        ReportBrokenRing();
        // Straight down the pitch at the drawn height: a broken set-up still plays.
        const Vec3 from = LaunchOrigin();
        lastAim_ = {from.x, height, from.z - settings.straightAimDistance};
    } else {
        const int n = kMarkerCount;
        const int i = currentShotIndex();
        // The ring wraps at both ends: marker 0 has neighbours 8 and 1, and marker 8 has 7 and 0.
        const int previous = i == 0 ? n - 1 : i - 1;
        const int next = i >= n - 1 ? 0 : i + 1;
        engine::Transform& marker = _Shots[i]->transform();
        Vec3 p = marker.position();
        p.y = height;
        marker.SetPosition(p);
        const Vec3 a = _Shots[previous]->transform().position();
        const Vec3 b = _Shots[next]->transform().position();
        // x and z are drawn separately, so the aim can fall anywhere in the rectangle with the two
        // neighbours at opposite corners, not just on the line between them. For MidWicket, marker
        // 1, those are markers 0 and 2. The chosen marker itself supplies only the height.
        const float x = engine::Random::Range(a.x, b.x);
        const float z = engine::Random::Range(a.z, b.z);
        lastAim_ = {x, p.y, z};
    }
    if (_debugBox) _debugBox->transform().SetPosition(lastAim_);
}

void BatController::IgnoreOwnBatsman(engine::GameObject* ball) {
    // The struck ball leaves through the batsman's own legs and body on leg-side shots; his
    // colliders are there to stop a ball that beat the bat, not one he has just hit.
    if (!ball) return;
    auto* batsman = gameObject()->GetComponentInParent<BatsmanController>();
    if (!batsman) return;
    for (engine::Collider* own : batsman->gameObject()->GetComponentsInChildren<engine::Collider>()) {
        // Triggers do not block the ball, so only the solid colliders need to be paired with it.
        if (own->isTrigger) continue;
        for (engine::Collider* c : ball->GetComponents<engine::Collider>()) engine::Physics::IgnoreCollision(c, own);
    }
}

engine::Routine BatController::HittBall(engine::Ref<engine::GameObject> _Ball) {
    hitting = true;
    HitDirection();
    if (!hitSound.empty()) {
        // Relies on the integer Range leaving out its upper bound: with 3 clips, pick has to be 0,
        // 1 or 2.
        const int pick = engine::Random::Range(0, static_cast<int>(hitSound.size()));
        auto* source = gameObject()->GetComponent<engine::AudioSource>();
        if (source && hitSound[pick]) source->PlayOneShot(hitSound[pick]);
    }
    BattingUiManager::ShowTimingText = true;
    engine::Rigidbody* body = _Ball ? _Ball->GetComponent<engine::Rigidbody>() : nullptr;
    if (AppController::mode == AppController::kPractice && _Ball) {
        if (auto* capsule = _Ball->GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(true);
    }
    if (_Reference) _Reference->transform().LookAt(lastAim_);
    // Clears the delivery's speed, so that the push below alone sets the ball's pace and
    // direction.
    if (body) body->SetVelocity({0, 0, 0});
    IgnoreOwnBatsman(_Ball.Get());
    co_await engine::EndOfFrame();

    // The ball may have been destroyed during the wait. body is a plain pointer fetched before it,
    // so _Ball is tested again first.
    if (_Ball && body) {
        const Vec3 forward =
            _Reference ? _Reference->transform().forward() : engine::math::Normalized(lastAim_ - LaunchOrigin());
        body->SetUseGravity(true);
        body->SetDrag(settings.hitAirDrag);
        // A force of 15 with a stroke mass of 1.2 adds 12.5 m/s whatever the rigidbody weighs; the
        // lower bound of 0.01 prevents division by zero. In the other branch the rigidbody's own
        // mass decides the speed.
        if (settings.forceIsSpeed)
            body->AddForce(forward * (xforce / std::max(settings.strokeBallMass, 0.01f)), engine::ForceMode::VelocityChange);
        else
            body->AddForce(forward * xforce, engine::ForceMode::Impulse);
    }
    // Reached even when the ball has gone, so the flag is cleared and the bat can hit again.
    co_await engine::WaitForSeconds(settings.rehitGuardSeconds);
    hitting = false;
}
