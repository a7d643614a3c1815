// The match scene plays on its own: the computer bowls delivery after delivery and each is scored.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "game/delivery/Ball.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/match/MatchManager.h"
#include "game/data/AppController.h"
#include "game/match/MatchScene.h"
#include "game/scoring/ScoreCardManager.h"
#include "game/events/MatchState.h"
#include "game/events/DeliveryEvents.h"

using namespace engine;

TEST(MatchSceneRun, BowlsAndScoresDeliveriesByItself) {
    Engine engine;
    // Seed, store and match state are set before the scene loads, so it starts from the same
    // random sequence and an in-memory store on each run.
    Random::Seed(1);
    KeyValueStore::SetMain(KeyValueStore::InMemory());
    AppController::mode = 0;
    MatchState::ResetStatics();
    int released = 0, finished = 0;
    uint64_t firstReleaseFrame = 0;
    // Added before the scene loads, so the first release is counted too; the post-increment lets
    // only that one set the frame.
    auto t1 = DeliveryEvents::OnThrowBall.Add([&] {
        if (released++ == 0) firstReleaseFrame = Time::frameCount;
    });
    auto t2 = DeliveryEvents::OnBallFinished.Add([&](BallData&) { ++finished; });
    MatchScene::Register();
    SceneManager::LoadScene(MatchScene::kBuildIndex);
    HeadlessRunner runner(engine, 1.0 / 60.0);
    // Sixty seconds of game time, 3,600 frames.
    runner.RunFor(60);
    std::printf("released %d, finished %d in 60 s; first release at frame %llu\n", released, finished,
                static_cast<unsigned long long>(firstReleaseFrame));
    EXPECT_GE(finished, 5);
    // The last ball may still be in flight when time is up: 6 released and 5 finished passes.
    EXPECT_GE(released, finished);
    // Both listeners hold references to locals of this test, so they are removed before it
    // returns.
    DeliveryEvents::OnThrowBall.Remove(t1);
    DeliveryEvents::OnBallFinished.Remove(t2);
    SceneManager::Unregister(MatchScene::kBuildIndex);
}
