#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdTypes.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"

namespace engine {

class FullScreenAd;

// How one format of the simulated network behaves when nothing is scripted.
struct AdFormatSettings {
    float fillRate = 1.0f;       // share of loads answered with an ad, 0 to 1
    double loadSeconds = 0.5;    // real seconds before a load answers
    double showSeconds = 5.0;    // countdown of a full-screen ad (the rewarded one pays at its end)
    bool reportsRevenue = true;  // a paid event follows each impression
    // With no network, loads of this format fill from the app's own house creatives (when it
    // has any) instead of failing; scripted answers still come first.
    bool houseFillOffline = false;
};

struct AdSdkSettings {
    double initSeconds = 0.3;    // real seconds before initialisation completes
    bool initCompletes = true;   // false: the completion never comes, like a stuck SDK
    uint64_t seed = 1;           // the network's own draws, apart from the game's generator
    AdFormatSettings banner, interstitial, appOpen, rewarded;
    // The app's own creatives, carried on the device: what an offline house fill shows.
    std::vector<std::string> houseCreatives;
};

// One scripted answer to a load. Scripts are used in order before the fill rate is consulted.
struct LoadScript {
    enum class Kind { Fill, Error, Neither };
    Kind kind = Kind::Fill;
    std::string error = "No fill.";
    double seconds = -1;  // answer delay; negative uses the format's loadSeconds
};

// One scripted showing of a full-screen ad.
enum class ShowScript {
    Player,      // the overlay waits for the player (the default when nothing is scripted)
    WatchToEnd,  // the countdown runs out (a rewarded ad pays) and the ad closes itself
    CloseEarly,  // the player closes the ad one second in, before any reward
    FailToOpen,  // showing fails with an error
    CannotShow,  // the next CanShowAd() answers false (consumed by that question)
};

// The advertising SDK stand-in, one per engine (Engine::System<AdSdk>()). Every answer (load
// results, opened, closed, paid, the reward) arrives later on the game thread, at the frame's
// update phase, never inside the call that asked; an exception thrown by a callback is logged
// and the others still run. Delays are real seconds, so ads answer while the game is frozen.
//
// Loads fail with a network error when the device has no network (engine::Network) unless the
// format fills from the house creatives offline; else they follow the scripts, else the fill
// rate (a house fill is always there). While a full-screen ad is shown the game under it is
// paused: the SDK holds the time scale at 0 and hands back, when the ad closes, whatever value
// the game last asked for (so a reward that resumes play resumes it after the ad).
class AdSdk : public EngineSystem {
public:
    AdSdk();
    ~AdSdk() override;

    // The current engine's SDK, created on first use.
    static AdSdk& Get();

    AdSdkSettings settings;

    // Starts initialisation; `onComplete` arrives after settings.initSeconds (or never, when
    // initCompletes is false). A second call while initialised completes again at once.
    void Initialize(std::function<void()> onComplete);
    bool initialized() const { return initialized_; }

    // Scripts for the next loads and showings of a format.
    void ScriptLoad(AdFormat format, LoadScript script);
    void ScriptShow(AdFormat format, ShowScript script);
    void ClearScripts();

    // The app-state notifier: foreground and background, fed by the window's focus.
    Event<AppState> AppStateChanged;
    // Window focus changes from the platform. A return to the foreground is reported only when
    // none of our own full-screen ads is open: closing one must not look like coming back.
    static void WindowFocusChanged(bool focused);
    void OnWindowFocus(bool focused);

    // The full-screen ad on screen now, or null.
    FullScreenAd* shownAd() const;

    // Counters for tests and the log: loads asked for and showings started, per format.
    int loadRequests(AdFormat f) const { return loads_[static_cast<int>(f)]; }
    int showings(AdFormat f) const { return shows_[static_cast<int>(f)]; }

    // Plumbing for FullScreenAd and BannerView.
    void Schedule(double seconds, std::function<void()> fn);
    LoadScript NextLoad(AdFormat format, bool alwaysFill = false);
    ShowScript NextShow(AdFormat format, bool forCanShow);
    AdFormatSettings& FormatSettings(AdFormat format);
    void CountLoad(AdFormat f) { ++loads_[static_cast<int>(f)]; }
    void CountShow(AdFormat f) { ++shows_[static_cast<int>(f)]; }
    void OverlayOpened(const std::shared_ptr<FullScreenAd>& ad);
    void OverlayClosed();
    // Runs a game callback; while an ad is shown, a time scale the callback set is kept for
    // when the ad closes and the game stays paused meanwhile.
    void Deliver(const std::function<void()>& fn, const char* what);
    uint32_t NextRandom();

    void AfterUpdate() override;

private:
    struct Pending {
        double due;
        uint64_t order;
        std::function<void()> fn;
    };
    bool initialized_ = false;
    bool initStarted_ = false;
    std::vector<Pending> pending_;
    uint64_t nextOrder_ = 0;
    std::array<std::deque<LoadScript>, 4> loadScripts_;
    std::array<std::deque<ShowScript>, 4> showScripts_;
    std::array<int, 4> loads_{};
    std::array<int, 4> shows_{};
    std::weak_ptr<FullScreenAd> shown_;
    float heldTimeScale_ = 1;
    bool hasFocus_ = true;
    uint64_t rng_ = 0;
    uint64_t rngSeed_ = 0;
};

} // namespace engine
