// The menu's coin store, shop, wheel, daily reward and rating entries, and the menus wired to the
// real coin store and ad layer the way the game's main wires them.
#include "ModesFixture.h"

#include "game/menus/MenuBackdrop.h"
#include "game/menus/TeamSelectionManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/ads/AdOverlay.h"
#include "engine/ads/AdSdk.h"
#include "engine/device/Network.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/figures/CharacterStats.h"
#include "game/data/Teams.h"
#include "game/ads/AdsManager.h"
#include "game/ads/CV_CustomIconAdManager.h"
#include "game/ads/ChangeSprite.h"
#include "game/economy/EconomySprites.h"
#include "game/ads/HouseAdData.h"
#include "game/ads/StoreLinks.h"
#include "game/economy/CurrencyManager.h"
#include "game/menus/MenuSceneServices.h"

namespace {

using engine::AdFormat;
using engine::LoadScript;
using engine::ShowScript;

struct EntryCase {
    const char* open;     // the menu's control
    const char* panel;    // what it shows
    const char* title;    // the title line while it is up ("" for overlays, which leave it)
    const char* close;    // the control that closes it
};

TEST_F(ModesTest, EveryEconomyEntryOfTheMenuOpensItsPanelAndClosesAgain) {
    const EntryCase cases[] = {
        {"ShopBtn", "ShopBox", "Cricket Shop", "BackBtn"},
        {"SpinBtn", "SpinBox", "Spin Wheel", "BackBtn"},
        {"DailyBtn", "DailyRewards", "", "DailyCloseBtn"},
        {"RateBtn", "RateUsDialogue", "", "RateCloseBtn"},
    };
    BootToMenu();
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.open);
        ASSERT_FALSE(Shown(c.panel));
        Tap(c.open);
        EXPECT_TRUE(Shown(c.panel));
        EXPECT_EQ(TextOf("TitleText"), *c.title ? c.title : "Korvalen");
        runner().RunUntil([&] { return Shown(c.close); }, 5);  // the rating's close comes after two seconds
        Tap(c.close);
        EXPECT_FALSE(Shown(c.panel));
        EXPECT_EQ(TextOf("TitleText"), "Korvalen");
        EXPECT_FALSE(Shown("BackBtn"));
    }
    EXPECT_EQ(log.Errors().size(), 0u) << ::testing::PrintToString(log.Errors());
}

TEST_F(ModesTest, TheRatingPromptComesBackAfterAMatchUntilThreeStarsAreGiven) {
    const int stored[] = {0, 2, 3, 5};
    for (int stars : stored) {
        SCOPED_TRACE(stars);
        store().SetInt("StarRating", stars);
        AppController::showRateUs = true;
        engine::SceneManager::LoadScene(1);
        Step(3);
        EXPECT_EQ(Shown("RateUsDialogue"), stars <= 2);
    }
}

// Back from a match with nothing to ask (a rating of three stars or more already given), the
// menu shows one of our games: the first two times in a run, never at the start, and its button
// opens that game's store page.
TEST_F(ModesTest, OurGamesPanelFollowsAMatchTwiceARunWhenNoRatingIsAsked) {
    BootToMenu();
    EXPECT_FALSE(Shown("HouseAdDialogue")) << "up at the start";
    store().SetInt("StarRating", 4);
    const auto games = HouseAdCatalogue::Panel();
    for (const bool expected : {true, true, false}) {
        SCOPED_TRACE(expected);
        engine::SceneManager::LoadScene(2);  // the match, which ends and sends the player home
        ASSERT_TRUE(RunUntilScene(1));
        Step(3);
        EXPECT_FALSE(Shown("RateUsDialogue"));
        ASSERT_EQ(Shown("HouseAdDialogue"), expected);
        if (!expected) continue;
        const std::string title = TextOf("HouseAdTitle");
        auto game = std::find_if(games.begin(), games.end(), [&](const auto& g) { return g.title == title; });
        ASSERT_NE(game, games.end()) << title;
        EXPECT_EQ(TextOf("HouseAdTagLine"), game->tagLine);
        log.Clear();
        Tap("HouseAdGetBtn");
        EXPECT_TRUE(log.Contains(StoreLinks::DetailsPage(game->link))) << ::testing::PrintToString(log.Texts());
        Tap("HouseAdCloseBtn");
        EXPECT_FALSE(Shown("HouseAdDialogue"));
    }
}

