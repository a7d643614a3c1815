/*
 * Runs the banner, interstitial and app-open ads and keeps the start gate, canStartGame. Start
 * initializes the ad SDK, and its completion requests the first ads. The gate opens when the
 * app-open ad closes or fails, or through OpenGate when the device is offline, ads are switched
 * off or Update's timeout runs out. Closing a full-screen ad loads its successor, and a return to
 * the foreground shows the app-open ad held at that time. The stored "rrr" flag stops loading and
 * showing for all three formats. SDK callbacks hold a Ref to the manager and test it before use,
 * because they can arrive after the manager is gone.
 */
#include "game/ads/AdsManager.h"

#include <fmt/format.h>

#include "engine/ads/AdSdk.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/FullScreenAd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/DateTime.h"
#include "engine/device/DeviceClock.h"
#include "engine/device/Network.h"
#include "engine/input/InputSystem.h"
#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "game/ads/RewardedAdController.h"

using engine::Log;

void AdsManager::Awake() {
    // The first manager to wake becomes the shared instance. A later one destroys its own object
    // and returns before it can replace that instance or mark itself to outlive the scene.
    if (instance && instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    // A test rig may nest it under its own root; only a root object can outlive its scene.
    if (!transform().parent()) engine::DontDestroyOnLoad(gameObject());
}

// The test switch is read from the shared instance, and from this object only while no instance is
// set. The result refers to one of the two arguments, so both must outlive its use.
const std::string& AdsManager::Id(const std::string& production, const std::string& test) const {
    const AdsManager* settings = instance ? instance.Get() : this;
    return settings->showTestAds ? test : production;
}

// Being offline is an expected condition, so it is logged as information; other load failures are
// logged as errors.
void AdsManager::LogLoadFailure(const std::string& line, const engine::AdError& error) {
    if (error.NoConnection()) Log::Info(line + error.message);
    else Log::Error(line + error.message);
}

void AdsManager::Start() {
    // A duplicate rejected by Awake must not initialize the SDK a second time.
    if (instance.Get() != this) return;
    // Taken before the network check and the SDK call, so the timeout in Update also covers the
    // time initialization takes.
    startRealtime_ = engine::Time::realtimeSinceStartup;
    if (!engine::Network::IsReachable()) {
        OpenGate("no network at start");
        return;
    }
    // Means that initialization was requested, not that it finished. It stays false after an
    // offline start, which lets ShowInterstitialAd treat a missing ad as normal.
    sdkStarted_ = true;
    engine::Ref<AdsManager> self(this);
    engine::AdSdk::Get().Initialize([self] {
        if (AdsManager* m = self.Get()) m->InitializationComplete();
    });
}

// The app-open load is requested even when ads are switched off, because that call is then what
// opens the gate.
void AdsManager::InitializationComplete() {
    if (bShowBannerAtStart) RequestBanner();
    LoadInterstitialAd();
    if (RewardedAdController* rac = RewardedAdController::_instance.Get()) {
        rac->LoadAd();
    } else {
        // The first scene may have no rewarded offers; the app-open ad and the gate must not
        // depend on one.
        Log::Info("No rewarded ad controller in this scene: its first load waits for one");
    }
    LoadAppOnenAd();
}

void AdsManager::Update() {
    if (canStartGame || instance.Get() != this) return;
    // An ad on screen holds the gate past the timeout. With a timeout of 10 seconds, an app-open
    // ad shown at second 8 and closed at second 15 opens the gate at 15, from its close handler.
    const bool adOnScreen = engine::AdSdk::Get().shownAd() != nullptr;
    if (!adOnScreen && engine::Time::realtimeSinceStartup - startRealtime_ >= gateTimeoutSeconds)
        OpenGate("the ads did not answer in time");
}

void AdsManager::OnDestroy() {
    if (appState_) {
        // At shutdown the engine may already be gone, and FindSystem looks the SDK up without
        // creating it.
        if (auto* sdk = engine::Engine::Current() ? engine::Engine::Current()->FindSystem<engine::AdSdk>() : nullptr)
            sdk->AppStateChanged.Remove(appState_);
    }
}

void AdsManager::OpenGate(const char* why) {
    // The gate only ever goes from closed to open here, so later calls change nothing and log
    // nothing.
    if (canStartGame) return;
    canStartGame = true;
    Log::Info(fmt::format("Ads: the game may start ({})", why));
}

void AdsManager::REDDOG() {
    engine::KeyValueStore& store = engine::KeyValueStore::Main();
    // The flag is saved before the banner goes, so the choice is already stored when the screen
    // changes. Full-screen ads already loaded stay in memory, but their show methods check the
    // flag first.
    store.SetInt("rrr", 1);
    store.Save();
    CloseBannerAd();
}

// A missing key reads as 0, so ads are on until the flag is stored.
bool AdsManager::GetRedDog() const { return engine::KeyValueStore::Main().GetInt("rrr", 0) == 1; }

// ---- banner ---------------------------------------------------------------------------------

void AdsManager::RequestBanner() {
    if (GetRedDog()) return;
    // The old view is destroyed explicitly before its pointer is replaced, so two banners are
    // never held at once.
    if (_bannerView) _bannerView->Destroy();
    const int width = static_cast<int>(engine::Engine::Get().System<engine::InputSystem>().screenSize().x);
    _bannerView = std::make_shared<engine::BannerView>(Id(BannerAdId, testBannerAdId),
                                                       engine::AdSize::AnchoredAdaptive(width), BannerAdPosition);
    // The handlers are attached before LoadAd so that no result can arrive unheard.
    _bannerView->OnBannerAdLoaded = [] { Log::Info("Banner Shown"); };
    _bannerView->OnBannerAdLoadFailed = [](const engine::AdError& e) {
        LogLoadFailure("Banner view failed to load an ad with error : ", e);
    };
    _bannerView->LoadAd(engine::AdRequest{});
}

void AdsManager::CloseBannerAd() {
    if (!_bannerView) return;
    Log::Info("Destroying banner view.");
    _bannerView->Destroy();
    _bannerView.reset();
}

// ---- interstitial ---------------------------------------------------------------------------

void AdsManager::DestroyInterAd() {
    if (!_interstitialAd) return;
    Log::Info("Destroying interstitial ad.");
    _interstitialAd->Destroy();
    _interstitialAd.reset();
}

void AdsManager::LoadInterstitialAd() {
    if (GetRedDog()) return;
    // An ad on screen is left alone, while a loaded but unshown one is thrown away for a new
    // request. Until that request answers there is no interstitial to show.
    if (_interstitialAd && _interstitialAd->showing()) return;  // its close reloads
    if (_interstitialAd) DestroyInterAd();
    Log::Info("Loading interstitial ad.");
    engine::Ref<AdsManager> self(this);
    engine::FullScreenAd::Load(
        engine::AdFormat::Interstitial, Id(InterstitialAdId, testInterstitialAdId), engine::AdRequest{},
        [self](std::shared_ptr<engine::FullScreenAd> ad, const engine::AdError* error) {
            AdsManager* m = self.Get();
            // Failures are logged whether or not the manager still exists; only a delivered ad
            // needs an owner.
            if (error) {
                LogLoadFailure("Interstitial ad failed to load an ad with error : ", *error);
                return;
            }
            if (!ad) {
                Log::Error("Unexpected error: Interstitial load event fired with null ad and null error.");
                return;
            }
            // With no manager left to hold the ad, it is destroyed here.
            if (!m) {
                ad->Destroy();
                return;
            }
            Log::Info("Interstitial ad loaded with response : " + ad->GetResponseInfo());
            m->_interstitialAd = ad;
            ad->OnAdPaid = [](const engine::AdValue& v) {
                Log::Info(fmt::format("Interstitial ad paid {} {}.", v.valueMicros, v.currencyCode));
            };
            ad->OnAdImpressionRecorded = [] { Log::Info("Interstitial ad recorded an impression."); };
            ad->OnAdClicked = [] { Log::Info("Interstitial ad was clicked."); };
            ad->OnAdFullScreenContentOpened = [] { Log::Info("Interstitial ad full screen content opened."); };
            // The handlers capture the manager's Ref and not the ad: an ad whose own handler held
            // a shared_ptr to it would never be freed.
            ad->OnAdFullScreenContentClosed = [self] {
                Log::Info("Interstitial ad full screen content closed.");
                if (AdsManager* mm = self.Get()) mm->LoadInterstitialAd();
            };
            ad->OnAdFullScreenContentFailed = [self](const engine::AdError& e) {
                Log::Error("Interstitial ad failed to open full screen content with error : " + e.message);
                AdsManager* mm = self.Get();
                if (!mm) return;
                const float now = static_cast<float>(engine::Time::time);
                // Limits reloads after failed shows. With delayInSeconds at 30 and the last such
                // reload at 100, a failure at 120 is ignored and one at 131 loads again.
                if (now - mm->lastCalledTime > mm->delayInSeconds) {
                    mm->LoadInterstitialAd();
                    mm->lastCalledTime = now;
                }
            };
        });
}

void AdsManager::ShowInterstitialAd() {
    // Counts every request, including those made with ads switched off or with no ad ready.
    ++interstitialRequests;
    if (GetRedDog()) return;
    if (_interstitialAd && _interstitialAd->CanShowAd()) {
        Log::Info("Showing interstitial ad.");
        _interstitialAd->Show();
    } else if (!sdkStarted_) {
        // Without a network at start nothing was ever going to load: not a fault.
        Log::Info("Interstitial ad is not ready yet (ads are off line).");
    } else {
        Log::Error("Interstitial ad is not ready yet.");
    }
}

void AdsManager::LogResponseInfo() {
    if (_interstitialAd) Log::Info("Interstitial ad response : " + _interstitialAd->GetResponseInfo());
}

// ---- app open -------------------------------------------------------------------------------

void AdsManager::DestroyAppOpenAd() {
    if (!_appOpenAd) return;
    Log::Info("Destroying app open ad.");
    _appOpenAd->Destroy();
    _appOpenAd.reset();
}

void AdsManager::LoadAppOnenAd() {
    // The switched-off check comes after the other two: an ad on screen keeps the gate until it
    // closes, and an unshown one is released before the gate opens.
    if (_appOpenAd && _appOpenAd->showing()) return;  // its close reloads
    if (_appOpenAd) DestroyAppOpenAd();
    if (GetRedDog()) {
        OpenGate("ads are switched off");
        return;
    }
    Log::Info("Loading app open ad.");
    engine::Ref<AdsManager> self(this);
    engine::FullScreenAd::Load(
        engine::AdFormat::AppOpen, Id(_AppOpenAdId, testAppOpenAdId), engine::AdRequest{},
        [self](std::shared_ptr<engine::FullScreenAd> ad, const engine::AdError* error) {
            AdsManager* m = self.Get();
            if (error) {
                // A failed load must not keep the player waiting, so the gate opens even though no
                // ad will be shown.
                if (m) m->canStartGame = true;
                LogLoadFailure("App open ad failed to load an ad with error : ", *error);
                return;
            }
            if (!ad) {
                if (m) m->canStartGame = true;
                Log::Error("Unexpected error: App open ad load event fired with  null ad and null error.");
                return;
            }
            if (!m) {
                ad->Destroy();
                return;
            }
            Log::Info("App open ad loaded with response : " + ad->GetResponseInfo());
            m->_appOpenAd = ad;
            // Expiry is kept on two clocks, the device's date and the time since startup;
            // ShowAppOpenAd requires both to be within the limit.
            m->_expireTime = engine::DeviceClock::NowTicks() +
                             static_cast<uint64_t>(m->TIMEOUTHours * double(engine::DateTime::TicksPerHour));
            m->appOpenLoadedRealtime_ = engine::Time::realtimeSinceStartup;
            ad->OnAdPaid = [](const engine::AdValue& v) {
                Log::Info(fmt::format("App open ad paid {} {}.", v.valueMicros, v.currencyCode));
            };
            ad->OnAdImpressionRecorded = [] { Log::Info("App open ad recorded an impression."); };
            ad->OnAdClicked = [] { Log::Info("App open ad was clicked."); };
            ad->OnAdFullScreenContentOpened = [] { Log::Info("App open ad full screen content opened."); };
            ad->OnAdFullScreenContentClosed = [self] {
                Log::Info("App open ad full screen content closed.");
                if (AdsManager* mm = self.Get()) {
                    // The gate must open before the reload. A load that finishes with the gate
                    // closed shows its ad at once, so each closed ad would bring up another; with
                    // it open, the new ad waits for the next return to the foreground.
                    mm->canStartGame = true;
                    mm->LoadAppOnenAd();
                }
            };
            ad->OnAdFullScreenContentFailed = [self](const engine::AdError& e) {
                Log::Error("App open ad failed to open full screen content with error : " + e.message);
                if (AdsManager* mm = self.Get()) mm->canStartGame = true;
            };
            // This callback runs again for each reload, so the flag keeps the subscription to a
            // single one. A second would start two delayed shows for each return.
            if (isFirstOpen) {
                isFirstOpen = false;
                m->appState_ = engine::AdSdk::Get().AppStateChanged.Add(m, [self](engine::AppState s) {
                    if (AdsManager* mm = self.Get()) mm->OnAppStateChanged(s);
                });
            }
            // The ad that loads at launch is the one the loading screen waits for: show it now.
            if (!m->canStartGame) m->ShowAppOpenAd();
        });
}

void AdsManager::OnAppStateChanged(engine::AppState state) {
    Log::Info(std::string("App State changed to : ") + engine::AppStateName(state));
    if (state != engine::AppState::Foreground) return;
    // Real time: the ad follows the return even when the game was left paused.
    StartRoutine([](engine::Ref<AdsManager> self, float delay) -> engine::Routine {
        // The Ref and the delay are passed as parameters because a coroutine copies those into its
        // own frame, while captures would die with the temporary lambda. The manager is looked up
        // again after the wait, as it may be destroyed meanwhile.
        co_await engine::WaitForSecondsRealtime(delay);
        if (AdsManager* m = self.Get()) m->ShowAppOpenAd();
    }(engine::Ref<AdsManager>(this), appOpenDelaySeconds));
}

void AdsManager::ShowAppOpenAd() {
    if (GetRedDog()) return;
    // Setting the device clock back would stretch the first limit but not the second. With
    // TIMEOUTHours at 4, an ad loaded 100 seconds after startup is stale from second 14,500,
    // whatever the date says.
    const bool fresh = engine::DeviceClock::NowTicks() < _expireTime &&
                       engine::Time::realtimeSinceStartup - appOpenLoadedRealtime_ < TIMEOUTHours * 3600.0;
    if (_appOpenAd && _appOpenAd->CanShowAd() && fresh) {
        Log::Info("Showing app open ad.");
        _appOpenAd->Show();
    } else {
        Log::Error("App open ad is not ready yet.");
    }
}
