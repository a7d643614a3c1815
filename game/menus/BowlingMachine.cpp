#include "game/menus/BowlingMachine.h"

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <fmt/format.h>

using namespace engine;

float BowlingMachine::AimHeight(float force) {
    if (force >= 800.0f) return 5.0f;
    return std::clamp((1400.0f - force) / 22.0f, 10.0f, 40.0f);
}

void BowlingMachine::Update() {
    if (Input::GetKeyDown(KeyCode::Space) && !throwing) StartRoutine(ThrowBall());
}

Routine BowlingMachine::ThrowBall() {
    throwing = true;
    const float force = maxF * _Power;
    const float height = AimHeight(force);
    if (force < 800.0f) Log::Info(fmt::format("Height:{} : {}", force, height));
    if (target) {
        Vec3 p = target->transform().localPosition();
        p.y = height;
        target->transform().SetLocalPosition(p);
    }
    co_await EndOfFrame();
    if (_ref) {
        if (target) _ref->transform().LookAt(target->transform().position());
        Transform& r = _ref->transform();
        if (GameObject* ball = Instantiate(_Ball, r.position(), r.rotation())) {
            ++thrown;
            lastBall = ball;
            if (auto* rb = ball->GetComponent<Rigidbody>()) rb->AddForce(r.forward() * force, ForceMode::Impulse);
        }
    }
    co_await WaitForSeconds(0.2f);
    throwing = false;
}
