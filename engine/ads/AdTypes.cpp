/*
 * Turns ad formats and app states into display text and works out the adaptive banner size.
 */
#include "engine/ads/AdTypes.h"

#include <algorithm>

namespace engine {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::AppOpen: return "app open";
        case AdFormat::Rewarded: return "rewarded";
    }
    return "unknown";
}

const char* AppStateName(AppState state) {
    return state == AppState::Foreground ? "Foreground" : "Background";
}

AdSize AdSize::AnchoredAdaptive(int screenWidth) {
    AdSize s;
    s.width = std::max(screenWidth, 1);
    // Whole-number division first, then the limits: 1080 wide gives 135, cut to 90; 320 gives 40,
    // raised to 50.
    s.height = std::clamp(s.width / 8, 50, 90);
    return s;
}

} // namespace engine
