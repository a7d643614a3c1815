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
#include "game/flow/BowlingUiManager.h"
#include "game/flow/MatchManager.h"
#include "game/match/AppController.h"
#include "game/scenes/MatchScene.h"
#include "game/scoring/ScoreCardManager.h"

using namespace engine;

// Loads the match scene with no input and lets it run for 60 simulated seconds, counting
// deliveries through two static events. The seed, in-memory store, mode and match statics are set
// before the scene loads, so its start-up reads known values.
TEST(MatchSceneRun, BowlsAndScoresDeliveriesByItself) {
    Engine engine;
    Random::Seed(1);
    KeyValueStore::SetMain(KeyValueStore::InMemory());
    AppController::mode = 0;
    MatchManager::ResetStatics();
    int released = 0, finished = 0;
    uint64_t firstReleaseFrame = 0;
    auto t1 = BowlingUiManager::OnThrowBall.Add([&] {
        // The post-increment makes the test true for the first release alone; the frame is printed
        // and not checked.
        if (released++ == 0) firstReleaseFrame = Time::frameCount;
    });
    auto t2 = ScoreCardManager::OnBallFinished.Add([&](BallData&) { ++finished; });
    MatchScene::Register();
    SceneManager::LoadScene(MatchScene::kBuildIndex);
    HeadlessRunner runner(engine, 1.0 / 60.0);
    runner.RunFor(60);
    std::printf("released %d, finished %d in 60 s; first release at frame %llu\n", released, finished,
                static_cast<unsigned long long>(firstReleaseFrame));
    // A ball may still be in flight when the time runs out, so releases may exceed finishes.
    EXPECT_GE(finished, 5);
    EXPECT_GE(released, finished);
    // The handlers capture locals by reference, so they must leave the static events before the
    // test returns.
    BowlingUiManager::OnThrowBall.Remove(t1);
    ScoreCardManager::OnBallFinished.Remove(t2);
    SceneManager::Unregister(MatchScene::kBuildIndex);
}
