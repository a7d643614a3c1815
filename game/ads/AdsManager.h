#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ads/AdTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class BannerView;
class FullScreenAd;
} // namespace engine

// The banner, the interstitial and the app-open ad, and the loading gate in front of the first
// scene change. One per run: the first survives scene loads, later copies destroy themselves.
//
// The gate (canStartGame) always opens: when there is no network at start, when the SDK's
// initialisation does not answer within gateTimeoutSeconds, when the app-open ad finds no fill
// or fails, and when the app-open ad that loads at launch has been shown and closed (it is shown
// at once, since nothing else would show it before the player first leaves the app).
class AdsManager : public engine::Component {
public:
    static inline engine::Ref<AdsManager> instance;
    static inline bool isFirstOpen = true;

    // Ad-unit identifiers (settings, not secrets).
    std::string BannerAdId = "sim-test-banner";
    std::string InterstitialAdId = "sim-test-interstitial";
    std::string _AppOpenAdId = "sim-test-app-open";
    bool showTestAds = true;
    engine::AdPosition BannerAdPosition = engine::AdPosition::Bottom;
    bool bShowBannerAtStart = false;
    // Read by the loading screen before it activates the next scene.
    bool canStartGame = false;

    // Logs an ad that failed to load: an error line, or an information line when the device is
    // offline (no ad can load then; the player's own setup is no fault of the game's).
    static void LogLoadFailure(const std::string& line, const engine::AdError& error);

    // Real seconds after start at which a gate still shut opens anyway (a stuck SDK).
    float gateTimeoutSeconds = 6.0f;
    // Minimum game seconds between reloads after an interstitial failed to show.
    float delayInSeconds = 3.0f;
    float lastCalledTime = 0;
    // Lifetime of a loaded app-open ad.
    double TIMEOUTHours = 4.0;
    // Real seconds between the return to the foreground and the app-open ad.
    float appOpenDelaySeconds = 1.0f;

    // Interstitials the game asked for (shown or not).
    int interstitialRequests = 0;

    std::shared_ptr<engine::BannerView> _bannerView;
    std::shared_ptr<engine::FullScreenAd> _interstitialAd;
    std::shared_ptr<engine::FullScreenAd> _appOpenAd;
    uint64_t _expireTime = 0;  // device-clock ticks

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The ads switch, stored as "rrr". Nothing in the game binds it to a control: it is there
    // for an ad-removal entitlement the game does not sell yet, so no player can reach it.
    void REDDOG();
    bool GetRedDog() const;

    void RequestBanner();
    void CloseBannerAd();
    void LoadInterstitialAd();
    void ShowInterstitialAd();
    void DestroyInterAd();
    void LogResponseInfo();
    void LoadAppOnenAd();
    void ShowAppOpenAd();
    void DestroyAppOpenAd();
    void OnAppStateChanged(engine::AppState state);

    bool sdkStarted() const { return sdkStarted_; }

private:
    void OpenGate(const char* why);
    void InitializationComplete();
    const std::string& Id(const std::string& production, const std::string& test) const;

    std::string testBannerAdId = "sim-test-banner";
    std::string testInterstitialAdId = "sim-test-interstitial";
    std::string testAppOpenAdId = "sim-test-app-open";
    bool sdkStarted_ = false;
    bool showAtLaunch_ = false;
    double startRealtime_ = 0;
    double appOpenLoadedRealtime_ = 0;
    engine::EventToken appState_;
};
