/*
 * Fills the shared ModeHooks with lambdas that reach the coin store, the ad layer, the daily
 * rewards and the rewarded offers. Each lambda looks its singleton up when it is called, not when
 * it is installed, so Install does not need them to exist yet. Where a singleton is missing, a
 * hook does nothing or returns a fallback.
 */
#include "game/menus/MenuSceneServices.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RewardedAdController.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/DailyRewardManager.h"
#include "game/economy/RewardAdPanels.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/ModeHooks.h"

using namespace engine;

void MenuSceneServices::Ensure() {
    // Each service is checked on its own, so a scene that lacks just one of the three gets just
    // that one.
    if (!CurrencyManager::instance) GameObject::Create("CurrencyManager")->AddComponent<CurrencyManager>();
    if (!AdsManager::instance) GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    if (!RewardedAdController::_instance)
        GameObject::Create("RewardedAdController")->AddComponent<RewardedAdController>();
}

void MenuSceneServices::Install() {
    ModeHooks& h = ModeHooks::Current();
    h.ensureServices = [] { Ensure(); };
    h.showInterstitial = [] {
        if (AdsManager* a = AdsManager::instance.Get()) a->ShowInterstitialAd();
    };
    h.requestBanner = [] {
        if (AdsManager* a = AdsManager::instance.Get()) a->RequestBanner();
    };
    h.closeBanner = [] {
        if (AdsManager* a = AdsManager::instance.Get()) a->CloseBannerAd();
    };
    // The stake goes through the coin store, which refuses a stake the balance does not cover;
    // the menu then starts nothing. The menu saves the store right after, with the stake in it.
    h.subtractCoins = [](int coins) {
        CurrencyManager* c = CurrencyManager::instance.Get();
        if (!c) {
            Log::Error("No coin store: the staked match cannot start");
            return false;
        }
        return c->SubtractCoins(coins);
    };
    // Without an ad layer nothing holds a load back.
    h.canStartGame = [] {
        AdsManager* a = AdsManager::instance.Get();
        return !a || a->canStartGame;
    };
    // Each step passes null on, so with no menu, no panel or no reward component the answer is
    // false.
    h.isRewardAvailable = [] {
        MainMenuManager* m = MainMenuManager::instance.Get();
        GameObject* panel = m ? m->_dailyRewards.Get() : nullptr;
        auto* daily = panel ? panel->GetComponentInChildren<DailyRewardManager>(true) : nullptr;
        return daily && daily->isRewardAvailable();
    };
    h.showRewardedForStadium = [](std::function<void()> paidOut) {
        RewardAdPanels* offers = RewardAdPanels::Instance.Get();
        if (!offers) {
            Log::Error("No rewarded offers in this scene: the stadium cannot be unlocked now");
            return;
        }
        // The callback is stored before the call that starts the offer, so it is in place by the
        // time a reward can arrive. It replaces the step left by an earlier request.
        offers->StadiumUnlockStep = std::move(paidOut);
        offers->_StadiumnAD();
    };
}
