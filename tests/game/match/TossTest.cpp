/*
 * Plays the coin toss headless with a hand-built scene of a ground, a landing volume, a coin and a
 * match flow whose panel, buttons and texts are bare objects. Each test seeds the random
 * generator, drops the coin through the shared Call helper and steps frames until the result panel
 * opens, then compares what the scene shows with the static TossManager::Heads. That flag,
 * isGrounded and the toss object's landed outlive a single toss, so tests that toss repeatedly
 * clear the last two and hide the panel before each new call. A parameterised fixture carries on
 * past the toss into the choice of side.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Team.h"
#include "game/data/TeamsData.h"
#include "game/scoring/GameClock.h"
#include "game/match/MatchManager.h"
#include "game/data/AppController.h"
#include "game/data/Teams.h"
#include "game/match/TossManager.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

class TossTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        // Four physics steps fit in each 1/60 s frame. At 5 m/s the coin, 4 cm across, moves about
        // 2 cm per step instead of 8 cm per frame.
        Time::fixedDeltaTime = 1.0f / 240.0f;
        PhysicsWorld::Get().SetGravity({0, -9.81f, 0});
        KeyValueStore::SetMain(KeyValueStore::InMemory());
        AppController::ResetToDefaults();
        GameClock::Reset();
        if (!Teams::instance) GameObject::Create("Teams")->AddComponent<Teams>();
        GameObject* ground = GameObject::Create("Ground");
        // Centred half a metre down with a height of 1, the box has its top at y = 0, the height
        // the landing volume is centred on.
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {20, 1, 20};
        GameObject* zone = GameObject::Create("TossZone");
        auto* vol = zone->AddComponent<BoxCollider>();
        vol->isTrigger = true;
        // Reaches from y = -0.1 to 0.1, so a coin resting on the ground is inside it.
        vol->size = {20, 0.2f, 20};
        toss = zone->AddComponent<TossManager>();
        coin = GameObject::Create("Coin");
        coin->tag = "TossCoin";
        coin->AddComponent<SphereCollider>()->radius = 0.02f;
        auto* rb = coin->AddComponent<Rigidbody>();
        rb->SetMass(0.5f);
        face = coin->AddComponent<MeshRenderer>();
        toss->TossCoin = coin;
        toss->CoinsMesh = face;
        // The materials are told apart by name alone: the first test reads the name back from the
        // coin's renderer.
        toss->HeadsTex = std::make_shared<Material>("heads");
        toss->TailsTex = std::make_shared<Material>("tails");
        flow = GameObject::Create("Flow")->AddComponent<MatchManager>();
        flow->_tossbox2 = GameObject::Create("Result");
        flow->_tossbox2->SetActive(false);
        flow->_batBtn = GameObject::Create("Bat");
        flow->_bowlBtn = GameObject::Create("Bowl");
        flow->_tossWinText = GameObject::Create("Win")->AddComponent<Text>();
        flow->_tosschooseText = GameObject::Create("Choose")->AddComponent<Text>();
        flow->_tossWinFlag1 = GameObject::Create("WinFlag")->AddComponent<Image>();
        // The first team is the player's and the second the opponents', as the flag checks after a
        // won and a lost toss rely on.
        flow->_team1 = TeamsData::Shared()._teams[0];
        flow->_team2 = TeamsData::Shared()._teams[1];
        runner.Step(1);
    }
    void TearDown() override {
        KeyValueStore::SetMain(nullptr);
        Log::SetConsoleEnabled(true);
    }
    // Calls, and plays on until the result panel opens.
    void Call(int side, float coinHeight) {
        // The height sets how soon the coin lands, so it must be in place before the side is
        // called.
        coin->transform().SetPosition({0, coinHeight, 0});
        flow->ChoseSide(side);
        // Gives up after 1200 frames, 20 s of game time. A panel left open by an earlier toss
        // would end the loop at once, so it has to be hidden before calling.
        for (int i = 0; i < 60 * 20 && !flow->_tossbox2->activeSelf(); ++i) runner.Step(1);
        ASSERT_TRUE(flow->_tossbox2->activeSelf());
    }

    LogCapture log;
    // Must stay above the runner, which is built with a reference to it; members are constructed
    // in this order and destroyed in reverse.
    Engine engine;
    HeadlessRunner runner{engine, 1.0 / 60};
    TossManager* toss = nullptr;
    GameObject* coin = nullptr;
    MeshRenderer* face = nullptr;
    MatchManager* flow = nullptr;
};

// However early the coin comes down, it shows the face that was drawn.
TEST_F(TossTest, TheLandedCoinShowsTheDrawnFaceEvenWhenItLandsBeforeTheDraw) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        Random::Seed(seed);
        TossManager::isGrounded = false;
        toss->landed = false;
        flow->_tossbox2->SetActive(false);
        // Dropped into the landing volume from 5 cm: down long before the one-second draw.
        Call(0, 0.15f);
        ASSERT_NE(face->GetSharedMaterial(), nullptr);
        EXPECT_EQ(face->GetSharedMaterial()->name, TossManager::Heads ? "heads" : "tails");
    }
}

TEST_F(TossTest, AWonTossOffersBothChoicesAndALostOneOnlyTheOpponentsChoice) {
    int won = 0, lost = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        Random::Seed(seed);
        TossManager::isGrounded = false;
        toss->landed = false;
        flow->_tossbox2->SetActive(false);
        Call(1, 2.0f);
        const bool playerWon = !TossManager::Heads;  // he called tails
        if (playerWon) {
            ++won;
            EXPECT_EQ(flow->_tossWinText->text, "You Have Won The Toss");
            EXPECT_EQ(flow->_tossWinFlag1->sprite, flow->_team1->_flag) << "the winner's flag";
            EXPECT_TRUE(flow->_batBtn->activeSelf() && flow->_bowlBtn->activeSelf());
            EXPECT_EQ(flow->_tosschooseText->text, "Choose Batting or Bowling");
        } else {
            ++lost;
            EXPECT_EQ(flow->_tossWinText->text, "You Have Lost The Toss");
            EXPECT_EQ(flow->_tossWinFlag1->sprite, flow->_team2->_flag) << "the winner's flag";
            // Exactly one button may remain after a lost toss, and it is the player's side: with
            // only Bat left, the opponents have taken the ball.
            EXPECT_NE(flow->_batBtn->activeSelf(), flow->_bowlBtn->activeSelf());
            EXPECT_EQ(flow->_tosschooseText->text, flow->_batBtn->activeSelf() ? "Opponents have chosen to Ball first"
                                                                                : "Opponents have chosen to Bat first");
        }
    }
    // Without these two counts, twelve seeds that all fell the same way would pass with one branch
    // never checked.
    EXPECT_GT(won, 0);
    EXPECT_GT(lost, 0);
}

// Play is seeded from the clock: launches at different moments toss both faces, while a launch
// given a seed tosses the same face every time.
TEST_F(TossTest, EachLaunchTossesAfreshUnlessItIsGivenASeed) {
    auto tossAfterLaunch = [this](std::optional<uint64_t> seed, uint64_t clock) {
        Random::SeedForPlay(seed, clock);
        TossManager::isGrounded = false;
        toss->landed = false;
        flow->_tossbox2->SetActive(false);
        Call(1, 2.0f);
        return TossManager::Heads;
    };
    // A set keeps one entry per distinct face, so a size of 2 means both came up.
    std::set<bool> faces;
    for (uint64_t launch = 0; launch < 8; ++launch)
        faces.insert(tossAfterLaunch(std::nullopt, 1798000000000000000ull + launch * 1234567ull));
    EXPECT_EQ(faces.size(), 2u) << "eight launches came down on one face";
    // The toss at clock 1 is the reference; clocks 2, 3 and 99 must repeat its face, showing that
    // the given seed overrides the clock.
    const bool first = tossAfterLaunch(42, 1);
    for (uint64_t clock : {2ull, 3ull, 99ull}) EXPECT_EQ(tossAfterLaunch(42, clock), first) << "--seed 42 replays";
}

// Batting or bowling, chosen after a toss: the coin and its landing volume are gone from the field.
class TossChoice : public TossTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TossChoice, OnceTheSideIsChosenTheCoinAndItsVolumeLeaveTheField) {
    Random::Seed(1);
    Call(0, 2.0f);
    // Confirms the coin is still on the field after the toss, so its absence below is due to the
    // choice.
    ASSERT_TRUE(coin->activeInHierarchy());
    if (GetParam()) flow->ChooseBatting();
    else flow->ChooseBowling();
    runner.Step(1);
    EXPECT_FALSE(coin->activeInHierarchy());
    EXPECT_FALSE(toss->gameObject()->activeInHierarchy());
    // The coin is the only sphere the fixture creates, so any swept sphere counted here would be
    // the coin.
    EXPECT_EQ(PhysicsWorld::Get().Stats().sweptSpheres, 0) << "the coin still costs a physics body";
}

// Bool() runs the test once with false and once with true, and the lambda names the runs "bowling"
// and "batting" in the test output.
INSTANTIATE_TEST_SUITE_P(Sides, TossChoice, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "batting" : "bowling"); });

// The toss has its own close view: off before the throw, on from the throw with the coin in the
// middle of the picture all the way up and down, off again once the toss has settled.
}  // namespace
