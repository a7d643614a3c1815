/*
 * Turns a scene name into a function that builds that scene. A builder calls Fresh first, writes
 * the progress it wants to show into the store that Fresh installed, and only then builds the
 * panels, so components find that progress when they wake. Scenes that need the player to do
 * something hand a step to Drive, which runs it once after a short delay. Those steps hold an
 * engine::Ref and test it, because the target could be destroyed during the wait.
 */
#include "game/economy/EconomyShowcase.h"

#include "engine/ads/AdSdk.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/device/DateTime.h"
#include "engine/device/DeviceClock.h"
#include "engine/device/Network.h"
#include "engine/render/Camera.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RateUs.h"
#include "game/ads/RewardedAdController.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/DailyRewardManager.h"
#include "game/economy/EconomyPanels.h"
#include "game/economy/RewardAdPanels.h"
#include "game/economy/ShopManager.h"
#include "game/economy/SpinManager.h"
#include "game/economy/SpinWheel.h"

namespace {

// Runs one scripted step of a showcase after a delay of real time.
class ShowcaseDriver : public engine::Component {
public:
    std::function<void()> action;
    double delay = 0;
    // Counts in unscaled time, so a step still fires when timeScale is 0. The action is moved out
    // and cleared before it is called: it runs once, and an action that sets a new one on this
    // driver does not have it wiped afterwards.
    void Update() override {
        if (!action) return;
        delay -= engine::Time::unscaledDeltaTime;
        if (delay > 0) return;
        auto a = std::move(action);
        action = nullptr;
        a();
    }
};

// The component exists before its fields are filled, and the empty-action test in Update covers
// that gap. Each call makes its own driver object, so several steps can wait side by side.
void Drive(double delay, std::function<void()> action) {
    auto* d = engine::GameObject::Create("ShowcaseDriver")->AddComponent<ShowcaseDriver>();
    d->delay = delay;
    d->action = std::move(action);
}

// Call this before any other step of a scene. The store is replaced first, so the reference
// returned is to the new one, and the clock is fixed before Daily and DailyCountdown work out
// times from Now().
engine::KeyValueStore& Fresh() {
    engine::KeyValueStore::SetMain(engine::KeyValueStore::InMemory());
    engine::DeviceClock::SetFixed(engine::DateTime{2026, 12, 24, 18, 30, 0});
    engine::Random::Seed(11);
    engine::Log::SetConsoleEnabled(false);
    auto* cam = engine::GameObject::Create("MainCamera")->AddComponent<engine::Camera>();
    cam->gameObject()->tag = "MainCamera";
    cam->backgroundColor = {0.1f, 0.16f, 0.12f, 1};
    return engine::KeyValueStore::Main();
}

// Each call builds another canvas, so a scene that puts several panels on one canvas must keep the
// result, as Rewarded does.
engine::Transform& Ui() { return EconomyPanels::BuildCanvas("EconomyUi")->transform(); }

void Shop() {
    engine::KeyValueStore& store = Fresh();
    store.SetInt("firstTimeUpdate", 1);
    store.SetInt("Coins", 1250);
    store.SetInt("bat1", 1);
    store.SetInt("bat2", 1);
    store.SetInt("Selectedbat", 2);
    EconomyPanels::BuildCoinStore();
    EconomyPanels::BuildShop(Ui());
}

// The caller chooses how long a turn takes: 1.5 s for "spin" and 0.08 s for "spinprize", which is
// otherwise the same scene. The value is set right after the build, ahead of the spin that starts
// at 0.2 s.
EconomyPanels::Spin SpinScene(float secondsPerTurn) {
    engine::KeyValueStore& store = Fresh();
    store.SetInt("firstTimeUpdate", 1);
    store.SetInt("Coins", 800);
    EconomyPanels::BuildCoinStore();
    EconomyPanels::Spin s = EconomyPanels::BuildSpinWheel(Ui());
    s.wheel->settings.secondsPerTurn = secondsPerTurn;
    engine::Ref<SpinManager> m(s.manager);
    Drive(0.2, [m] {
        if (SpinManager* x = m.Get()) x->UseFreeSpin();
    });
    return s;
}

void Daily() {
    engine::KeyValueStore& store = Fresh();
    store.SetInt("firstTimeUpdate", 1);
    store.SetInt("Coins", 640);
    store.SetInt("lastReward", 1);
    // Thirty hours before the fixed 18:30 is 12:30 on the previous day, so more than a full day
    // has passed since the last reward.
    store.SetString("lastRewardTime", engine::DeviceClock::Now().AddHours(-30).Format());
    EconomyPanels::BuildCoinStore();
    EconomyPanels::BuildDailyRewards(Ui());
}

void DailyCountdown() {
    engine::KeyValueStore& store = Fresh();
    store.SetInt("firstTimeUpdate", 1);
    store.SetInt("Coins", 840);
    store.SetInt("lastReward", 2);
    // 5.25 hours before 18:30 is 13:15 on the same day, so less than a day has passed, unlike in
    // Daily.
    store.SetString("lastRewardTime", engine::DeviceClock::Now().AddHours(-5.25).Format());
    EconomyPanels::BuildCoinStore();
    EconomyPanels::BuildDailyRewards(Ui());
}

AdsManager* Ads() {
    engine::Network::SetReachable(true);
    auto* ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    ads->canStartGame = true;  // authored open: no launch ad over these pictures
    return ads;
}

void Interstitial() {
    Fresh();
    // Something to pause underneath: the daily panel.
    EconomyPanels::BuildCoinStore();
    EconomyPanels::BuildDailyRewards(Ui());
    engine::Ref<AdsManager> ads(Ads());
    Drive(1.5, [ads] {
        if (AdsManager* a = ads.Get()) a->ShowInterstitialAd();
    });
}

// The controller is created before the reward panels because their builder takes it as an
// argument. The step at 1.5 s goes through the same offer method as the player's control.
void Rewarded() {
    Fresh();
    EconomyPanels::BuildCoinStore();
    Ads();
    auto* rac = engine::GameObject::Create("RewardedAdController")->AddComponent<RewardedAdController>();
    engine::Transform& ui = Ui();
    EconomyPanels::BuildSpinWheel(ui);
    RewardAdPanels* panels = EconomyPanels::BuildRewardPanels(ui, rac);
    engine::Ref<RewardAdPanels> p(panels);
    Drive(1.5, [p] {
        if (RewardAdPanels* x = p.Get()) x->_SpinWheelsAd();
    });
}

// Opens the second-chance offer directly, without requesting an ad, so this scene needs no
// AdsManager.
void Chance() {
    Fresh();
    EconomyPanels::BuildCoinStore();
    auto* rac = engine::GameObject::Create("RewardedAdController")->AddComponent<RewardedAdController>();
    RewardAdPanels* panels = EconomyPanels::BuildRewardPanels(Ui(), rac);
    engine::Ref<RewardAdPanels> p(panels);
    Drive(0.1, [p] {
        if (RewardAdPanels* x = p.Get()) x->GetAChanceOnOut();
    });
}

void Rate() {
    Fresh();
    RateUs* rate = EconomyPanels::BuildRateUs(Ui());
    engine::Ref<RateUs> r(rate);
    Drive(0.3, [r] {
        if (RateUs* x = r.Get()) x->StarRating(4);
    });
}

} // namespace

std::vector<std::string> EconomyShowcase::Names() {
    return {"shop", "spin", "spinprize", "daily", "dailycountdown", "interstitial", "rewarded", "chance", "rate"};
}

// Keep the names here in step with Names(). The spin scenes are wrapped in lambdas because
// SpinScene takes an argument and returns a value. A caller must test the result before calling
// it, since calling an empty std::function throws.
std::function<void()> EconomyShowcase::For(const std::string& name) {
    if (name == "shop") return Shop;
    if (name == "spin") return [] { SpinScene(1.5f); };
    if (name == "spinprize") return [] { SpinScene(0.08f); };
    if (name == "daily") return Daily;
    if (name == "dailycountdown") return DailyCountdown;
    if (name == "interstitial") return Interstitial;
    if (name == "rewarded") return Rewarded;
    if (name == "chance") return Chance;
    if (name == "rate") return Rate;
    return {};
}
