/*
 * Keeps a rewarded ad loaded, shows it on request and loads the next one after it closes or fails
 * to open. Results arrive in callbacks that may outlive the component, so they capture a Ref and
 * look it up again before each use. userEarned ties the steps together: ShowAd clears it, the
 * reward callback sets it, and CHECKSKIPPED reads it some time after the close. A failed load is
 * logged without a retry; a later ShowAd that finds nothing to show starts another load.
 */
#include "game/ads/RewardedAdController.h"

#include <fmt/format.h>

#include "engine/ads/AdSdk.h"
#include "engine/ads/FullScreenAd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ads/AdsManager.h"
#include "game/ads/HouseAdData.h"

using engine::Log;

void RewardedAdController::Awake() {
    // A later controller leaves _instance as it is but still loads and shows an ad of its own.
    if (!_instance) _instance = this;
    // With no network the rewarded slot fills from our own games, carried with the app, so every
    // offer (a stadium, a free spin, the second chance, the prize) works on any device.
    engine::AdSdk& sdk = engine::AdSdk::Get();
    sdk.settings.rewarded.houseFillOffline = true;
    // The settings belong to the shared SDK object, so this test keeps a second controller from
    // adding the same games again.
    if (sdk.settings.houseCreatives.empty())
        for (const CVS_AdData& game : HouseAdCatalogue::Promotions())
            sdk.settings.houseCreatives.push_back(game.gameName + ": another game from us, free to play");
}

void RewardedAdController::Start() {
    if (!shouldWaitBeforeLoading) LoadAd();
}

void RewardedAdController::OnDestroy() { DestroyAd(); }

// A shown ad stays in _rewardedAd until the next load replaces it, so a non-null pointer alone
// does not mean that one is waiting.
bool RewardedAdController::ready() const { return _rewardedAd && !_rewardedAd->destroyed() && !_rewardedAd->showing(); }

// Does nothing when no ad is held, so LoadAd and OnDestroy can call it in any state.
void RewardedAdController::DestroyAd() {
    if (!_rewardedAd) return;
    Log::Info("Destroying rewarded ad.");
    _rewardedAd->Destroy();
    _rewardedAd.reset();
}

void RewardedAdController::LoadAd() {
    if (_rewardedAd && _rewardedAd->showing()) {
        // Dropping the ad on screen would take the player's reward with it; its close reloads.
        Log::Info("A rewarded ad is on screen; the next load follows its close");
        return;
    }
    if (_rewardedAd) DestroyAd();
    Log::Info("Loading rewarded ad.");
    // With no AdsManager in the scene the test identifier is used.
    const bool test = AdsManager::instance ? AdsManager::instance->showTestAds : true;
    engine::Ref<RewardedAdController> self(this);
    engine::FullScreenAd::Load(
        engine::AdFormat::Rewarded, test ? testRewardedId : _RewardedAdId, engine::AdRequest{},
        [self](std::shared_ptr<engine::FullScreenAd> ad, const engine::AdError* error) {
            if (error) {
                AdsManager::LogLoadFailure("Rewarded ad failed to load an ad with error : ", *error);
                return;
            }
            if (!ad) {
                Log::Error("Unexpected error: Rewarded load event fired with null ad and null error.");
                return;
            }
            RewardedAdController* c = self.Get();
            if (!c) {
                // The controller went away while the load was running. Nothing else would take
                // charge of this ad, so it is destroyed here.
                ad->Destroy();
                return;
            }
            Log::Info("Rewarded ad loaded with response : " + ad->GetResponseInfo());
            c->_rewardedAd = ad;
            ad->OnAdPaid = [](const engine::AdValue& v) {
                Log::Info(fmt::format("Rewarded ad paid {} {}.", v.valueMicros, v.currencyCode));
            };
            ad->OnAdImpressionRecorded = [] { Log::Info("Rewarded ad recorded an impression."); };
            ad->OnAdClicked = [] { Log::Info("Rewarded ad was clicked."); };
            ad->OnAdFullScreenContentOpened = [] { Log::Info("Rewarded ad full screen content opened."); };
            ad->OnAdFullScreenContentClosed = [self] {
                Log::Info("Rewarded ad full screen content closed.");
                RewardedAdController* cc = self.Get();
                if (!cc) return;
                // Real time: the check must come while an offer holds the game frozen.
                cc->StartRoutine([](engine::Ref<RewardedAdController> s, float delay) -> engine::Routine {
                    // The wait leaves room for a reward that arrives after the close. With the
                    // default of 1 second, a reward 0.4 seconds late still sets userEarned in time
                    // and no skipped notice appears.
                    co_await engine::WaitForSecondsRealtime(delay);
                    if (RewardedAdController* r = s.Get()) r->CHECKSKIPPED();
                }(self, cc->skipCheckSeconds));
                cc->LoadAd();
            };
            ad->OnAdFullScreenContentFailed = [self](const engine::AdError& e) {
                Log::Error("Rewarded ad failed to open full screen content with error : " + e.message);
                RewardedAdController* cc = self.Get();
                if (!cc) return;
                cc->LoadAd();
                cc->OnAdFailed.Invoke();
            };
        });
}

void RewardedAdController::ShowAd() {
    // Cleared before anything else, so a reward from an earlier showing cannot hide a skip of this
    // one.
    userEarned = false;
    if (_rewardedAd && _rewardedAd->CanShowAd()) {
        Log::Info("Showing rewarded ad.");
        engine::Ref<RewardedAdController> self(this);
        _rewardedAd->Show([self](const engine::AdReward& reward) {
            RewardedAdController* c = self.Get();
            if (!c) return;
            c->OnReward.Invoke();
            c->userEarned = true;
            Log::Info(fmt::format("Rewarded ad granted a reward: {} {}", reward.amount, reward.type));
        });
        return;
    }
    // The player gets the notice now, and the load started next can only serve a later request.
    ShowNotice(AdNotAvailablePanel.Get());
    LoadAd();
    Log::Error("Rewarded ad is not ready yet.");
}

void RewardedAdController::CHECKSKIPPED() {
    if (!userEarned) ShowNotice(AdSkippedPanel.Get());
}

void RewardedAdController::ShowNotice(engine::GameObject* panel) {
    if (!panel) return;
    panel->SetActive(true);
    if (noticeSeconds <= 0) return;
    // The panel and the delay are passed as parameters because a coroutine copies those into its
    // own frame. Captures would live in the temporary lambda, which is gone by the time the wait
    // ends.
    StartRoutine([](engine::Ref<engine::GameObject> p, float seconds) -> engine::Routine {
        co_await engine::WaitForSecondsRealtime(seconds);
        if (engine::GameObject* o = p.Get()) o->SetActive(false);
    }(engine::Ref<engine::GameObject>(panel), noticeSeconds));
}

void RewardedAdController::LogResponseInfo() {
    if (_rewardedAd) Log::Info("Rewarded ad response : " + _rewardedAd->GetResponseInfo());
}