// The shop's banner turns through the bats and stumps on sale, the next one beside it.
TEST_F(ModesTest, TheShopsBannerTurnsThroughWhatIsOnSale) {
    BootToMenu();
    Tap("ShopBtn");
    ASSERT_TRUE(Shown("ShopBanner"));
    const auto pictures = EconomySprites::ShopBannerPictures();
    ASSERT_GE(pictures.size(), 3u);
    auto sprite = [](const char* name) { return Find(name)->GetComponent<engine::Image>()->sprite; };
    EXPECT_EQ(sprite("ShopBannerImage"), pictures[0]);
    runner().RunFor(2.5);  // its wait: the next picture slides in
    EXPECT_EQ(sprite("ShopBannerNext"), pictures[1]);
    runner().RunFor(1.0);  // and its slide: it is the one shown
    EXPECT_EQ(sprite("ShopBannerImage"), pictures[1]);
}

// The stake belongs to the quick match: another mode chosen in between clears it, and coming
// back to the quick match's stake panel puts the chosen stake and its prize back.
TEST_F(ModesTest, TheQuickMatchsStakeAndPrizeComeBackAfterAnotherModeClearedThem) {
    int taken = 0;
    ModeHooks::Current().subtractCoins = [&](int c) { taken += c; return true; };
    BootToMenu();
    Tap("PlayBtn");
    Tap("QuickPlayBtn");
    Tap("TeamNextBtn");
    Tap("SquadNextBtn");
    EXPECT_EQ(AppController::betAmount, 100);
    for (int i = 0; i < 3; ++i) Tap("BackBtn");
    Tap("ChallengesBtn");
    EXPECT_EQ(AppController::betAmount, 0);
    Tap("BackBtn");
    Tap("QuickPlayBtn");
    Tap("TeamNextBtn");
    Tap("SquadNextBtn");
    Tap("OversNextBtn");
    Tap("StadiumNextBtn");
    ASSERT_TRUE(PlayedAndBack());
    EXPECT_EQ(MatchStandIn::seen.bet, 100);
    EXPECT_EQ(MatchStandIn::seen.prize, 200);
    EXPECT_EQ(taken, 100);
}

// The game's services: a coin store, the ad layer and a rewarded-ad controller, created by the
// first scene and used by every menu through its hooks.
class WiredMenu : public ModesTest {
protected:
    WiredMenu() {
        engine::Network::SetReachable(true);
        MenuSceneServices::Install();
    }
    ~WiredMenu() override { engine::Network::SetReachable(true); }
    engine::AdSdk& sdk() { return engine::AdSdk::Get(); }
    // Closes the full-screen ad on screen, as the player does with its X.
    bool CloseAd() {
        engine::GameObject* g = Find("AdOverlay");
        if (!g) return false;
        engine::Button* close = g->GetComponent<engine::AdOverlay>()->closeButton;
        engine::UiRect r = close->gameObject()->GetComponent<engine::RectTransform>()->ScreenRect();
        auto& input = engine_->System<engine::InputSystem>();
        input.InjectPointerDown(r.center().x, r.center().y);
        input.InjectPointerUp(r.center().x, r.center().y);
        runner().RunFor(0.2);
        return true;
    }
    // Launch with the ads answering: the app-open ad comes up at launch and is closed.
    void Launch() {
        engine::SceneManager::LoadScene(0);
        ASSERT_TRUE(runner().RunUntil([&] { return Find("AdOverlay") != nullptr || Scene() == 1; }, 8));
        CloseAd();
        ASSERT_TRUE(RunUntilScene(1)) << "the splash never reached the menu";
        Step(2);
        // A first run has its day-1 reward waiting: the panel is up at the start.
        ASSERT_TRUE(Shown("DailyRewards"));
        Tap("DailyCloseBtn");
    }
    // Steps through a quick match's setup to the stadium panel, closing the interstitials.
    void ToStadium(int stakeSteps) {
        Tap("PlayBtn");
        Tap("QuickPlayBtn");
        Tap("TeamNextBtn");
        CloseAd();
        Tap("SquadNextBtn");
        for (int i = 0; i < stakeSteps; ++i) Tap("Up");
        Tap("OversNextBtn");
    }
    int Coins() { return CurrencyManager::instance ? CurrencyManager::instance->GetCoins() : -1; }
    // The back control, and the interstitial it shows one time in three.
    void Back() {
        Tap("BackBtn");
        CloseAd();
    }
};

