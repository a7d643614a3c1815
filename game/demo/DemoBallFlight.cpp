/*
 * Turns the running clock into a ball position without building on the previous frame. Update
 * wraps the time into one cycle and PositionAt picks one of three legs, each a straight blend plus
 * a height curve that is zero at both ends, so the legs join up.
 */
#include "game/demo/DemoBallFlight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/TrailRenderer.h"

#include <cmath>

using namespace engine;

Vec3 DemoBallFlight::PositionAt(float t) const {
    constexpr float kToBounce = 0.42f, kToBat = 0.62f, kAway = 2.4f;
    if (t < kToBounce) {
        const float k = t / kToBounce;
        return glm::mix(release, bounce, k) + Vec3(0, 0.35f * std::sin(k * 3.14159f) * 0.3f, 0);
    }
    if (t < kToBat) {
        const float k = (t - kToBounce) / (kToBat - kToBounce);
        return glm::mix(bounce, bat, k) + Vec3(0, 0.4f * std::sin(k * 3.14159f) * 0.5f, 0);
    }
    // The clamp holds the ball at the struck point from 2.4 s until the cycle ends, at 3 s by
    // default.
    const float k = std::min(1.0f, (t - kToBat) / (kAway - kToBat));
    // Lofted over the infield: a parabola peaking at 14 m.
    return glm::mix(bat, struck, k) + Vec3(0, 14.0f * 4.0f * k * (1.0f - k), 0);
}

void DemoBallFlight::Update() {
    const double t = Time::time;
    const int cycle = static_cast<int>(t / cycleSeconds);
    const float phase = static_cast<float>(t - cycle * static_cast<double>(cycleSeconds));
    transform().SetPosition(PositionAt(phase));
    // The clear comes after the move, so no streak is drawn from the struck point back to the
    // hand.
    if (cycle != lastCycle_) {
        lastCycle_ = cycle;
        if (auto* trail = gameObject()->GetComponent<TrailRenderer>()) trail->Clear();
    }
}
