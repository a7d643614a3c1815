/*
 * Counts remaining_ down in unscaled time, redraws the ring and label, and runs the handler at
 * zero. Enabling the component again starts a full countdown.
 */
#include "game/economy/TimerAnim.h"

#include <cmath>

#include "engine/ads/AdSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void TimerAnim::OnEnable() {
    remaining_ = seconds;
    fired_ = false;
    Show();
}

void TimerAnim::Show() {
    if (engine::Image* r = ring.Get()) r->SetFillAmount(seconds > 0 ? static_cast<float>(remaining_ / seconds) : 0.0f);
    // Rounded up, so 9.2 reads 10 and 0 appears only at the end.
    if (engine::Text* t = label.Get()) t->text = std::to_string(static_cast<int>(std::ceil(remaining_ - 1e-9)));
}

void TimerAnim::Update() {
    if (fired_) return;
    engine::AdSdk* sdk = engine::Engine::Get().FindSystem<engine::AdSdk>();
    if (sdk && sdk->shownAd()) return;  // the player is watching the ad the offer is for
    remaining_ = std::max(0.0, remaining_ - engine::Time::unscaledDeltaTime);
    Show();
    if (remaining_ > 0) return;
    // Set before the handler runs, so a handler that enables this component again keeps its fresh
    // countdown.
    fired_ = true;
    if (!onFinished) return;
    try {
        onFinished();
    } catch (...) {
        engine::Log::Error("The offer's countdown handler failed");
    }
}