TEST_F(WiredMenu, AQuickMatchTakesTheChosenStakeAndAWinPaysTwiceItIntoTheShownBalance) {
    MatchStandIn::result = [] { CurrencyManager::instance->PayMatchPrize(AppController::matchPrize); };
    Launch();
    ASSERT_TRUE(CurrencyManager::instance) << "no coin store came with the first scene";
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(TextOf("CoinBalance"), "500");
    ToStadium(1);
    EXPECT_EQ(TextOf("StakeText"), "250");
    EXPECT_EQ(TextOf("PrizeText"), "500");
    runner().RunFor(1);  // the interstitial closed at the team choice has loaded again
    const int interstitialsBefore = sdk().showings(AdFormat::Interstitial);
    Tap("StadiumNextBtn");
    EXPECT_EQ(Coins(), 250);
    EXPECT_EQ(TextOf("CoinBalance"), "250");
    EXPECT_EQ(sdk().showings(AdFormat::Interstitial), interstitialsBefore + 1) << "no interstitial at the start";
    CloseAd();
    ASSERT_TRUE(PlayedAndBack());
    EXPECT_EQ(MatchStandIn::seen.bet, 250);
    EXPECT_EQ(MatchStandIn::seen.prize, 500);
    EXPECT_EQ(Coins(), 750);
    EXPECT_EQ(TextOf("CoinBalance"), "750");
    EXPECT_EQ(store().GetInt("Coins", -1), 750);
}

TEST_F(WiredMenu, AStakeTheBalanceNoLongerCoversStartsNothingUntilALowerOneIsChosen) {
    Launch();
    ToStadium(2);  // 500 of the 500 coins
    CurrencyManager::instance->SubtractCoins(300);  // spent in the meantime
    Tap("StadiumNextBtn");
    EXPECT_TRUE(Shown("NotEnoughCoins"));
    EXPECT_FALSE(Shown("LoadingPanel"));
    EXPECT_EQ(Coins(), 200);
    runner().RunFor(2);
    EXPECT_EQ(Scene(), 1);
    Tap("BackBtn");
    CloseAd();
    EXPECT_FALSE(Shown("NotEnoughCoins"));
    Tap("Down");
    Tap("Down");
    Tap("OversNextBtn");
    Tap("StadiumNextBtn");
    CloseAd();
    EXPECT_EQ(Coins(), 100);
    ASSERT_TRUE(PlayedAndBack());
    EXPECT_EQ(MatchStandIn::seen.bet, 100);
}

TEST_F(WiredMenu, ABuyInTheShopShowsInEveryCoinDisplay) {
    Launch();
    Tap("ShopBtn");
    const auto buy = Find("ShopBox")->transform().Find("ShopPanel/Page_bat/Item1/Buy");
    ASSERT_NE(buy, nullptr);
    engine::UiRect r = buy->gameObject()->GetComponent<engine::RectTransform>()->ScreenRect();
    auto& input = engine_->System<engine::InputSystem>();
    input.InjectPointerDown(r.center().x, r.center().y);
    input.InjectPointerUp(r.center().x, r.center().y);
    Step(3);
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(TextOf("CoinBalance"), "100");
    // The title bar's balance is the only one on screen: the shop's own is not shown twice.
    EXPECT_FALSE(Find("ShopBox")->transform().Find("ShopPanel/Coins")->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Find("ShopBox")->transform().Find("ShopPanel/Title")->gameObject()->activeInHierarchy());
}

