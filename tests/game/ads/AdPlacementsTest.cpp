// The ad placements on the scripted SDK: the loading gate always opens, the ads switch, the
// interstitial's reloads, the app-open ad on return to the foreground, the rewarded controller.
#include "../economy/EconomyFixture.h"

#include <functional>

#include "engine/ads/AdOverlay.h"
#include "engine/ads/BannerView.h"
#include "game/ads/RewardedAdController.h"

namespace {

using engine::AdFormat;
using engine::LoadScript;
using engine::ShowScript;

// Shared set-up for the placement tests. Start works on whichever engine is current, so tests that
// build an engine of their own for each case can use it too.
class Placements : public EconomyTest {
protected:
    // The first scene's ad objects, authored the way the splash authors them.
    AdsManager* Start(bool network, bool withRewarded = true, bool gateOpen = false) {
        // Set before the objects exist, so they meet this network state from their first moment.
        engine::Network::SetReachable(network);
        // The objects are made and their fields set between Begin and EndConstruction, so
        // canStartGame is in place like a value authored in the scene.
        engine::Engine::Get().BeginConstruction();
        AdsManager* ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        ads->canStartGame = gateOpen;
        if (withRewarded) rac = engine::GameObject::Create("RewardedAdController")->AddComponent<RewardedAdController>();
        engine::Engine::Get().EndConstruction();
        return ads;
    }
    // Looked up by name at each call, because the overlay comes and goes with the ad. Null means
    // that no ad is on screen.
    engine::AdOverlay* Overlay() {
        engine::GameObject* g = engine::GameObject::Find("AdOverlay");
        return g ? g->GetComponent<engine::AdOverlay>() : nullptr;
    }
    void CloseAd() {
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(Overlay());
        Tap(Overlay()->closeButton);
    }
    RewardedAdController* rac = nullptr;
};

struct GateCase {
    const char* name;
    bool network;
    bool initCompletes;
    bool withRewarded;
    // Answers are queued in order before the start. An empty list leaves the app-open loads to the
    // SDK's unscripted behaviour.
    std::vector<LoadScript> appOpen;  // scripted answers to the app-open loads
    bool closeTheAd;                  // a launch ad is shown: the player closes it
    double openBy;                    // seconds of real time by which the gate is open
    double shutAt;                    // ... and it was still shut at this time (-1: not checked)
};

TEST_F(Placements, TheLoadingGateAlwaysOpens) {
    const GateCase cases[] = {
        {"no network at start", false, true, true, {}, false, 0.02, -1},
        {"initialisation never answers", true, false, true, {}, false, 6.1, 5.9},
        {"app-open ad finds no fill", true, true, true, {{LoadScript::Kind::Error, "No fill."}}, false, 1.0, -1},
        {"app-open load answers with neither", true, true, true, {{LoadScript::Kind::Neither}}, false, 1.0, -1},
        {"app-open ad loads: shown at launch, closed", true, true, true, {{LoadScript::Kind::Fill}}, true, 3.0, 2.0},
        {"no rewarded controller in the first scene", true, true, false, {{LoadScript::Kind::Fill}}, true, 3.0, -1},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine e;
        engine::HeadlessRunner r(e);
        // A static, so it outlives each case's engine and has to be set back for every launch to
        // count as the first.
        AdsManager::isFirstOpen = true;
        e.System<engine::InputSystem>().SetScreenSize(1920, 1080);
        engine::AdSdk& s = e.System<engine::AdSdk>();
        s.settings.initCompletes = c.initCompletes;
        // Scripted before Start, so that the answers are waiting when the first load is asked for.
        for (const auto& l : c.appOpen) s.ScriptLoad(AdFormat::AppOpen, l);
        // The last case's controller went away with its engine, and Start leaves the pointer alone
        // when no controller is wanted.
        rac = nullptr;
        AdsManager* ads = Start(c.network, c.withRewarded);
        if (c.shutAt >= 0) {
            r.RunFor(c.shutAt);
            EXPECT_FALSE(ads->canStartGame);
        }
        if (c.closeTheAd) {
            ASSERT_TRUE(r.RunUntil([&] { return Overlay() != nullptr; }, 2.0)) << "the launch ad is shown";
            r.RunFor(1.0);
            EXPECT_FALSE(ads->canStartGame) << "the gate waits for the ad on screen";
            // The press goes through this case's own input system and runner, with a frame between
            // down and up so that each is seen separately.
            const engine::Vec2 p = Overlay()->closeButton->gameObject()->GetComponent<engine::RectTransform>()->ScreenRect().center();
            e.System<engine::InputSystem>().InjectPointerDown(p.x, p.y);
            r.Step();
            e.System<engine::InputSystem>().InjectPointerUp(p.x, p.y);
            r.Step(3);
        }
        EXPECT_TRUE(r.RunUntil([&] { return ads->canStartGame; }, c.openBy)) << "open by " << c.openBy << " s";
    }
}

// Offline no ad can load, which is the player's setup and not a fault: every placement's failed
// load is an information line. A load the network itself fails is still an error.
TEST_F(Placements, AdsThatCannotLoadOfflineAreInformationNotErrors) {
    const struct {
        const char* name;
        bool network;
        bool errors;
    } cases[] = {{"offline", false, false}, {"online, the network finds no fill", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine e;
        engine::HeadlessRunner r(e);
        // A capture of its own for each case, so that errors from one cannot count in the other.
        engine::LogCapture lines;
        e.System<engine::InputSystem>().SetScreenSize(1920, 1080);
        engine::AdSdk& s = e.System<engine::AdSdk>();
        // Online the network finds no fill; offline no network ad can load at all (the rewarded
        // ads then fill from our own games, so only the banner fails).
        if (c.network)
            for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
                for (int i = 0; i < 4; ++i) s.ScriptLoad(f, {LoadScript::Kind::Error, "No fill."});
        AdsManager* ads = Start(c.network, true, true);
        r.Step();
        ads->RequestBanner();
        r.RunFor(3);
        const std::string why = c.network ? "No fill." : "Network error: no connection.";
        // (Offline the interstitial is never asked for.)
        const std::vector<const char*> failing =
            c.network ? std::vector<const char*>{"Banner view", "Rewarded ad"} : std::vector<const char*>{"Banner view"};
        for (const char* what : failing)
            EXPECT_TRUE(lines.Contains(std::string(what) + " failed to load an ad with error : " + why)) << what;
        // Checked both ways: offline must log no error at all, and online at least one.
        EXPECT_EQ(!lines.Errors().empty(), c.errors);
    }
}

TEST_F(Placements, WithAdsSwitchedOffNothingButRewardedIsEverAskedFor) {
    // Saved before Start, so the manager begins its run with ads already off.
    store().SetInt("rrr", 1);
    AdsManager* ads = Start(true);
    ads->bShowBannerAtStart = true;
    Run(2);
    EXPECT_TRUE(ads->canStartGame);
    ads->RequestBanner();
    ads->ShowInterstitialAd();
    ads->ShowAppOpenAd();
    // Losing and then regaining focus plays a trip out of the app and back, the other way an
    // app-open ad could be asked for.
    engine::AdSdk::WindowFocusChanged(false);
    engine::AdSdk::WindowFocusChanged(true);
    Run(2);
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::AppOpen}) {
        // Counting loads as well as showings proves that the ads are not even fetched, rather than
        // fetched and held back.
        EXPECT_EQ(sdk().loadRequests(f), 0) << engine::AdFormatName(f);
        EXPECT_EQ(sdk().showings(f), 0) << engine::AdFormatName(f);
    }
    // At least one, not exactly one: the controller may load more than once while the SDK starts.
    EXPECT_GE(sdk().loadRequests(AdFormat::Rewarded), 1);
    sdk().ScriptShow(AdFormat::Rewarded, ShowScript::WatchToEnd);
    int rewards = 0;
    rac->OnReward.AddListener([&] { ++rewards; });
    rac->ShowAd();
    Run(6);
    EXPECT_EQ(rewards, 1);
}

