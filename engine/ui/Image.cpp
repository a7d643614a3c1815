/*
 * Keeps the fill amount finite and within 0 to 1; clamping alone would let NaN through, so
 * non-finite input is rejected first.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    if (!std::isfinite(amount)) {
        Log::Error("ui: fill amount of \"" + name() + "\" is not a number; kept at " + std::to_string(fillAmount_));
        return;
    }
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

} // namespace engine
