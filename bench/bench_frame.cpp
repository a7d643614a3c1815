// Frame time of the demo stadium rendered offscreen through the GL backend (on CI and dev
// machines that is Mesa's llvmpipe software rasteriser). Each measured frame is a whole engine
// frame — update, scene walk, draw submission — plus glFinish, so the figure includes the
// rasterising, not just the command recording. Reports the median and 95th percentile frame
// time and the draw calls per frame as counters.
// The match case plays the real match scene, the computer on both sides, with every character on
// the field and the UI, and measures frames once deliveries are under way.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Network.h"
#include "engine/platform/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/KeyValueStore.h"
#include "game/match/AppController.h"
#include "game/matchflow/MatchSceneRig.h"
#include "game/scenes/DemoScene.h"
#include "game/scenes/MatchScene.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <vector>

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

    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        e.Frame(1.0 / 60.0);
        target.backend().Finish();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        ms.push_back(s * 1000.0);
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
        state.counters["draw_calls"] = target.backend().Stats().drawCalls;
        state.counters["triangles"] = target.backend().Stats().triangles;
    }
    rs.SetBackend(nullptr);
}

// The match scene as it is played: toss, intro and the first deliveries go by without drawing
// (fast, on the virtual clock), then every measured frame is drawn while the match goes on.
void BM_MatchSceneFrame(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    engine::Log::SetConsoleEnabled(false);
    engine::OffscreenRenderer target;
    if (!target.Open(w, h)) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    engine::Engine e;
    auto& rs = e.System<engine::RenderSystem>();
    rs.SetScreenSize(w, h);
    engine::Random::Seed(1);
    engine::Time::timeScale = 1;
    engine::KeyValueStore::SetMain(engine::KeyValueStore::InMemory());
    engine::Network::SetReachable(false);
    AppController::ResetToDefaults();
    AppController::mode = AppController::kQuickPlay;
    AppController::overs = 20;
    MatchSceneRig::Options rig;
    rig.computerBothSides = true;
    rig.autopilot = true;
    rig.characters = true;
    MatchSceneRig::Install(rig);
    MatchScene::Register();
    engine::SceneManager::LoadScene(MatchScene::kBuildIndex);
    engine::HeadlessRunner runner(e, 1.0 / 60.0);
    runner.RunFor(45);  // toss and intro done, deliveries under way
    rs.SetBackend(&target.backend());
    for (int i = 0; i < 30; ++i) e.Frame(1.0 / 60.0);  // uploads and first-use costs out of the way
    target.backend().Finish();

    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        e.Frame(1.0 / 60.0);
        target.backend().Finish();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        ms.push_back(s * 1000.0);
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
        state.counters["draw_calls"] = target.backend().Stats().drawCalls;
        state.counters["triangles"] = target.backend().Stats().triangles;
        state.counters["characters"] = double(rs.RigCount());
        state.counters["renderers"] = double(rs.RendererCount());
    }
    rs.SetBackend(nullptr);
    engine::SceneManager::Unregister(MatchScene::kBuildIndex);
}
BENCHMARK(BM_MatchSceneFrame)->Args({1280, 720})->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

// 915x412 is a phone in landscape in CSS pixels, 1830x824 the same at a pixel ratio of 2 (the
// browser build is measured at both by tests/web/measure.mjs).
BENCHMARK(BM_DemoSceneFrame)->Args({915, 412})->Args({1830, 824})->Args({1280, 720})->Args({2400, 1080})->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
