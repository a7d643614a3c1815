// Fielding cost per physics step with every fielder chasing: the fielders' and the keeper's
// updates for one step, on the whole fielding side of the match (nine fielders, the bowler turned
// fielder and the keeper), with the ball rolling through the outfield.
//   build/release/bench/bench_fielding
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/delivery/Ball.h"
#include "game/fielding/FieldingRig.h"
#include "game/fielding/Fielder.h"
#include "game/fielding/GoalKeeper.h"

using namespace engine;

namespace {

void BM_FieldingStepAllChasing(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    Time::deltaTime = 1.0f / 240.0f;
    FieldingRig::Settings s;
    s.withModels = state.range(0) != 0;
    auto parts = FieldingRig::Build(s, {}, {});
    // The bowler as the tenth fielder.
    GameObject* bowler = GameObject::Create("BowlerFielder");
    auto* extra = bowler->AddComponent<Fielder>();
    extra->Target = parts.throwTarget;
    parts.fielders.push_back(extra);
    GameObject* ballObj = GameObject::Create("Ball");
    ballObj->tag = "Ball";
    ballObj->AddComponent<SphereCollider>()->radius = 0.036f;
    ballObj->AddComponent<Rigidbody>();
    Ball* ball = ballObj->AddComponent<Ball>();
    ball->_balldata.hitbyBat = true;
    Ball::_ball = ball;
    float z = -40;
    for (auto _ : state) {
        // Keep the ball out of everyone's reach so nobody stops to pick it up.
        z = z > 40 ? -40 : z + 0.05f;
        ballObj->transform().SetPosition({200, 0.036f, z});
        for (Fielder* f : parts.fielders) {
            f->myState = Fielder::State::Chase;
            f->Update();
        }
        parts.keeper->Update();
        benchmark::ClobberMemory();
    }
    state.counters["fielders"] = double(parts.fielders.size()) + 1;
    Ball::_ball = nullptr;
}
BENCHMARK(BM_FieldingStepAllChasing)->Arg(0)->Arg(1)->ArgNames({"models"});

}  // namespace

BENCHMARK_MAIN();