TEST_F(WiredMenu, TheMenuWaitsForTheAdGateThatNeverAnswersAndGetsInAfterItsTimeOut) {
    sdk().settings.initCompletes = false;
    engine::SceneManager::LoadScene(0);
    EXPECT_FALSE(RunUntilScene(1, 5.5)) << "the menu came in before the ad layer let it";
    EXPECT_TRUE(RunUntilScene(1, 1.5));
}

TEST_F(WiredMenu, AStadiumIsUnlockedByTheRewardedAdsTheGameShows) {
    sdk().ScriptShow(AdFormat::Rewarded, ShowScript::WatchToEnd);
    Launch();
    ToStadium(0);
    Tap("Stadium1");
    EXPECT_EQ(TextOf("Remaining"), "2 ADs");
    runner().RunFor(1);  // the rewarded ad has loaded by now
    Tap("UnlockWithAdBtn");
    ASSERT_TRUE(runner().RunUntil([&] { return store().GetInt("WatchedAds1", 0) == 1; }, 10))
        << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(TextOf("Remaining"), "1 AD");
}

// No network on this device: the rewarded slot fills from our own games, two ads watched to
// their end unlock the stadium, and an ad closed early or not filled pays nothing.
TEST_F(WiredMenu, WithNoNetworkOurOwnAdsUnlockAStadiumAndOnlyWhenWatchedToTheEnd) {
    engine::Network::SetReachable(false);
    sdk().ScriptLoad(AdFormat::Rewarded, {engine::LoadScript::Kind::Fill});
    sdk().ScriptShow(AdFormat::Rewarded, ShowScript::CloseEarly);
    sdk().ScriptShow(AdFormat::Rewarded, ShowScript::WatchToEnd);
    sdk().ScriptShow(AdFormat::Rewarded, ShowScript::WatchToEnd);
    Launch();
    ToStadium(0);
    Tap("Stadium1");
    EXPECT_EQ(TextOf("Remaining"), "2 ADs");
    runner().RunFor(1);
    // Closed one second in: the overlay said it was an ad, and nothing is paid.
    Tap("UnlockWithAdBtn");
    ASSERT_TRUE(runner().RunUntil([&] { return Find("AdOverlay") != nullptr; }, 3));
    EXPECT_NE(Find("AdOverlay")->GetComponent<engine::AdOverlay>()->captionText, nullptr);
    ASSERT_TRUE(runner().RunUntil([&] { return Find("AdOverlay") == nullptr; }, 5));
    runner().RunFor(2);
    EXPECT_EQ(store().GetInt("WatchedAds1", 0), 0) << "an ad closed early paid";
    for (int watched = 1; watched <= 2; ++watched) {
        SCOPED_TRACE(watched);
        Tap("UnlockWithAdBtn");
        ASSERT_TRUE(runner().RunUntil([&] { return store().GetInt("WatchedAds1", 0) == watched; }, 10))
            << ::testing::PrintToString(log.Errors());
        runner().RunFor(2);  // the next ad loads after the close
    }
    EXPECT_EQ(store().GetInt("stadiumUnlocked1", 0), 1);
    EXPECT_TRUE(Shown("StadiumNextBtn"));
    EXPECT_FALSE(log.Contains("Rewarded ad failed to load")) << ::testing::PrintToString(log.Errors());
}

