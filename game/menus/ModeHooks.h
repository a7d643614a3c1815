#pragma once
#include <functional>

// What the menus need from the coin store and the advertising layer, as plain hooks. The game
// wires them to its coin store and ads front when it starts; left empty, no interstitial shows,
// no stake is taken and the loading gate is open, so the menus work on their own (tests, tools).
struct ModeHooks {
    std::function<void()> showInterstitial;
    std::function<void()> requestBanner;
    std::function<void()> closeBanner;
    // Takes a stake; false when the coin store refused it (the store logs why).
    std::function<bool(int coins)> subtractCoins;
    // The gate the loading screen waits for before it lets a new scene in.
    std::function<bool()> canStartGame;
    // Whether the daily-reward panel has a reward to hand out (it then stays up at menu start).
    std::function<bool()> isRewardAvailable;
    // Shows a rewarded ad for a stadium; the hook calls `paidOut` once the reward is earned.
    std::function<void(std::function<void()> paidOut)> showRewardedForStadium;
    // Creates the run's coin store and ad layer where they are missing; every game scene asks
    // for it as it is built, so whichever scene comes first brings them.
    std::function<void()> ensureServices;

    static ModeHooks& Current();

    void ShowInterstitial() const {
        if (showInterstitial) showInterstitial();
    }
    bool CanStartGame() const { return canStartGame ? canStartGame() : true; }
    void EnsureServices() const {
        if (ensureServices) ensureServices();
    }
};
