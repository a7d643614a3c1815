// Frame time of the demo stadium rendered offscreen through the GL backend (on CI and dev
// machines that is Mesa's llvmpipe software rasteriser). Each measured frame is a whole engine
// frame — update, scene walk, draw submission — plus glFinish, so the figure includes the
// rasterising, not just the command recording. Reports the median and 95th percentile frame
// time and the draw calls per frame as counters.
// The match scene's frame is measured by bench_match_frame.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/demo/DemoScene.h"

#include <benchmark/benchmark.h>

#include "FrameTimes.h"

namespace {

void BM_DemoSceneFrame(benchmark::State& state) {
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
    e.BeginConstruction();
    DemoScene::Build();
    e.EndConstruction();
    for (int i = 0; i < 30; ++i) e.Frame(1.0 / 60.0);  // uploads and first-use costs out of the way
    target.backend().Finish();

    MeasureFrames(state, e, target.backend());
    rs.SetBackend(nullptr);
}

// 915x412 is a phone in landscape in CSS pixels, 1830x824 the same at a pixel ratio of 2 (the
// browser build is measured at both by tests/web/measure.mjs).
BENCHMARK(BM_DemoSceneFrame)->Args({915, 412})->Args({1830, 824})->Args({1280, 720})->Args({2400, 1080})->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