// The free coins in the title bar: 1000 coins for an ad watched to its end, saved; none for one
// closed early. No network is needed.
TEST_F(WiredMenu, FreeCoinsForAWatchedAdFromTheTitleBar) {
    engine::Network::SetReachable(false);
    sdk().ScriptShow(AdFormat::Rewarded, ShowScript::CloseEarly);
    sdk().ScriptShow(AdFormat::Rewarded, ShowScript::WatchToEnd);
    Launch();
    runner().RunFor(1);
    const int before = store().GetInt("Coins", 0);
    Tap("FreeCoinsBtn");
    ASSERT_TRUE(runner().RunUntil([&] { return Find("AdOverlay") != nullptr; }, 3));
    ASSERT_TRUE(runner().RunUntil([&] { return Find("AdOverlay") == nullptr; }, 5));
    runner().RunFor(2);
    EXPECT_EQ(store().GetInt("Coins", 0), before) << "an ad closed early paid";
    Tap("FreeCoinsBtn");
    ASSERT_TRUE(runner().RunUntil([&] { return store().GetInt("Coins", 0) == before + 1000; }, 10))
        << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(TextOf("CoinBalance"), std::to_string(before + 1000));
}

// Our other games on the main menu: the banner turns from one to the next in real time, and it
// and the icon open the store page of the game they show.
TEST_F(WiredMenu, TheMenusHouseAdsTurnThroughOurGamesAndOpenTheirStorePages) {
    Launch();
    const auto games = HouseAdCatalogue::Banners()._ads;
    auto linkOf = [&](const std::string& name) {
        for (const AdData& g : games)
            if (g._name == name) return g._link;
        return std::string();
    };
    const std::string first = TextOf("HouseBannerName");
    ASSERT_FALSE(linkOf(first).empty()) << first;
    runner().RunFor(3.2);  // its wait and its slide
    const std::string second = TextOf("HouseBannerName");
    EXPECT_FALSE(linkOf(second).empty()) << second;
    EXPECT_NE(second, first) << "the banner did not turn";
    log.Clear();
    Tap("HouseBannerBtn");
    EXPECT_TRUE(log.Contains(StoreLinks::DetailsPage(linkOf(second)))) << ::testing::PrintToString(log.Texts());
    log.Clear();
    Tap("HouseIcon");
    const std::string iconLink = Find("HouseIcon")->GetComponent<CV_CustomIconAdManager>()->_link;
    EXPECT_FALSE(iconLink.empty());
    EXPECT_TRUE(log.Contains(StoreLinks::DetailsPage(iconLink))) << ::testing::PrintToString(log.Texts());
}

// The captains stand in 3D on the team panel, dressed as each side's first player.
TEST_F(ModesTest, TheTeamPanelShowsEachSidesCaptainInItsKitAndPutsTheMenuBackAfter) {
    BootToMenu();
    EXPECT_FALSE(Shown("CaptainStage"));
    Tap("PlayBtn");
    Tap("QuickPlayBtn");
    ASSERT_TRUE(Shown("CaptainStage"));
    auto dressed = [](const char* figure) { return Find(figure)->GetComponent<CharacterStats>()->dressedAs; };
    EXPECT_EQ(dressed("CaptainStageFigure1"), Teams::instance->_teams[0]->_players[0]);
    EXPECT_EQ(dressed("CaptainStageFigure2"), Teams::instance->_teams[1]->_players[0]);
    auto alpha = [](const char* name) {
        auto* g = Find(name)->GetComponent<engine::CanvasGroup>();
        return g ? g->alpha : 1.0f;
    };
    // What the canvas drew under the panel is see-through, so the figures show, and so is the
    // panel's own stadium picture.
    EXPECT_EQ(alpha("Background"), 0.0f);
    EXPECT_EQ(alpha("ModeSelection"), 0.0f);
    engine::Image* picture = nullptr;
    for (engine::Transform* c : Find("TeamSelection")->transform().children())
        if (c->gameObject()->name == MenuBackdrop::kObject) picture = c->gameObject()->GetComponent<engine::Image>();
    ASSERT_NE(picture, nullptr) << "the team panel has no backdrop";
    EXPECT_EQ(picture->color.a, 0.0f) << "the backdrop hides the captains";
    Tap("NextT1");
    Tap("NextT2");
    EXPECT_EQ(dressed("CaptainStageFigure1"), Teams::instance->_teams[2]->_players[0]);
    EXPECT_EQ(dressed("CaptainStageFigure2"), Teams::instance->_teams[3]->_players[0]);
    Tap("BackBtn");
    EXPECT_FALSE(Shown("CaptainStage"));
    EXPECT_EQ(picture->color.a, 1.0f);
    EXPECT_EQ(alpha("Background"), 1.0f);
    EXPECT_EQ(alpha("ModeSelection"), 1.0f);
    // A panel pushed over the team panel is drawn as itself.
    Tap("QuickPlayBtn");
    Tap("TeamNextBtn");
    EXPECT_TRUE(Shown("SquadSelection"));
    EXPECT_EQ(alpha("SquadSelection"), 1.0f);
}

