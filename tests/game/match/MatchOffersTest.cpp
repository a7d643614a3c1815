// The rewarded offers of a played match, in the match scene as the game builds it for a player,
// on a device with no network: the second chance after the player's batsman is out, the
// doubled or tripled prize of a won match, and the cross-promotion of the match's end.
#include <gtest/gtest.h>

#include "PlayedMatch.h"
#include "engine/ads/AdSdk.h"
#include "engine/ui/Text.h"
#include "game/ads/HouseAdData.h"
#include "game/ads/StoreLinks.h"
#include "game/data/BallData.h"
#include "game/economy/CurrencyManager.h"
#include "game/events/DeliveryEvents.h"
#include "game/match/FirstMatchTutorial.h"
#include "game/match/MatchAutopilot.h"

using namespace engine;
using playedmatch::PlayedMatch;
using playedmatch::Press;

namespace {

enum class Answer { Watch, Decline };

struct ChanceCase {
    const char* what;
    std::vector<ShowScript> shows;  // how the rewarded ads shown go
    Answer answer;
    bool stillIn;                   // the batsman survives the dismissal
};

class SecondChanceInTheMatch : public ::testing::TestWithParam<ChanceCase> {};

TEST_P(SecondChanceInTheMatch, TheOfferDecidesTheDismissalAndPlayGoesOn) {
    const ChanceCase& c = GetParam();
    {
        PlayedMatch m(3, 5);
        auto& runner = m.runner;
        for (ShowScript s : c.shows) AdSdk::Get().ScriptShow(AdFormat::Rewarded, s);

        std::vector<BallData> finished;
        auto token = DeliveryEvents::OnBallFinished.Add([&](BallData& b) { finished.push_back(b); });
        // The computer plays the player's shots, so the player's batsman gets out in play.
        auto offer = &PlayedMatch::OfferOpen;
        while (!offer() && Time::realtimeSinceStartup < 4000) {
            if (MatchState::_1stTeamBat) PlayedMatch::ComputerPlaysForThePlayer(false);
            runner.Step(1);
        }
        ASSERT_TRUE(offer()) << c.what << ": no dismissal of the player's batsman";
        EXPECT_EQ(Time::timeScale, 0) << "the game holds still while the offer is up";
        BattingScorecard* card = MatchSceneRig::Current().flow->_battingScoreCard1;
        if (!MatchState::_1stTeamBat || MatchState::_inning == 2) card = MatchSceneRig::Current().flow->_battingScoreCard2;
        const int wickets = card->_wickets;
        const size_t before = finished.size();

        ASSERT_TRUE(Press(c.answer == Answer::Watch ? "WatchAd" : "NoThanks"));
        // The ad plays out in real time; a failed or skipped one leaves the offer to its countdown.
        runner.RunUntil([&] { return finished.size() > before; }, 30);
        ASSERT_GT(finished.size(), before) << c.what << ": the delivery never ended";
        const BallData& b = finished[before];
        EXPECT_EQ(card->_wickets, c.stillIn ? wickets : wickets + 1) << c.what;
        EXPECT_EQ(b._noBall, c.stillIn) << c.what << ": a second chance scores the delivery as a no-ball";
        EXPECT_FALSE(offer()) << c.what;
        EXPECT_EQ(Time::timeScale, 1) << c.what;
        // Play goes on: the next delivery is bowled.
        EXPECT_TRUE(runner.RunUntil([&] { return finished.size() > before + 1; }, 60)) << c.what;
        DeliveryEvents::OnBallFinished.Remove(token);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SecondChanceInTheMatch,
    ::testing::Values(ChanceCase{"ad watched to its end", {ShowScript::WatchToEnd}, Answer::Watch, true},
                      ChanceCase{"declined", {}, Answer::Decline, false},
                      ChanceCase{"ad skipped", {ShowScript::CloseEarly}, Answer::Watch, false},
                      ChanceCase{"ad failed to open", {ShowScript::FailToOpen}, Answer::Watch, false}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// The offer is a box over play like the others: the first match's swipe tip waits under it and
// comes back for the next ball faced, and the pause box's resume leaves the game frozen behind it.
TEST(SecondChanceOffer, TheTipsWaitUnderItAndAResumeDoesNotRunPlayBehindIt) {
    PlayedMatch m(3, 5);
    auto& runner = m.runner;
    GameObject* canvas = GameObject::Find("TutorialCanvas");
    ASSERT_NE(canvas, nullptr);
    FirstMatchTutorial* tutorial = canvas->GetComponent<FirstMatchTutorial>();
    auto tipUp = [&] { return tutorial->panel && tutorial->panel->activeInHierarchy(); };
    // Nobody swipes for the player: the swipe is never learnt and his batsman is soon out.
    bool tipSeen = false;
    while (!PlayedMatch::OfferOpen() && Time::realtimeSinceStartup < 4000) {
        runner.Step(1);
        tipSeen = tipSeen || tipUp();
    }
    ASSERT_TRUE(PlayedMatch::OfferOpen()) << "no dismissal of the player's batsman";
    ASSERT_TRUE(tipSeen) << "the swipe tip never came up while the player batted";
    runner.Step(2);
    EXPECT_FALSE(tipUp()) << "the tip shows over the offer";

    m.flow()->PauseGame();
    runner.Step(1);
    ASSERT_TRUE(Press("ResumeBtn"));
    runner.Step(2);
    EXPECT_EQ(Time::timeScale, 0) << "the resume ran play on behind the offer";
    EXPECT_FALSE(tipUp());

    ASSERT_TRUE(Press("NoThanks"));
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_TRUE(runner.RunUntil(tipUp, 60)) << "the tip did not come back for the next ball";
    EXPECT_EQ(tutorial->showing(), FirstMatchTutorial::Step::Swipe);
}

// A won match's prize is multiplied after an ad watched to its end, once, and the coins are
// in the store; a second payout or the other button pays nothing more.
class PrizeMultiplier : public ::testing::TestWithParam<int> {};

TEST_P(PrizeMultiplier, AWatchedAdMultipliesTheWonPrizeOnceAndSavesIt) {
    const int factor = GetParam();
    bool won = false;
    // Quick one-over matches, the computer playing for the player, until the player wins one; a
    // lost match shows no multiplier and a payout there pays nothing.
    for (uint64_t seed = 1; seed <= 8 && !won; ++seed) {
        SCOPED_TRACE(seed);
        PlayedMatch m(seed, 1, 200);
        auto& runner = m.runner;
        MatchManager* flow = m.flow();
        auto* pilot = flow->gameObject()->GetComponent<MatchAutopilot>();
        while (!pilot->finished && Time::realtimeSinceStartup < 4000) {
            PlayedMatch::ComputerPlaysForThePlayer(true);
            runner.Step(1);
        }
        ASSERT_TRUE(pilot->finished);
        const int paid = CurrencyManager::instance->GetCoins();
        GameObject* button = flow->Reward2xBtns[factor == 2 ? 0 : 1];
        if (!flow->result.playerWon) {
            for (GameObject* b : flow->Reward2xBtns) EXPECT_FALSE(b->activeSelf()) << "a multiplier on a lost match";
            AdSdk::Get().ScriptShow(AdFormat::Rewarded, ShowScript::WatchToEnd);
            button->GetComponent<Button>()->onClick.Invoke();
            runner.RunFor(8);
            EXPECT_EQ(CurrencyManager::instance->GetCoins(), paid) << "a lost match's prize was multiplied";
            continue;
        }
        won = true;
        AdSdk::Get().ScriptShow(AdFormat::Rewarded, ShowScript::CloseEarly);
        button->GetComponent<Button>()->onClick.Invoke();
        runner.RunFor(8);
        EXPECT_EQ(CurrencyManager::instance->GetCoins(), paid) << "an ad closed early paid";
        AdSdk::Get().ScriptShow(AdFormat::Rewarded, ShowScript::WatchToEnd);
        button->GetComponent<Button>()->onClick.Invoke();
        ASSERT_TRUE(runner.RunUntil([&] { return CurrencyManager::instance->GetCoins() != paid; }, 15));
        runner.RunFor(3);
        const int multiplied = paid + 200 * (factor - 1);
        EXPECT_EQ(CurrencyManager::instance->GetCoins(), multiplied);
        EXPECT_EQ(KeyValueStore::Main().GetInt("Coins", 0), multiplied) << "the prize is in the store";
        EXPECT_EQ(KeyValueStore::Main().GetInt("mWon", 0), 1) << "beside the result";
        EXPECT_EQ(flow->MatchPrize, 200 * factor);
        // Another watched ad, through either button, pays nothing more.
        for (GameObject* other : flow->Reward2xBtns) {
            AdSdk::Get().ScriptShow(AdFormat::Rewarded, ShowScript::WatchToEnd);
            other->GetComponent<Button>()->onClick.Invoke();
            runner.RunFor(8);
        }
        EXPECT_EQ(CurrencyManager::instance->GetCoins(), multiplied);
    }
    EXPECT_TRUE(won) << "the player won none of the matches";
}

// The match's end has its cross-promotion panel: one of our games, whose download button opens
// its store page and closes the panel.
TEST(MatchEndPromotion, TheCrossPromotionPanelIsInTheMatchAndOpensTheStorePage) {
    {
        PlayedMatch m(1, 1);
        LogCapture log;
        MatchManager* flow = MatchSceneRig::Current().flow;
        ASSERT_TRUE(flow->showPromotion);
        ASSERT_TRUE(flow->showPromotion()) << "no promotion panel in the match";
        GameObject* panel = GameObject::Find("PromoPanel");
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->activeInHierarchy());
        std::string shown = GameObject::Find("GameName")->GetComponent<Text>()->text;
        bool known = false;
        std::string link;
        for (const CVS_AdData& g : HouseAdCatalogue::Promotions())
            if (g.gameName == shown) known = true, link = g.adURL;
        EXPECT_TRUE(known) << shown;
        ASSERT_TRUE(Press("DownloadBtn"));
        EXPECT_TRUE(log.Contains(StoreLinks::DetailsPage(link))) << "the store page was not opened";
        EXPECT_FALSE(panel->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Factors, PrizeMultiplier, ::testing::Values(2, 3),
                         [](const auto& info) { return std::to_string(info.param) + "X"; });

} // namespace
