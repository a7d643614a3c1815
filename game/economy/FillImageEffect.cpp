/*
 * Moves a fill image and its percentage text together towards a target, one step a frame. Enabling
 * the object restarts from zero towards ReferValue, while FillAmount on a visible bar continues
 * from the current value.
 */
#include "game/economy/FillImageEffect.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void FillImageEffect::Awake() {
    if (!myFillImg) myFillImg = gameObject()->GetComponentInChildren<engine::Image>();
    if (!myText) myText = gameObject()->GetComponentInChildren<engine::Text>();
}

void FillImageEffect::OnEnable() {
    currentValue = 0;
    Show();
    routine_ = StartRoutine(Animate(static_cast<float>(ReferValue)));
}

void FillImageEffect::Show() {
    if (engine::Image* i = myFillImg.Get()) i->SetFillAmount(currentValue / 100.0f);
    if (engine::Text* t = myText.Get()) t->text = fmt::format("{}%", static_cast<int>(std::lround(currentValue)));
}

void FillImageEffect::FillAmount(float value) {
    // A NaN would pass through the clamp, and Animate would never end because nothing compares
    // equal to it.
    if (!std::isfinite(value)) {
        engine::Log::Error("A fill bar was asked for a value that is not a number; it stays where it is");
        return;
    }
    value = std::clamp(value, 0.0f, 100.0f);
    // The old animation must stop first, or two routines would both move currentValue.
    if (routine_) StopRoutine(routine_);
    routine_ = {};
    if (gameObject()->activeInHierarchy()) {
        routine_ = StartRoutine(Animate(value));
    } else {
        ReferValue = static_cast<int>(std::lround(value));
    }
}

engine::Routine FillImageEffect::Animate(float target) {
    target = std::clamp(target, 0.0f, 100.0f);
    speed = currentValue > target ? -1.0f : 1.0f;
    // Steps of one percent, the last one short so the bar lands on a target between steps.
    while (currentValue != target) {
        Show();
        const float left = target - currentValue;
        // Assigning the target itself lets the exact comparison end the loop: from 0 to 2.5 the
        // bar goes 1, 2, 2.5.
        currentValue = std::fabs(left) <= 1.0f ? target : currentValue + speed;
        co_await engine::NextFrame();
    }
    Show();
    routine_ = {};
}
