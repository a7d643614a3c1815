// The crowd under play, in the match scene as the game builds it: a murmur from the start that
// rises on a boundary or a wicket and settles back, and stays put for a dot ball.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Network.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/AppController.h"
#include "game/events/DeliveryEvents.h"
#include "game/match/MatchScene.h"
#include "game/match/MatchSceneRig.h"
#include "game/scoring/GameClock.h"
#include "game/stadium/CrowdAmbience.h"

using namespace engine;
using K = DeliveryEvents::cricketeventType;

// Drives the real match scene by raising hit events by hand and reads the crowd's volume after
// each one. The order of the cases matters little, since each waits for the murmur to settle
// first.
TEST(CrowdAmbience, TheMurmurRisesOnABoundaryOrAWicketAndSettles) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    HeadlessRunner runner(engine, 1.0 / 60);
    Random::Seed(2);
    KeyValueStore::SetMain(KeyValueStore::InMemory());
    Network::SetReachable(false);
    AppController::ResetToDefaults();
    MatchSceneRig::Options o;
    // With the computer on both sides and the autopilot on, the scene needs no player input while
    // the test runs the clock.
    o.computerBothSides = o.autopilot = true;
    o.characters = false;
    MatchSceneRig::Install(o);
    MatchScene::Register();
    SceneManager::LoadScene(MatchScene::kBuildIndex);
    runner.Step(2);
    GameObject* g = GameObject::Find("CrowdAmbience");
    ASSERT_NE(g, nullptr);
    auto* crowd = g->GetComponent<CrowdAmbience>();
    ASSERT_NE(crowd, nullptr);
    ASSERT_TRUE(crowd->loop && crowd->loop->clip) << "the murmur has its clip";
    EXPECT_TRUE(crowd->loop->loop);
    // The expected volumes come from the component's own settings, so retuning the crowd does not
    // break the test.
    const float base = crowd->settings.baseVolume;
    EXPECT_NEAR(crowd->loop->volume, base, 1e-4f) << "the murmur from the start";

    struct Case {
        K kind;
        bool rises;
    };
    for (const Case c : std::vector<Case>{{K::Six, true}, {K::Four, true}, {K::Out, true}, {K::Miss, false}, {K::NotOut, false}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Half a second more than the settling time lets the rise of the case before die away, so
        // that the next check starts from the base.
        runner.RunFor(crowd->settings.settleSeconds + 0.5);
        ASSERT_NEAR(crowd->level(), base, 1e-4f);
        DeliveryEvents::OnHitEvent.Raise(c.kind, 0.0f);
        runner.Step(1);
        // One frame after the event the volume must have covered over four fifths of the way to
        // the peak. With a base of 0.2 and a peak of 0.7, say, it must be above 0.6.
        if (c.rises) EXPECT_GT(crowd->loop->volume, base + 0.8f * (crowd->settings.peakVolume - base));
        else EXPECT_NEAR(crowd->loop->volume, base, 1e-4f);
        // Halfway through settling the level has to lie strictly between base and peak, which
        // shows a gradual fall and not a sudden drop.
        runner.RunFor(crowd->settings.settleSeconds / 2);
        if (c.rises) {
            EXPECT_GT(crowd->level(), base);
            EXPECT_LT(crowd->level(), crowd->settings.peakVolume);
        }
    }
    KeyValueStore::SetMain(nullptr);
    GameClock::Reset();
    Log::SetConsoleEnabled(true);
}