TEST_F(Placements, TheSwitchItselfSavesAndTakesTheBannerDown) {
    AdsManager* ads = Start(true, true, true);
    ads->bShowBannerAtStart = true;
    Run(2);
    ASSERT_TRUE(ads->_bannerView);
    EXPECT_TRUE(engine::GameObject::Find("BannerAd"));
    ads->REDDOG();
    EXPECT_TRUE(ads->GetRedDog());
    // Nothing is pending straight after the call, so the switch is already saved without waiting
    // for a later save.
    EXPECT_FALSE(store().HasPendingChanges());
    // The banner's object is looked for only after a frame has passed, which gives its removal
    // time to take effect.
    runner.Step();
    EXPECT_FALSE(engine::GameObject::Find("BannerAd"));
}

// Ads bought off in the middle of a run: the interstitial and the app-open ad already loaded
// are never shown after that, whichever way the game asks for them.
TEST_F(Placements, AdsBoughtOffMidRunKeepTheLoadedFullScreenAdsOffTheScreen) {
    struct Case {
        const char* name;
        AdFormat format;
        std::function<void(AdsManager&)> ask;
    };
    const Case cases[] = {
        {"the interstitial at a change of over", AdFormat::Interstitial, [](AdsManager& a) { a.ShowInterstitialAd(); }},
        {"the app-open ad asked for directly", AdFormat::AppOpen, [](AdsManager& a) { a.ShowAppOpenAd(); }},
        {"the app-open ad on a return to the app", AdFormat::AppOpen,
         [](AdsManager&) {
             engine::AdSdk::WindowFocusChanged(false);
             engine::AdSdk::WindowFocusChanged(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine e;
        engine::HeadlessRunner r(e);
        AdsManager::isFirstOpen = true;
        // The case before saved its purchase. If that carried over, ads would be off from the
        // start, nothing would load, and the check for loaded ads below would fail.
        store().DeleteAll();
        e.System<engine::InputSystem>().SetScreenSize(1920, 1080);
        AdsManager* ads = Start(true, true, true);
        r.RunFor(2);
        // Without both ads in hand the zero showings below would prove nothing.
        ASSERT_TRUE(ads->_interstitialAd && ads->_appOpenAd) << "both were loaded before the purchase";
        ads->REDDOG();
        c.ask(*ads);
        r.RunFor(2);
        EXPECT_EQ(e.System<engine::AdSdk>().showings(c.format), 0);
        EXPECT_FALSE(Overlay());
        EXPECT_EQ(engine::Time::timeScale, 1) << "the game was paused for an ad";
    }
}

TEST_F(Placements, AnInterstitialThatFailsTwiceWithinThreeSecondsReloadsOnce) {
    AdsManager* ads = Start(true, true, true);
    Run(5);  // game time past the spacing of the first reload
    ASSERT_TRUE(ads->_interstitialAd);
    // The baseline for the whole test: the first failure must add one load, and the second, about
    // a second later, must add none.
    const int loads = sdk().loadRequests(AdFormat::Interstitial);
    sdk().ScriptShow(AdFormat::Interstitial, ShowScript::FailToOpen);
    ads->ShowInterstitialAd();
    Run(1);
    EXPECT_EQ(sdk().loadRequests(AdFormat::Interstitial), loads + 1);
    sdk().ScriptShow(AdFormat::Interstitial, ShowScript::FailToOpen);
    ads->ShowInterstitialAd();
    Run(1);
    EXPECT_EQ(sdk().loadRequests(AdFormat::Interstitial), loads + 1) << "within 3 s of the last reload";
    // Either outcome will do for the second ask: no ad was ready, or the failed showing was logged
    // as an error.
    EXPECT_TRUE(log.Contains("Interstitial ad is not ready yet.") ||
                !log.Errors().empty());
}

TEST_F(Placements, AnInterstitialIsShownPausesThePlayAndReloadsWhenClosed) {
    AdsManager* ads = Start(true, true, true);
    Run(2);
    const int loads = sdk().loadRequests(AdFormat::Interstitial);
    ads->ShowInterstitialAd();
    EXPECT_EQ(ads->interstitialRequests, 1);
    // No frame has run since the call, so the ad must open and stop the play within
    // ShowInterstitialAd itself.
    ASSERT_TRUE(Overlay());
    EXPECT_EQ(engine::Time::timeScale, 0);
    CloseAd();
    EXPECT_EQ(engine::Time::timeScale, 1);
    Run(1);
    EXPECT_EQ(sdk().loadRequests(AdFormat::Interstitial), loads + 1);
    EXPECT_TRUE(log.Contains("Interstitial ad full screen content closed."));
    EXPECT_EQ(sdk().showings(AdFormat::AppOpen), 0) << "closing our own ad is no return to the app";
    log.Clear();
    // Drops the ad that was just reloaded, so the next ask finds none. The log was cleared first,
    // so the line checked can only come from that ask.
    ads->_interstitialAd.reset();
    ads->ShowInterstitialAd();
    EXPECT_TRUE(log.Contains("Interstitial ad is not ready yet."));
}

TEST_F(Placements, TheAppOpenAdFollowsAReturnToTheForegroundWhileItIsFresh) {
    AdsManager* ads = Start(true, true, true);
    Run(2);
    ASSERT_TRUE(ads->_appOpenAd);
    engine::Time::timeScale = 0;  // left paused: the ad still comes
    engine::AdSdk::WindowFocusChanged(false);
    engine::AdSdk::WindowFocusChanged(true);
    // The two runs bracket the delay: nothing at 0.9 s, the ad there by 1.2 s. The time scale is
    // 0, so the wait must be on real time.
    Run(0.9);
    EXPECT_FALSE(Overlay());
    Run(0.3);
    ASSERT_TRUE(Overlay()) << "one second after the return";
    EXPECT_TRUE(log.Contains("App State changed to : Foreground"));
    CloseAd();
    // Closing the ad puts back the time scale found before it, here 0, rather than always setting
    // 1.
    EXPECT_EQ(engine::Time::timeScale, 0);
    engine::Time::timeScale = 1;
    Run(1);
    ASSERT_TRUE(ads->_appOpenAd) << "reloaded after its close";

    // Four hours and a minute later on the device clock: stale, not shown.
    engine::DeviceClock::Advance(4 * 3600 + 60);
    log.Clear();
    engine::AdSdk::WindowFocusChanged(false);
    engine::AdSdk::WindowFocusChanged(true);
    // Longer than the one-second delay, so a missing overlay means that the ad was refused and not
    // merely that it is still to come.
    Run(1.5);
    EXPECT_FALSE(Overlay());
    EXPECT_TRUE(log.Contains("App open ad is not ready yet."));
}

TEST_F(Placements, RewardedNotReadyShowsTheNoticeAndLoadsAgainInTheSameCall) {
    engine::Engine::Get().BeginConstruction();
    auto* notAvailable = engine::GameObject::Create("NotAvailable");
    notAvailable->SetActive(false);
    // Its own first load and the one after the SDK's start both find nothing.
    sdk().ScriptLoad(AdFormat::Rewarded, {LoadScript::Kind::Error, "No fill."});
    sdk().ScriptLoad(AdFormat::Rewarded, {LoadScript::Kind::Error, "No fill."});
    engine::Engine::Get().EndConstruction();
    Start(true, true, true);
    rac->AdNotAvailablePanel = notAvailable;
    Run(1);
    ASSERT_FALSE(rac->ready());
    const int loads = sdk().loadRequests(AdFormat::Rewarded);
    rac->ShowAd();
    EXPECT_TRUE(notAvailable->activeSelf());
    // No frame has run since ShowAd, so the new load was asked for inside that call.
    EXPECT_EQ(sdk().loadRequests(AdFormat::Rewarded), loads + 1);
    EXPECT_TRUE(log.Contains("Rewarded ad is not ready yet."));
    Run(1);
    // Both scripted failures are used up by now, so this third load gets the SDK's ordinary answer
    // and fills.
    EXPECT_TRUE(rac->ready());
}

TEST_F(Placements, RewardedSkippedFailedAndPaid) {
    engine::Engine::Get().BeginConstruction();
    auto* skipped = engine::GameObject::Create("Skipped");
    skipped->SetActive(false);
    engine::Engine::Get().EndConstruction();
    Start(true, true, true);
    rac->AdSkippedPanel = skipped;
    int failed = 0, rewards = 0;
    rac->OnAdFailed.AddPersistentListener([&] { ++failed; });
    rac->OnReward.AddPersistentListener([&] { ++rewards; });
    Run(1);

    // The three endings run in turn on one controller, so the reward count must stay at 1 through
    // the two that pay nothing.
    sdk().ScriptShow(AdFormat::Rewarded, ShowScript::WatchToEnd);
    rac->ShowAd();
    Run(7);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(rac->userEarned);
    EXPECT_FALSE(skipped->activeSelf()) << "paid: not skipped";

    engine::Time::timeScale = 0;
    sdk().ScriptShow(AdFormat::Rewarded, ShowScript::CloseEarly);
    rac->ShowAd();
    // The early close falls at about one second. The panel is still hidden at 1.05 + 0.9 = 1.95 s
    // and is up by 2.25 s, which pins its delay to about a second after the close.
    Run(1.05);
    Run(0.9);
    EXPECT_FALSE(skipped->activeSelf());
    Run(0.3);
    EXPECT_TRUE(skipped->activeSelf()) << "one real second after the close, at time scale 0";
    EXPECT_EQ(rewards, 1);
    engine::Time::timeScale = 1;

    // Leaves time for the next ad to load before the count is taken, so the one extra load below
    // belongs to the failed showing.
    Run(3);
    const int loads = sdk().loadRequests(AdFormat::Rewarded);
    sdk().ScriptShow(AdFormat::Rewarded, ShowScript::FailToOpen);
    rac->ShowAd();
    Run(0.5);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(sdk().loadRequests(AdFormat::Rewarded), loads + 1) << "reloaded before the failure is reported";
}

TEST_F(Placements, TheBannerIsRequestedAtItsPositionAndClosed) {
    AdsManager* ads = Start(true, true, true);
    // Set before the request, so the banner is asked for at the top.
    ads->BannerAdPosition = engine::AdPosition::Top;
    Run(1);
    ads->RequestBanner();
    Run(1);
    ASSERT_TRUE(ads->_bannerView);
    EXPECT_EQ(ads->_bannerView->position(), engine::AdPosition::Top);
    EXPECT_TRUE(log.Contains("Banner Shown"));
    ads->CloseBannerAd();
    EXPECT_TRUE(log.Contains("Destroying banner view."));
    // Cleared within the call itself, as no frame runs between closing and this check.
    EXPECT_FALSE(ads->_bannerView);
}

TEST_F(Placements, OneAdsManagerPerRun) {
    AdsManager* first = Start(false);
    engine::Engine::Get().BeginConstruction();
    // Held by a Ref because it turns false once its object is destroyed, whereas a raw pointer
    // would dangle and could not be tested.
    engine::Ref<AdsManager> second(engine::GameObject::Create("AdsManager2")->AddComponent<AdsManager>());
    engine::Engine::Get().EndConstruction();
    // One frame lets the duplicate go. The first manager must still be the shared instance
    // afterwards.
    runner.Step();
    EXPECT_EQ(AdsManager::instance.Get(), first);
    EXPECT_FALSE(second);
}

} // namespace