// The tournament's team picker and its champions' box show their captain the same way; a panel
// shown under the box after it (the play-offs) is faded too, and the box's own card comes back.
TEST_F(ModesTest, TheTournamentShowsItsPickedAndItsChampionCaptainIn3D) {
    BootToMenu();
    Tap("PlayBtn");
    Tap("TournamentBtn");
    Tap("WorldCupBtn");
    ASSERT_TRUE(Shown("PickerStage"));
    auto dressed = [](const char* figure) { return Find(figure)->GetComponent<CharacterStats>()->dressedAs; };
    EXPECT_EQ(dressed("PickerStageFigure1"), Teams::instance->_teams[0]->_players[0]);
    Tap("PickNext");
    EXPECT_EQ(dressed("PickerStageFigure1"), Teams::instance->_teams[1]->_players[0]);
    Tap("BackBtn");
    EXPECT_FALSE(Shown("PickerStage"));
    store().SetInt("TournamentTeam", 3);
    store().SetInt("squadSaved", 1);
    store().SetInt("NextPlayId", 6);
    for (int m : {0, 1, 3, 5}) store().SetInt("TournamentResult_" + std::to_string(m), 1);
    Tap("TournamentBtn");
    Tap("WorldCupBtn");
    ASSERT_TRUE(Shown("ResultsBox"));
    ASSERT_TRUE(Shown("PlayoffMatches"));
    Step(1);
    EXPECT_TRUE(Shown("ResultStage"));
    EXPECT_EQ(dressed("ResultStageFigure1"), Teams::instance->_teams[3]->_players[0]);
    engine::Ref<engine::Image> card(Find("ResultsBox")->GetComponent<engine::Image>());
    engine::Ref<engine::CanvasGroup> playoffs(Find("PlayoffMatches")->GetComponent<engine::CanvasGroup>());
    ASSERT_TRUE(card && playoffs);
    EXPECT_EQ(playoffs->alpha, 0.0f);
    EXPECT_EQ(card->color.a, 0.0f);
    Tap("BackBtn");
    EXPECT_FALSE(Shown("ResultStage"));
    EXPECT_GT(card->color.a, 0.9f);
    EXPECT_EQ(playoffs->alpha, 1.0f);
}

} // namespace

