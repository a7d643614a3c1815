// The simulated ad SDK: answers on the game thread, scripted and random fills, the full-screen
// overlay (input, countdown, pause under it), rewards, the app-state notifier and banners.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ads/AdOverlay.h"
#include "engine/ads/AdSdk.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/FullScreenAd.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Network.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Gives each test its own engine on a 1920x1080 screen, with the network reachable and the console
// quiet. LoadNow gets an ad by running frames until the callback came, Overlay finds what Show put
// on screen, and Tap presses a control through the input system as a player would. Tests queue a
// script with ScriptLoad or ScriptShow before the call it is meant for.
class AdSdkTest : public ::testing::Test {
protected:
    AdSdkTest() : runner(engine) {
        Log::SetConsoleEnabled(false);
        Time::timeScale = 1;
        Network::SetReachable(true);
        engine.System<InputSystem>().SetScreenSize(1920, 1080);
    }
    ~AdSdkTest() override {
        // These settings are static rather than members of the engine, so they are put back here.
        // Otherwise a test that ended with the game frozen would pass a scale of 0 to the next
        // one.
        Time::timeScale = 1;
        Network::SetReachable(false);
        Log::SetConsoleEnabled(true);
    }
    AdSdk& sdk() { return engine.System<AdSdk>(); }

    // Loads one ad of `format` and runs until the answer came.
    struct Answer {
        std::shared_ptr<FullScreenAd> ad;
        bool error = false;
        std::string text;
        bool answered = false;
    };
    Answer LoadNow(AdFormat format) {
        // The answer is shared with the callback, which may outlive this call if the run gives up
        // first. A local captured by reference would then dangle.
        auto a = std::make_shared<Answer>();
        FullScreenAd::Load(format, "unit", AdRequest{}, [a](std::shared_ptr<FullScreenAd> ad, const AdError* e) {
            a->answered = true;
            a->ad = ad;
            // Ad and error are recorded apart because an answer can carry neither: answered is
            // then true with a null ad and error false.
            a->error = e != nullptr;
            if (e) a->text = e->message;
        });
        EXPECT_FALSE(a->answered) << "answers never arrive inside the call";
        // The limit keeps a load that is never answered from hanging the test; the caller then
        // sees answered still false.
        runner.RunUntil([a] { return a->answered; }, 5);
        return *a;
    }

    // Looked up afresh on each call, because the overlay comes and goes with the ad. A kept
    // pointer would dangle after closing; here the result is null.
    GameObject* Overlay() { return GameObject::Find("AdOverlay"); }
    AdOverlay* OverlayComponent() { return Overlay() ? Overlay()->GetComponent<AdOverlay>() : nullptr; }

    // The component's object must have a RectTransform, whose centre is pressed. Down and up fall
    // on different frames so that the input system sees a press and then a release, and the two
    // further frames let the click take effect before the caller checks.
    void Tap(Component* c) {
        const Vec2 p = c->gameObject()->GetComponent<RectTransform>()->ScreenRect().center();
        engine.System<InputSystem>().InjectPointerDown(p.x, p.y);
        runner.Step();
        engine.System<InputSystem>().InjectPointerUp(p.x, p.y);
        runner.Step(2);
    }

    // Order matters in these three: the capture is in place before the engine exists, and the
    // runner is built on the engine. Destruction goes the other way round, so the runner never
    // outlives its engine.
    LogCapture log;
    Engine engine;
    HeadlessRunner runner;
};

TEST_F(AdSdkTest, InitialisationCompletesLaterOnTheGameThreadOrNeverWhenStuck) {
    int done = 0;
    sdk().settings.initSeconds = 0.5;
    sdk().Initialize([&] { ++done; });
    EXPECT_EQ(done, 0);
    // Initialisation is set to 0.5 s: at 0.4 s it must still be open, and at 0.6 s done exactly
    // once.
    runner.RunFor(0.4);
    EXPECT_EQ(done, 0);
    runner.RunFor(0.2);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(sdk().initialized());

    // A second engine has an SDK of its own, so the one initialised above cannot affect this half.
    Engine other;
    HeadlessRunner r(other);
    AdSdk& stuck = other.System<AdSdk>();
    stuck.settings.initCompletes = false;
    int never = 0;
    stuck.Initialize([&] { ++never; });
    r.RunFor(60);
    EXPECT_EQ(never, 0);
    EXPECT_FALSE(stuck.initialized());
}

