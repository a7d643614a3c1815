// The rewarded offers of a played match, in the match scene as the game builds it for a player,
// on a device with no network: the second chance after the player's batsman is out, and the
// doubled or tripled prize of a won match.
#include <gtest/gtest.h>

#include "engine/ads/AdSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Network.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/batting/BattingUiManager.h"
#include "game/data/AppController.h"
#include "game/data/BallData.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/RewardAdPanels.h"
#include "game/match/MatchAutopilot.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/events/DeliveryEvents.h"
#include "game/events/MatchState.h"
#include "game/match/MatchManager.h"
#include "game/match/MatchScene.h"
#include "game/match/MatchSceneRig.h"
#include "game/scoring/BattingScorecard.h"

using namespace engine;

namespace {

enum class Answer { Watch, Decline };

struct ChanceCase {
    const char* what;
    std::vector<ShowScript> shows;  // how the rewarded ads shown go
    Answer answer;
    bool stillIn;                   // the batsman survives the dismissal
};

void Press(const char* name) {
    GameObject* g = GameObject::Find(name);
    ASSERT_NE(g, nullptr) << name;
    g->GetComponent<Button>()->onClick.Invoke();
}

class SecondChanceInTheMatch : public ::testing::TestWithParam<ChanceCase> {};

TEST_P(SecondChanceInTheMatch, TheOfferDecidesTheDismissalAndPlayGoesOn) {
    const ChanceCase& c = GetParam();
    Log::SetConsoleEnabled(false);
    {
        Engine engine;
        HeadlessRunner runner(engine);
        Random::Seed(3);
        Time::timeScale = 1;
        KeyValueStore::SetMain(KeyValueStore::InMemory());
        Network::SetReachable(false);
        AppController::ResetToDefaults();
        AppController::mode = AppController::kQuickPlay;
        AppController::overs = 5;
        MatchSceneRig::Options o;
        o.autopilot = true;  // the flow's boxes; the player's side is the player's
        o.characters = false;
        MatchSceneRig::Install(o);
        MatchScene::Register();
        SceneManager::LoadScene(MatchScene::kBuildIndex);
        runner.Step(1);
        for (ShowScript s : c.shows) AdSdk::Get().ScriptShow(AdFormat::Rewarded, s);

        std::vector<BallData> finished;
        auto token = DeliveryEvents::OnBallFinished.Add([&](BallData& b) { finished.push_back(b); });
        // The computer plays the player's shots, so the player's batsman gets out in play.
        auto offer = [] { return RewardAdPanels::Instance && RewardAdPanels::Instance->chanceOffered(); };
        while (!offer() && Time::realtimeSinceStartup < 4000) {
            if (MatchState::_1stTeamBat)
                if (BattingUiManager* ui = MatchSceneRig::Current().batting.ui.Get()) ui->BattingAi = true;
            runner.Step(1);
        }
        ASSERT_TRUE(offer()) << c.what << ": no dismissal of the player's batsman";
        EXPECT_EQ(Time::timeScale, 0) << "the game holds still while the offer is up";
        BattingScorecard* card = MatchSceneRig::Current().flow->_battingScoreCard1;
        if (!MatchState::_1stTeamBat || MatchState::_inning == 2) card = MatchSceneRig::Current().flow->_battingScoreCard2;
        const int wickets = card->_wickets;
        const size_t before = finished.size();

        if (c.answer == Answer::Watch) Press("WatchAd");
        else Press("NoThanks");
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
        KeyValueStore::SetMain(nullptr);
    }
    Log::SetConsoleEnabled(true);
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

// A won match's prize is multiplied after an ad watched to its end, once, and the coins are
// in the store; a second payout or the other button pays nothing more.
class PrizeMultiplier : public ::testing::TestWithParam<int> {};

TEST_P(PrizeMultiplier, AWatchedAdMultipliesTheWonPrizeOnceAndSavesIt) {
    const int factor = GetParam();
    Log::SetConsoleEnabled(false);
    {
        Engine engine;
        HeadlessRunner runner(engine);
        Random::Seed(1);
        Time::timeScale = 1;
        KeyValueStore::SetMain(KeyValueStore::InMemory());
        Network::SetReachable(false);
        AppController::ResetToDefaults();
        AppController::mode = AppController::kQuickPlay;
        AppController::overs = 1;
        AppController::matchPrize = 200;
        MatchSceneRig::Options o;
        o.autopilot = true;
        o.characters = false;
        MatchSceneRig::Install(o);
        MatchScene::Register();
        SceneManager::LoadScene(MatchScene::kBuildIndex);
        runner.Step(1);
        MatchManager* flow = MatchSceneRig::Current().flow;
        auto* pilot = flow->gameObject()->GetComponent<MatchAutopilot>();
        // The computer plays the player's part of every delivery.
        while (!pilot->finished && Time::realtimeSinceStartup < 4000) {
            if (BattingUiManager* ui = MatchSceneRig::Current().batting.ui.Get()) ui->BattingAi = true;
            if (BowlingUiManager* ui = BowlingUiManager::_bowlingUiManager.Get()) ui->BowlingAi = true;
            runner.Step(1);
        }
        ASSERT_TRUE(pilot->finished);
        ASSERT_TRUE(flow->result.playerWon) << "this seed's match is the player's";
        const int paid = CurrencyManager::instance->GetCoins();
        GameObject* button = flow->Reward2xBtns[factor == 2 ? 0 : 1];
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
        KeyValueStore::SetMain(nullptr);
    }
    Log::SetConsoleEnabled(true);
}

INSTANTIATE_TEST_SUITE_P(Factors, PrizeMultiplier, ::testing::Values(2, 3),
                         [](const auto& info) { return std::to_string(info.param) + "X"; });

} // namespace
