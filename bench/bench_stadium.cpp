// Frame time of the match field in each stadium, from the broadcast camera, rendered offscreen
// through the GL backend (llvmpipe on CI and dev machines). The field is built as the match's
// screenshot builds it (stand-in sides), the game clock is then stopped so every stadium is
// measured on the same still delivery; the crowd keeps moving, as it does in a paused match.
//   build/release/bench/bench_stadium
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/match/MatchScene.h"

#include <benchmark/benchmark.h>

#include "FrameTimes.h"

namespace {

void BM_MatchFieldFrame(benchmark::State& state) {
    const int stadium = static_cast<int>(state.range(0)), ground = static_cast<int>(state.range(1));
    const int w = 1280, h = 720;
    engine::Log::SetConsoleEnabled(false);
    engine::OffscreenRenderer target;
    if (!target.Open(w, h)) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    engine::Engine e;
    auto& rs = e.System<engine::RenderSystem>();
    rs.SetBackend(&target.backend());
    rs.SetScreenSize(w, h);
    engine::Random::Seed(1);
    MatchScene::Options o;
    o.stadium = stadium;
    o.ground = ground;
    e.BeginConstruction();
    MatchScene::Build(o);
    e.EndConstruction();
    for (int i = 0; i < 60; ++i) e.Frame(1.0 / 60.0);  // uploads and first-use costs out of the way
    engine::Time::timeScale = 0;
    target.backend().Finish();

    MeasureFrames(state, e, target.backend());
    engine::Time::timeScale = 1;
    rs.SetBackend(nullptr);
}

// Arguments: stadium, outfield look.
BENCHMARK(BM_MatchFieldFrame)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Args({2, 0})->Args({2, 1})
    ->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