// With `scripted` false nothing is queued and `script` is ignored. Both expectations are false for
// a load that is answered with neither an ad nor an error.
struct LoadCase {
    const char* name;
    bool network;
    LoadScript script;
    bool scripted;
    bool expectAd;
    bool expectError;
};

TEST_F(AdSdkTest, LoadsAnswerAsScriptedOrAsTheNetworkAllows) {
    const LoadCase cases[] = {
        {"fill", true, {LoadScript::Kind::Fill}, true, true, false},
        {"error", true, {LoadScript::Kind::Error, "No fill."}, true, false, true},
        {"neither", true, {LoadScript::Kind::Neither}, true, false, false},
        {"no network", false, {}, false, false, true},
        {"unscripted, full fill", true, {}, false, true, false},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Network::SetReachable(c.network);
        // A script serves one load. The last row depends on that: a script left over from the
        // "neither" row would leave it without an ad.
        if (c.scripted) sdk().ScriptLoad(AdFormat::Interstitial, c.script);
        Answer a = LoadNow(AdFormat::Interstitial);
        EXPECT_TRUE(a.answered);
        EXPECT_EQ(a.ad != nullptr, c.expectAd);
        EXPECT_EQ(a.error, c.expectError) << a.text;
    }
}

// Offline, a format that fills from the house creatives shows one of them, marked as a house ad,
// whatever the fill rate; scripted failures still come first; without creatives, or for another
// format, the load fails with the network error.
TEST_F(AdSdkTest, OfflineTheHouseCreativesFillTheFormatsThatUseThem) {
    struct HouseCase {
        const char* name;
        bool creatives;
        AdFormat format;
        bool scriptError;
        bool expectAd;
        bool expectNetworkError;
    };
    const HouseCase cases[] = {
        {"house fill", true, AdFormat::Rewarded, false, true, false},
        {"scripted no fill", true, AdFormat::Rewarded, true, false, false},
        {"no creatives", false, AdFormat::Rewarded, false, false, true},
        {"a format without house fill", true, AdFormat::Interstitial, false, false, true},
    };
    Network::SetReachable(false);
    sdk().settings.rewarded.houseFillOffline = true;
    // With a fill rate of 0 an ad in this test can only be a house ad.
    sdk().settings.rewarded.fillRate = 0;  // the house is always there
    for (const HouseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one SDK, so the creatives of the row before must go first.
        sdk().settings.houseCreatives.clear();
        if (c.creatives) sdk().settings.houseCreatives = {"Our Other Game: try it"};
        if (c.scriptError) sdk().ScriptLoad(c.format, {LoadScript::Kind::Error, "No fill."});
        Answer a = LoadNow(c.format);
        EXPECT_TRUE(a.answered);
        ASSERT_EQ(a.ad != nullptr, c.expectAd) << a.text;
        if (a.ad) {
            EXPECT_TRUE(a.ad->house());
            EXPECT_EQ(a.ad->creative(), "Our Other Game: try it");
        }
        // Two rows end without an ad for lack of a house fill and one because of its script, and
        // only the text tells them apart: the scripted row says "No fill." and must not mention
        // the network.
        EXPECT_EQ(a.text.find("Network error") != std::string::npos, c.expectNetworkError) << a.text;
    }
}

TEST_F(AdSdkTest, FillRateIsHeldOverManyLoadsWithTheSdkSeed) {
    sdk().settings.rewarded.fillRate = 0.3f;
    // With no load time all the answers are due within the two steps below.
    sdk().settings.rewarded.loadSeconds = 0;
    int filled = 0, answered = 0;
    for (int i = 0; i < 2000; ++i)
        FullScreenAd::Load(AdFormat::Rewarded, "unit", AdRequest{}, [&](std::shared_ptr<FullScreenAd> ad, const AdError*) {
            ++answered;
            filled += ad ? 1 : 0;
        });
    runner.Step(2);
    EXPECT_EQ(answered, 2000);
    // 600 fills of 2000 are expected, and 0.04 allows 80 either way, so 520 to 680 pass. That is
    // about four standard deviations, wide enough for a random draw yet narrow enough to notice a
    // wrong rate.
    EXPECT_NEAR(filled / 2000.0, 0.3, 0.04);
}

