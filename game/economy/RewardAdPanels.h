#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class RewardedAdController;
class TimerAnim;

// Every rewarded-ad offer of a scene: free coins, the doubled and tripled prize, the second
// chance after the player's dismissal, a free spin and a stadium unlock step. An offer binds its
// reward to the controller's OnReward (dropping any earlier offer's) and shows an ad; the reward
// runs only if the ad pays. Rewards that change the store save with the change.
//
// The match hooks in through three small seams: Reward2x and Reward3x (the match flow's prize
// multipliers; without them the prize in the match settings is multiplied in the coin store),
// StadiumUnlockStep (the stadium picker), and GetAChanceOnOut() for a dismissal of the player's
// batsman off a fair ball.
class RewardAdPanels : public engine::Component {
public:
    static inline engine::Ref<RewardAdPanels> Instance;

    engine::Ref<engine::GameObject> Reward, Skipped, Failed, ExtraChancePanel;
    engine::Ref<::TimerAnim> TimerAnim;
    engine::Ref<RewardedAdController> RAC;
    int RewardNum = -1;

    std::function<void()> Reward2x, Reward3x, StadiumUnlockStep;

    struct Settings {
        int freeCoins = 1000;          // coins for watching an ad
        float coinPanelSeconds = 2;    // real seconds the reward notice stays for free coins
        float prizePanelSeconds = 1;   // ... for a multiplied prize
        float failedPanelSeconds = 2;  // ... for "no ad available"
    };
    Settings settings;

    void Awake() override;

    // Offers (bound to controls).
    void _FreeCoinsAD();
    void _DoubleCoinsAD();
    void _TripleCoinsAD();
    void _ChanceonAD();
    void _SpinWheelsAd();
    void _StadiumnAD();

    // Rewards.
    void FreeCoinsAdd();
    void DoubleReward();
    void TrippleReward();
    void GiveChanceOnVideo();
    void FreeSpin();
    void _1FreeSpin() { FreeSpin(); }
    void StadiumUnlock();
    void SetRewardNum(int n) { RewardNum = n; }
    void CheckAndGiveReward();

    // The second chance.
    void GetAChanceOnOut();
    void NoThanks();
    bool chanceOffered() const { return chanceOpen_; }

    void NoAdAvailable();

private:
    void Offer(std::function<void()> reward, const char* what);
    void ShowFor(const engine::Ref<engine::GameObject>& panel, float seconds);
    bool chanceOpen_ = false;
};

// The decline control of the second-chance offer.
class NoThanks : public engine::Component {
public:
    void NoThanksFun();
};
