/*
 * Turns a power setting into a launched ball. Number keys go through SetPower, and ThrowBall
 * derives both force and aim height from _Power, raises the target, turns the release point to it
 * and pushes a new ball forward. The throwing flag keeps a second throw from starting until the
 * first has run its course.
 */
#include "game/menus/BowlingMachine.h"

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/events/DeliveryEvents.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

using namespace engine;

float BowlingMachine::AimHeight(float force) {
    // The height drops in a step here: just under 800 the formula gives about 27, from 800 on it
    // is 5. A force of 600 gives 800 / 22, about 36; from 520 down the clamp holds it at 40.
    if (force >= 800.0f) return 5.0f;
    return std::clamp((1400.0f - force) / 22.0f, 10.0f, 40.0f);
}

void BowlingMachine::SetPower(float power) {
    _Power = std::clamp(power, 0.01f, 1.0f);
    Log::Info(fmt::format("Bowling machine: force {}", maxF * _Power));
    if (Text* t = readout.Get()) t->SetText(fmt::format("MACHINE {}%", static_cast<int>(std::lround(_Power * 100))));
}

void BowlingMachine::Start() {
    if (Text* t = readout.Get()) t->SetText(fmt::format("MACHINE {}%", static_cast<int>(std::lround(_Power * 100))));
}

void BowlingMachine::Update() {
    static constexpr KeyCode kDigits[] = {KeyCode::Alpha0, KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
                                          KeyCode::Alpha4, KeyCode::Alpha5, KeyCode::Alpha6, KeyCode::Alpha7,
                                          KeyCode::Alpha8, KeyCode::Alpha9};
    // If several digits go down in one frame, the highest is applied last and wins.
    for (int d = 0; d < 10; ++d)
        if (Input::GetKeyDown(kDigits[d])) SetPower(d == 0 ? 1.0f : d / 10.0f);
    if (Input::GetKeyDown(KeyCode::Space) && !throwing) StartRoutine(ThrowBall());
}

Routine BowlingMachine::ThrowBall() {
    throwing = true;
    // thrown rises only once a ball exists, so a throw that produced none leaves the next one to
    // call this again.
    if (thrown == 0 && onFirstThrow) onFirstThrow();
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
            // At the default power the impulse is 1000 * 0.6 * 0.02 = 12.
            if (auto* rb = ball->GetComponent<Rigidbody>()) rb->AddForce(r.forward() * force * pushSeconds, ForceMode::Impulse);
            // The batting controls grade the swipe from this release, as from the bowler's.
            DeliveryEvents::OnThrowBall.Raise();
        }
    }
    co_await WaitForSeconds(0.2f);
    throwing = false;
}