TEST_F(AdSdkTest, InterstitialOverlayPausesTheGameTakesThePressesAndClosesOnItsButton) {
    // A control of the game right under the overlay's creative.
    GameObject* ui = GameObject::Create("GameUi");
    RectTransform::Of(*ui);
    ui->AddComponent<Canvas>();
    GameObject* under = GameObject::Create("Under", &ui->transform());
    // Stretched over the whole canvas, so a press that leaks through the overlay lands on this
    // button wherever the tap is.
    RectTransform::Of(*under).Stretch();
    under->AddComponent<Image>();
    int gamePresses = 0;
    under->AddComponent<Button>()->onClick.AddListener([&] { ++gamePresses; });

    Answer a = LoadNow(AdFormat::Interstitial);
    ASSERT_TRUE(a.ad);
    std::vector<std::string> events;
    a.ad->OnAdFullScreenContentOpened = [&] { events.push_back("opened"); };
    a.ad->OnAdImpressionRecorded = [&] { events.push_back("impression"); };
    a.ad->OnAdPaid = [&](const AdValue&) { events.push_back("paid"); };
    a.ad->OnAdClicked = [&] { events.push_back("click"); };
    a.ad->OnAdFullScreenContentClosed = [&] { events.push_back("closed"); };
    // A scale other than 1 shows at the end whether the ad restores the game's value or merely
    // sets 1.
    Time::timeScale = 0.5f;
    ASSERT_TRUE(a.ad->CanShowAd());
    a.ad->Show();
    ASSERT_TRUE(Overlay());
    EXPECT_EQ(Time::timeScale, 0) << "the game is paused under a full-screen ad";
    runner.Step(2);
    // The handlers are checked after two frames, and their order counts as well as their number.
    EXPECT_EQ((std::vector<std::string>{"opened", "impression", "paid"}), events);
    AdOverlay* o = OverlayComponent();
    ASSERT_TRUE(o);
    EXPECT_TRUE(GameObject::Find("Title"));
    EXPECT_EQ(GameObject::Find("Title")->GetComponent<Text>()->text, "Advertisement");
    EXPECT_EQ(o->countdownText->text, "5");
    const double before = Time::time;
    runner.RunFor(2.0);
    // The countdown goes from 5 to 3 in 2 real seconds, while Time::time stays exactly where it
    // was.
    EXPECT_EQ(o->countdownText->text, "3") << "the countdown runs on real time while the game is paused";
    EXPECT_EQ(Time::time, before);

    Tap(GameObject::Find("Creative")->GetComponent<Button>());
    EXPECT_EQ(gamePresses, 0) << "the overlay takes every press";
    EXPECT_EQ(events.back(), "click");
    // The countdown has not run out here, about 2 s into 5, and the interstitial's button closes
    // it all the same.
    Tap(o->closeButton);
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(events.back(), "closed");
    EXPECT_FLOAT_EQ(Time::timeScale, 0.5f) << "the game's own time scale comes back";
    EXPECT_FALSE(a.ad->CanShowAd()) << "an ad shows once";
}

// `runSeconds` is how long the ad is left on screen, and `closeByHand` says whether the test must
// then tap the close button. The scripted rows close by themselves.
struct RewardCase {
    const char* name;
    ShowScript script;
    double runSeconds;
    bool closeByHand;
    int rewards;
};

