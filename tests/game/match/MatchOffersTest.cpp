// The rewarded offers of a played match, in the match scene as the game builds it for a player,
// on a device with no network: the second chance after the player's batsman is out.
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
#include "game/economy/RewardAdPanels.h"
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

} // namespace