// Answered or dismissed, the rating prompt waits for the next finished match.
TEST_F(ModesTest, TheRatingPromptAnsweredOrDismissedIsNotSeenAgainUntilTheNextMatch) {
    BootToMenu();
    EXPECT_FALSE(Shown("RateUsDialogue"));
    struct Answer {
        const char* answer;  // the control pressed on the prompt
        int storedAfter;
    };
    for (const Answer& step : {Answer{"RateCloseBtn", 0}, Answer{"Star2", 2}}) {
        SCOPED_TRACE(step.answer);
        Tap("PlayBtn");
        Tap("QuickPlayBtn");
        Tap("TeamNextBtn");
        Tap("SquadNextBtn");
        Tap("OversNextBtn");
        Tap("StadiumNextBtn");
        ASSERT_TRUE(runner().RunUntil([&] { return MatchStandIn::seen.loads > 0 && Scene() == 1; }, 15));
        Step(2);
        ASSERT_TRUE(Shown("RateUsDialogue")) << "no prompt after the match";
        EXPECT_EQ(Find("RateUsDialogue")->GetComponentsInChildren<engine::Button>(false).size(), 5u)
            << "only the stars until the close comes";
        runner().RunUntil([] { return Shown("RateCloseBtn"); }, 5);
        if (std::string(step.answer) != "RateCloseBtn") Tap(step.answer);
        Tap("RateCloseBtn");
        EXPECT_FALSE(Shown("RateUsDialogue"));
        EXPECT_EQ(store().GetInt("StarRating", 0), step.storedAfter);
        // Back in the menu without a match in between (practice, a restart of the scene): no prompt.
        engine::SceneManager::LoadScene(1);
        Step(3);
        EXPECT_FALSE(Shown("RateUsDialogue")) << "the prompt came back without a match";
        MatchStandIn::seen.loads = 0;
    }
}

TEST_F(WiredMenu, ABrokePlayerIsToldAtOnceAndLedToAFreeMode) {
    Launch();
    ASSERT_TRUE(CurrencyManager::instance->SubtractCoins(450));  // 50 left, below the smallest stake
    Tap("PlayBtn");
    Tap("QuickPlayBtn");
    ASSERT_TRUE(Shown("NotEnoughCoinsBox")) << "quick play was not refused at once";
    EXPECT_FALSE(Shown("TeamSelection"));
    EXPECT_EQ(TextOf("BrokeText"), "A quick match needs a stake of at least 100 coins, and you have 50.");
    Tap("BrokeChallengesBtn");
    EXPECT_FALSE(Shown("NotEnoughCoinsBox"));
    EXPECT_TRUE(Shown("TeamSelection"));
    EXPECT_EQ(AppController::mode, AppController::kChallenge);
    EXPECT_EQ(AppController::betAmount, 0);
    // The other ways to coins are a press away too.
    Tap("BackBtn");
    CloseAd();
    Tap("QuickPlayBtn");
    Tap("BrokeSpinBtn");
    EXPECT_TRUE(Shown("SpinBox"));
}

TEST_F(WiredMenu, OnlyStakesAndShopItemsTheBalanceCoversAreOffered) {
    Launch();
    ASSERT_TRUE(CurrencyManager::instance->SubtractCoins(200));  // 300 left
    ToStadium(3);
    EXPECT_EQ(AppController::betAmount, 250) << "a stake above the balance was offered";
    Back();
    EXPECT_FALSE(Find("Up")->GetComponent<engine::Button>()->interactable);
    // A stake chosen while it was covered steps down when the balance no longer covers it.
    CurrencyManager::instance->SubtractCoins(150);  // 150 left
    Back();
    Tap("SquadNextBtn");
    EXPECT_EQ(TextOf("StakeText"), "100");
    for (int i = 0; i < 4; ++i) Back();
    Tap("ShopBtn");
    auto buy = [&](int item) {
        return Find("ShopBox")->transform().Find(fmt::format("ShopPanel/Page_bat/Item{}/Buy", item))->gameObject();
    };
    EXPECT_FALSE(buy(1)->GetComponent<engine::Button>()->interactable) << "Buy for 400 with 150 coins";
    CurrencyManager::instance->AddCoins(300);
    Back();
    Tap("ShopBtn");
    EXPECT_TRUE(buy(1)->GetComponent<engine::Button>()->interactable);
    EXPECT_FALSE(buy(2)->GetComponent<engine::Button>()->interactable);
}