// The rows differ in who closes the ad and when. A player who leaves after 3 s gets nothing and
// one who leaves after 5.5 s gets one reward, and each showing reports one close.
TEST_F(AdSdkTest, RewardedAdPaysOnlyWhenWatchedToTheEndAtAnyTimeScale) {
    const RewardCase cases[] = {
        {"watched to the end", ShowScript::WatchToEnd, 6, false, 1},
        {"closed early by script", ShowScript::CloseEarly, 6, false, 0},
        {"player closes at 3 s", ShowScript::Player, 3, true, 0},
        {"player waits then closes", ShowScript::Player, 5.5, true, 1},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the load, so the row also shows that the load is answered while the game is
        // frozen.
        Time::timeScale = 0;  // an offer froze the game before asking for the ad
        sdk().ScriptShow(AdFormat::Rewarded, c.script);
        Answer a = LoadNow(AdFormat::Rewarded);
        ASSERT_TRUE(a.ad);
        int rewards = 0, closed = 0;
        a.ad->OnAdFullScreenContentClosed = [&] { ++closed; };
        a.ad->Show([&](const AdReward& r) {
            ++rewards;
            EXPECT_GT(r.amount, 0);
        });
        runner.RunFor(c.runSeconds);
        if (c.closeByHand) {
            ASSERT_TRUE(OverlayComponent());
            Tap(OverlayComponent()->closeButton);
        }
        runner.Step(3);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(Overlay());
        Time::timeScale = 1;
    }
}

TEST_F(AdSdkTest, ARewardThatResumesPlayResumesItWhenTheAdCloses) {
    Time::timeScale = 0;
    sdk().ScriptShow(AdFormat::Rewarded, ShowScript::Player);
    Answer a = LoadNow(AdFormat::Rewarded);
    ASSERT_TRUE(a.ad);
    // The scale was 0 before Show, so closing alone would bring back 0. The 1 at the end can only
    // come from this handler.
    a.ad->Show([](const AdReward&) { Time::timeScale = 1; });
    runner.RunFor(5.5);
    EXPECT_EQ(Time::timeScale, 0) << "still paused while the ad is on screen";
    Tap(OverlayComponent()->closeButton);
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(AdSdkTest, FailuresToShowAreReportedAndACannotShowAnswersOneQuestion) {
    Answer a = LoadNow(AdFormat::Interstitial);
    ASSERT_TRUE(a.ad);
    sdk().ScriptShow(AdFormat::Interstitial, ShowScript::CannotShow);
    // The first question uses up the CannotShow script, so the same ad says yes when asked again.
    EXPECT_FALSE(a.ad->CanShowAd());
    EXPECT_TRUE(a.ad->CanShowAd());
    sdk().ScriptShow(AdFormat::Interstitial, ShowScript::FailToOpen);
    std::string error;
    a.ad->OnAdFullScreenContentFailed = [&](const AdError& e) { error = e.message; };
    a.ad->Show();
    EXPECT_FALSE(Overlay());
    // The failure reaches its handler after Show has returned, so frames must run before the
    // message is there. The time scale must still be 1, as no overlay was opened to pause the
    // game.
    runner.Step(2);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Time::timeScale, 1);
}

// A loaded ad is good for one showing: asked again after it closed, it says it cannot show,
// opens nothing and pays no second reward.
TEST_F(AdSdkTest, ALoadedAdShowsOnceAndARewardedOnePaysOnce) {
    for (AdFormat format : {AdFormat::Rewarded, AdFormat::Interstitial, AdFormat::AppOpen}) {
        SCOPED_TRACE(AdFormatName(format));
        sdk().ScriptShow(format, ShowScript::WatchToEnd);
        Answer a = LoadNow(format);
        ASSERT_TRUE(a.ad);
        int rewards = 0, failures = 0;
        a.ad->OnAdFullScreenContentFailed = [&](const AdError&) { ++failures; };
        // Showings are counted per format, so the check at the end compares with this starting
        // value.
        const int before = sdk().showings(format);
        a.ad->Show([&](const AdReward&) { ++rewards; });
        runner.RunFor(6);
        // The tap is for a format whose overlay is still open after 6 s; one that has closed
        // itself needs none.
        if (Overlay()) Tap(OverlayComponent()->closeButton);
        runner.Step(3);
        ASSERT_FALSE(Overlay());
        EXPECT_EQ(rewards, format == AdFormat::Rewarded ? 1 : 0);

        // Queued again so that a second showing, if one opened, would run to its end and pay,
        // which the counts below would reveal.
        sdk().ScriptShow(format, ShowScript::WatchToEnd);
        EXPECT_FALSE(a.ad->CanShowAd()) << "the shown ad offers itself again";
        a.ad->Show([&](const AdReward&) { ++rewards; });
        EXPECT_FALSE(Overlay()) << "shown a second time";
        runner.RunFor(6);
        if (Overlay()) Tap(OverlayComponent()->closeButton);
        runner.Step(3);
        EXPECT_EQ(rewards, format == AdFormat::Rewarded ? 1 : 0) << "paid twice";
        EXPECT_EQ(sdk().showings(format), before + 1);
        // The handler stayed on the ad through both calls, so 1 means that the first showing
        // raised no failure and the second raised one.
        EXPECT_EQ(failures, 1) << "the refused showing is reported";
    }
}

