/*
 * Scales width and height along a cosine, from 1 to 1 + amplitude and back each period: by default
 * 1.08 after 0.4 seconds. Disabling resets both scale and phase.
 */
#include "game/economy/UiPulse.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void UiPulse::Update() {
    t_ += engine::Time::unscaledDeltaTime;
    const double phase = period > 0 ? t_ / period : 0;
    const float s = 1.0f + amplitude * static_cast<float>(0.5 - 0.5 * std::cos(phase * 6.283185307179586));
    transform().SetLocalScale({s, s, 1});
}

void UiPulse::OnDisable() {
    t_ = 0;
    transform().SetLocalScale({1, 1, 1});
}
