// Frame time of the match field mid-delivery (the scene `korvalen --screenshot` draws) rendered offscreen through the GL backend (on CI and dev
// machines that is Mesa's llvmpipe software rasteriser). Each measured frame is a whole engine
// frame — update, scene walk, draw submission — plus glFinish, so the figure includes the
// rasterising, not just the command recording. Reports the median and 95th percentile frame
// time and the draw calls per frame as counters.
// The match as it is played is measured by bench_match_frame.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/input/InputSystem.h"
#include "game/data/Teams.h"
#include "game/match/MatchScene.h"

#include <benchmark/benchmark.h>

#include "FrameTimes.h"

namespace {

void BM_FieldFrame(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    engine::OffscreenRenderer target;
    if (!target.Open(w, h)) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    engine::Engine e;
    auto& rs = e.System<engine::RenderSystem>();
    rs.SetBackend(&target.backend());
    rs.SetScreenSize(w, h);
    rs.maxSceneHeight = static_cast<int>(state.range(2));  // the graphics quality's cap (0: none)
    e.System<engine::InputSystem>().SetScreenSize(w, h);
    e.BeginConstruction();
    engine::GameObject::Create("Teams")->AddComponent<Teams>();
    MatchScene::Build();
    e.EndConstruction();
    for (int i = 0; i < 30; ++i) e.Frame(1.0 / 60.0);  // uploads and first-use costs out of the way
    target.backend().Finish();

    MeasureFrames(state, e, target.backend());
    rs.SetBackend(nullptr);
}

// 915x412 is a phone in landscape in CSS pixels, 2401x1081 the same at a pixel ratio of 2.625, and
// 1830x824 at a ratio of 2 (tests/web/measure.mjs measures the browser build at these).
// The third figure is the 3D scene's height cap of a graphics quality (720 medium, 480 low).
BENCHMARK(BM_FieldFrame)
    ->ArgNames({"w", "h", "cap"})
    ->Args({915, 412, 0})
    ->Args({1830, 824, 0})
    ->Args({2401, 1081, 0})
    ->Args({2401, 1081, 720})
    ->Args({2401, 1081, 480})
    ->Args({1280, 720, 0})
    ->Args({2400, 1080, 0})
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