TEST_F(AdSdkTest, AHandlerThatThrowsIsLoggedAndTheOthersStillRun) {
    int second = 0;
    // Both loads are answered in the same run. The exception from the first must neither stop the
    // second callback nor escape into the runner, and its text must end up in the log.
    FullScreenAd::Load(AdFormat::Interstitial, "unit", AdRequest{},
                       [](std::shared_ptr<FullScreenAd>, const AdError*) { throw std::runtime_error("boom"); });
    FullScreenAd::Load(AdFormat::Interstitial, "unit", AdRequest{}, [&](std::shared_ptr<FullScreenAd>, const AdError*) { ++second; });
    runner.RunFor(1);
    EXPECT_EQ(second, 1);
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_NE(log.Errors().front().find("boom"), std::string::npos);
}

TEST_F(AdSdkTest, AppStateFollowsWindowFocusButNeverReportsOurOwnAdClosingAsAReturn) {
    std::vector<AppState> states;
    sdk().AppStateChanged.Add([&](AppState s) { states.push_back(s); });
    AdSdk::WindowFocusChanged(false);
    AdSdk::WindowFocusChanged(true);
    runner.Step(2);
    EXPECT_EQ((std::vector<AppState>{AppState::Background, AppState::Foreground}), states);

    // Drops the two states from the plain focus change, so that only those around the ad are
    // judged.
    states.clear();
    Answer a = LoadNow(AdFormat::Interstitial);
    ASSERT_TRUE(a.ad);
    a.ad->Show();
    // The window losing and regaining focus while our ad covers it is the ad, not the player.
    AdSdk::WindowFocusChanged(false);
    AdSdk::WindowFocusChanged(true);
    runner.Step(2);
    Tap(OverlayComponent()->closeButton);
    runner.Step(5);
    // Only Foreground is ruled out. A Background entry is accepted, so the test does not fix
    // whether leaving is reported.
    for (AppState s : states) EXPECT_NE(s, AppState::Foreground);
}

TEST_F(AdSdkTest, ABannerIsAStripAtItsPositionUntilDestroyed) {
    auto banner = std::make_shared<BannerView>("unit", AdSize::AnchoredAdaptive(1920), AdPosition::Top);
    int loaded = 0;
    banner->OnBannerAdLoaded = [&] { ++loaded; };
    banner->LoadAd(AdRequest{});
    // LoadAd only asks: the strip appears after frames have run.
    EXPECT_FALSE(banner->strip());
    runner.RunFor(1);
    EXPECT_EQ(loaded, 1);
    ASSERT_TRUE(banner->strip());
    GameObject* strip = GameObject::Find("Strip");
    ASSERT_TRUE(strip);
    const UiRect r = strip->GetComponent<RectTransform>()->ScreenRect();
    // Screen y grows upwards, so a strip at the top has its upper edge at the screen height of
    // 1080.
    EXPECT_NEAR(r.max().y, 1080, 1) << "anchored to the top edge";
    EXPECT_NEAR(r.width, 1920, 1);
    banner->Destroy();
    runner.Step();
    EXPECT_FALSE(banner->strip());
    EXPECT_FALSE(GameObject::Find("BannerAd"));

    // The same load without a network must report an error text and leave no strip behind.
    Network::SetReachable(false);
    auto offline = std::make_shared<BannerView>("unit", AdSize::AnchoredAdaptive(1920), AdPosition::Bottom);
    std::string error;
    offline->OnBannerAdLoadFailed = [&](const AdError& e) { error = e.message; };
    offline->LoadAd(AdRequest{});
    runner.RunFor(1);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(offline->strip());
}

} // namespace