// The spin wheel and the team panel make their own sounds: the press of a spin button, the
// pointer's tick on each peg while the wheel turns, the chime of the prize, and the team panel's
// swish as it turns to another team; every clip is a real one from the game's effects.
TEST_F(ModesTest, TheSpinWheelAndTheTeamPanelMakeTheirSounds) {
    BootToMenu();
    auto sounding = [](const char* object) {
        engine::GameObject* g = Find(object);
        auto* source = g ? g->GetComponent<engine::AudioSource>() : nullptr;
        return source ? source->voiceCount() : -1;
    };
    auto clipOf = [](const char* object) {
        auto* source = Find(object)->GetComponent<engine::AudioSource>();
        return source && source->clip ? source->clip->length() : 0.0;
    };
    Tap("SpinBtn");
    ASSERT_TRUE(Shown("SpinBox"));
    for (const char* object : {"SpinPanel", "Pointer", "Wheel"}) EXPECT_GT(clipOf(object), 0.0) << object;
    EXPECT_EQ(sounding("SpinPanel"), 0);
    // The free spin a fresh game has, through its button's own binding (the paid spin's button
    // is shown in the same place, and a tap there lands on that one).
    ASSERT_TRUE(Shown("FreeSpin"));
    Find("FreeSpin")->GetComponent<engine::Button>()->Click();
    Step(1);
    EXPECT_GT(sounding("SpinPanel"), 0) << "the spin button made no sound";
    int tickingFrames = 0;
    bool chimed = false;
    for (int i = 0; i < 60 * 15 && !chimed; ++i) {
        Step(1);
        tickingFrames += sounding("Pointer") > 0;
        chimed = sounding("Wheel") > 0;
    }
    EXPECT_GT(tickingFrames, 10) << "the pointer never ticked";
    EXPECT_TRUE(chimed) << "the prize came without its chime";
    Tap("BackBtn");

    Tap("PlayBtn");
    Tap("QuickPlayBtn");
    EXPECT_GT(Find("TeamSelection")->GetComponent<TeamSelectionManager>()->_changeSound->length(), 0.0);
    runner().RunFor(1);
    EXPECT_EQ(sounding("TeamSelection"), 0);
    Tap("NextT1");
    EXPECT_GT(sounding("TeamSelection"), 0) << "the team panel turned without its sound";
}


namespace {
bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
engine::UiRect RectOf(engine::GameObject* g) { return g->GetComponent<engine::RectTransform>()->ScreenRect(); }
} // namespace

// Right after a claim the box counts the coins up; the countdown it brought up stays in view, and
// the next day reads as coming, not as claimable.
TEST_F(ModesTest, AfterDayOnesClaimTheNextDayIsComingAndTheCountdownReads) {
    BootToMenu();
    if (!Shown("DailyRewards")) Tap("DailyBtn");
    ASSERT_TRUE(Shown("DailyRewards"));
    Tap("Claim");
    ASSERT_TRUE(Shown("RewardBox")) << "the claim opens the reward box";
    auto tileShows = [&](int day, const char* mark) {
        engine::Transform* t = Find(fmt::format("Day{}", day))->transform().Find(mark);
        return t && t->gameObject()->activeInHierarchy();
    };
    for (bool boxUp : {true, false}) {
        SCOPED_TRACE(boxUp ? "reward box up" : "reward box closed");
        EXPECT_FALSE(tileShows(2, "Today")) << "day 2 cannot be claimed for a day";
        EXPECT_TRUE(tileShows(2, "Coming"));
        EXPECT_EQ(Find("Day2")->transform().Find("Coming")->gameObject()->GetComponent<engine::Text>()->text, "Tomorrow");
        EXPECT_TRUE(tileShows(1, "Claimed"));
        for (const char* line : {"NextIn", "Remaining"}) {
            ASSERT_TRUE(Shown(line)) << line;
            if (boxUp) EXPECT_FALSE(Overlap(RectOf(Find(line)), RectOf(Find("RewardBox")))) << line << " is under the box";
        }
        EXPECT_NE(TextOf("Remaining").find(" H "), std::string::npos) << TextOf("Remaining");
        if (boxUp) {
            runner().RunUntil([&] { return Shown("OK"); }, 5);
            Tap("OK");
            runner().RunFor(1);
            ASSERT_FALSE(Shown("RewardBox"));
        }
    }
}
