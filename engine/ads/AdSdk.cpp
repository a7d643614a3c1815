#include "engine/ads/AdSdk.h"

#include <algorithm>
#include <exception>

#include "engine/ads/FullScreenAd.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

AdSdk::AdSdk() = default;
AdSdk::~AdSdk() = default;

AdSdk& AdSdk::Get() { return Engine::Get().System<AdSdk>(); }

void AdSdk::Initialize(std::function<void()> onComplete) {
    if (initialized_) {
        Schedule(0, [onComplete] {
            if (onComplete) onComplete();
        });
        return;
    }
    if (initStarted_ && !settings.initCompletes) return;
    initStarted_ = true;
    Log::Info("Ads: initialising");
    if (!settings.initCompletes) return;  // a stuck SDK: the game must not wait for ever
    Schedule(settings.initSeconds, [this, onComplete] {
        initialized_ = true;
        Log::Info("Ads: initialised");
        if (onComplete) onComplete();
    });
}

void AdSdk::ScriptLoad(AdFormat format, LoadScript script) {
    loadScripts_[static_cast<int>(format)].push_back(std::move(script));
}
void AdSdk::ScriptShow(AdFormat format, ShowScript script) {
    showScripts_[static_cast<int>(format)].push_back(script);
}
void AdSdk::ClearScripts() {
    for (auto& q : loadScripts_) q.clear();
    for (auto& q : showScripts_) q.clear();
}

AdFormatSettings& AdSdk::FormatSettings(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return settings.banner;
        case AdFormat::Interstitial: return settings.interstitial;
        case AdFormat::AppOpen: return settings.appOpen;
        case AdFormat::Rewarded: break;
    }
    return settings.rewarded;
}

uint32_t AdSdk::NextRandom() {
    if (rngSeed_ != settings.seed || rng_ == 0) {
        rngSeed_ = settings.seed;
        rng_ = settings.seed * 0x9E3779B97F4A7C15ULL + 0x2545F4914F6CDD1DULL;
    }
    // xorshift64*: the network's own draws never move the game's seeded generator.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    return static_cast<uint32_t>((rng_ * 0x2545F4914F6CDD1DULL) >> 32);
}

LoadScript AdSdk::NextLoad(AdFormat format, bool alwaysFill) {
    auto& q = loadScripts_[static_cast<int>(format)];
    if (!q.empty()) {
        LoadScript s = q.front();
        q.pop_front();
        return s;
    }
    LoadScript s;
    if (alwaysFill) return s;
    const float fill = std::clamp(FormatSettings(format).fillRate, 0.0f, 1.0f);
    const double draw = NextRandom() / 4294967296.0;
    if (draw >= fill) {
        s.kind = LoadScript::Kind::Error;
        s.error = "No fill.";
    }
    return s;
}

ShowScript AdSdk::NextShow(AdFormat format, bool forCanShow) {
    auto& q = showScripts_[static_cast<int>(format)];
    if (q.empty()) return ShowScript::Player;
    const ShowScript s = q.front();
    // A "cannot show" answers one CanShowAd question; every other script belongs to a showing.
    if (forCanShow && s != ShowScript::CannotShow) return ShowScript::Player;
    q.pop_front();
    return s;
}

void AdSdk::Schedule(double seconds, std::function<void()> fn) {
    const double due = Time::realtimeSinceStartup + std::max(0.0, seconds);
    pending_.push_back({due, nextOrder_++, std::move(fn)});
}

void AdSdk::Deliver(const std::function<void()>& fn, const char* what) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Ads: the game's ") + what + " handler failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("Ads: the game's ") + what + " handler failed");
    }
    if (!shown_.expired() && Time::timeScale != 0) {
        heldTimeScale_ = Time::timeScale;
        Time::timeScale = 0;
    }
}

void AdSdk::AfterUpdate() {
    // A handler may schedule more; those wait for a later pass even when due at once, so one
    // answer never runs inside the handler of another.
    const double now = Time::realtimeSinceStartup;
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& p : due) Deliver(p.fn, "ad");
    // Someone outside our callbacks un-froze the game under the overlay: keep their wish for
    // later, keep the game paused now.
    if (!shown_.expired() && Time::timeScale != 0) {
        heldTimeScale_ = Time::timeScale;
        Time::timeScale = 0;
    }
}

FullScreenAd* AdSdk::shownAd() const { return shown_.lock().get(); }

void AdSdk::OverlayOpened(const std::shared_ptr<FullScreenAd>& ad) {
    if (shown_.expired()) heldTimeScale_ = Time::timeScale;
    shown_ = ad;
    Time::timeScale = 0;
}

void AdSdk::OverlayClosed() {
    if (shown_.expired()) return;
    shown_.reset();
    Time::timeScale = heldTimeScale_;
}

void AdSdk::WindowFocusChanged(bool focused) {
    if (Engine* e = Engine::Current()) {
        if (AdSdk* sdk = e->FindSystem<AdSdk>()) sdk->OnWindowFocus(focused);
    }
}

void AdSdk::OnWindowFocus(bool focused) {
    if (focused == hasFocus_) return;
    hasFocus_ = focused;
    if (focused && !shown_.expired()) {
        // The window came back while our own ad covers it: that is the ad, not the player
        // returning to the game.
        return;
    }
    const AppState state = focused ? AppState::Foreground : AppState::Background;
    Schedule(0, [this, state] { AppStateChanged.Raise(state); });
}

} // namespace engine
