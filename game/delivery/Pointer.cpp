/*
 * Steers a marker in its parent's frame and keeps it within bounds. Update feeds the input axes to
 * Move, which shifts the local position and then calls Clamp. Clamp limits the length first,
 * because the line's limits are worked out from it.
 */
#include "game/delivery/Pointer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/delivery/BowlingUiManager.h"

using namespace engine;

void Pointer::Start() { transform().SetLocalPosition(startPosition); }

void Pointer::Update() { Move(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical"), Time::deltaTime); }

void Pointer::Move(float horizontal, float vertical, float dt) {
    Vec3 p = transform().localPosition();
    // The frame's local z runs toward world +X, which is the right of the bowler's view.
    p.x += vertical * Speed * dt;
    p.z += horizontal * LineSpeed * dt;
    transform().SetLocalPosition(p);
    Clamp();
}

void Pointer::Clamp() {
    Vec3 p = transform().localPosition();
    p.x = math::Clamp(p.x, -0.5f, 0.0f);
    HorizontalValue = p.x;
    Limiter = (p.x + 0.5f) * 2.0f;
    // Both limits start wide again, so a change of side leaves no old narrowing. At x = -0.2
    // Limiter is 0.6, giving RHV 0.23 for OTW or LHV -0.23 for RTW.
    LHV = -0.35f;
    RHV = 0.35f;
    const BowlingUiManager* ui = BowlingUiManager::_bowlingUiManager.Get();
    const auto side = ui ? ui->_bowlingside : BowlingUiManager::bowlingSide::OTW;
    if (side == BowlingUiManager::bowlingSide::RTW) LHV = Limiter * 0.2f - 0.35f;
    else RHV = 0.35f - Limiter * 0.2f;
    p.z = math::Clamp(p.z, LHV, RHV);
    transform().SetLocalPosition(p);
}
