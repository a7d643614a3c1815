// One delivery from the release to the ball's destruction, headless on the virtual clock at
// 1/240 s physics: the computer's good-length ball on the match field, stumps, pads and volumes.
#include <benchmark/benchmark.h>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "game/delivery/Ball.h"
#include "game/delivery/DeliveryRig.h"
#include "game/delivery/StandInStriker.h"
#include "game/delivery/Bowler.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/figures/CharacterStats.h"
#include "game/fielding/GoalKeeper.h"
#include "game/data/PlayerStats.h"
#include "game/match/MatchField.h"
#include "game/scoring/ScoreCardManager.h"
#include "game/events/DeliveryEvents.h"
#include "game/fielding/Fielder.h"

using namespace engine;

// The delivery as the match scene builds it: the bowler fields once he has bowled.
static DeliveryRig::Settings BowlerFields() {
    DeliveryRig::Settings s;
    s.addBowlerFielder = Fielder::AddToBowler;
    return s;
}

static void BM_DeliveryReleaseToDestruction(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    Random::Seed(5);
    KeyValueStore::SetMain(KeyValueStore::InMemory());
    // Four physics steps fit in each 1/60 s frame that the runner below advances.
    Time::fixedDeltaTime = 1.0f / 240.0f;
    // Static so that the address given to the bowler's CharacterStats outlives the engine, which
    // is declared earlier and so would be destroyed after a plain local.
    static PlayerStats bowler;
    bowler.bowlingForce = 380;
    DeliveryRig::Refs rig;
    // The builder fills rig by reference, so rig holds nothing usable until the scene has been
    // built.
    SceneManager::Register(2, {"Bench", [&] {
                                   MatchField::Build();
                                   rig = DeliveryRig::Build(BowlerFields());
                                   StandInStriker::Build();
                                   GameObject::Create("Keeper")->AddComponent<GoalKeeper>();
                                   rig.bowler->gameObject()->GetComponent<CharacterStats>()->_playerStats = &bowler;
                               }});
    SceneManager::LoadScene(2);
    HeadlessRunner runner(engine, 1.0 / 60.0);
    runner.Step(5);
    bool finished = false;
    auto token = DeliveryEvents::OnBallFinished.Add([&](BallData&) { finished = true; });
    double simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Hidden by hand before the event is raised: a button still showing from earlier would
        // satisfy the wait below at once.
        rig.ui->_BowlBtn->gameObject()->SetActive(false);
        DeliveryEvents::OnNewBall.Raise();
        // The bowl button is back once the bowler is prepared and the last run-up is over.
        runner.RunUntil([&] { return rig.ui->_BowlBtn->gameObject()->activeSelf() && !rig.bowler->busy; }, 10);
        rig.ui->_bowlingAim->transform().SetLocalPosition({-0.2f, 0, 0});
        // With its animator off the bar keeps the half fill set next, so each delivery starts from
        // the same aim and speed bar.
        rig.ui->_speedBarAnim->SetEnabled(false);
        rig.ui->_speedBar->SetFillAmount(0.5f);
        rig.ui->BowlBtn();
        bool released = false;
        auto t = DeliveryEvents::OnThrowBall.Add([&] { released = true; });
        runner.RunUntil([&] { return released; }, 10);
        // The handler refers to released, which dies with this iteration, so it has to go before
        // the next one.
        DeliveryEvents::OnThrowBall.Remove(t);
        // Still true from the previous delivery; without the reset the timed wait would end
        // immediately.
        finished = false;
        const double from = Time::time;
        // Only the run from release to finish is timed; the run-up and the bookkeeping stay
        // outside the clock.
        state.ResumeTiming();
        runner.RunUntil([&] { return finished; }, 30);
        state.PauseTiming();
        simulated += Time::time - from;
        state.ResumeTiming();
    }
    DeliveryEvents::OnBallFinished.Remove(token);
    // Virtual seconds per delivery, not wall time: 900 simulated seconds over 200 deliveries would
    // give 4.5.
    state.counters["game_s_per_delivery"] = simulated / static_cast<double>(state.iterations());
    // The registered builder captures this function's locals by reference, so it must not stay
    // registered after the return.
    SceneManager::Unregister(2);
}
BENCHMARK(BM_DeliveryReleaseToDestruction)->Unit(benchmark::kMillisecond)->Iterations(200);

BENCHMARK_MAIN();
