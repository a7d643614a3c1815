// Start-up and scene changes of the real menus on the software renderer (Mesa's llvmpipe through
// the offscreen GL target), on the wall clock:
// - BM_ColdStartToMenu: from opening the GL target (the first thing the game does) through the
//   splash and the loading screen to the first frame of the main menu that takes a press. The
//   splash's own one-second wait is reported apart ("splash_wait_s") and taken out of
//   "to_menu_s"; "total_s" keeps it.
// - BM_MenuFrame: one frame of the main menu at rest (its dressing room filmed live beside the
//   play button), frame plus finish, median and 95th percentile.
// - BM_MenuToPractice: from the press on a practice button to the first rendered frame of the
//   practice scene, with the ads gate open. The loading panel's own wait is reported apart.
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/data/AppController.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/GameScenes.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kW = 1280, kH = 720;
constexpr double kSplashWait = 1.0;   // Splash::waitTime
constexpr double kLoadingWait = 0.2;  // Loading::waitTime

double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Runs frames on the wall clock until `done` holds after a frame (or 10 s pass).
template <class F>
bool FramesUntil(engine::Engine& e, engine::OffscreenRenderer& target, F done) {
    auto last = Clock::now();
    const auto start = last;
    while (Since(start) < 10.0) {
        const auto now = Clock::now();
        e.Frame(std::chrono::duration<double>(now - last).count());
        target.backend().Finish();
        last = now;
        if (done()) return true;
    }
    return false;
}

void Setup() {
    engine::Log::SetConsoleEnabled(false);
    engine::AudioSystem::preferNullBackend = true;
    engine::KeyValueStore::SetMain(engine::KeyValueStore::InMemory());
    AppController::ResetToDefaults();
    GameScenes::Register();
}

void BM_ColdStartToMenu(benchmark::State& state) {
    Setup();
    double sum = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine::OffscreenRenderer target;
        if (!target.Open(kW, kH)) {
            state.SkipWithError("no offscreen GL context");
            return;
        }
        {
            engine::Engine e;
            auto& rs = e.System<engine::RenderSystem>();
            rs.SetBackend(&target.backend());
            rs.SetScreenSize(kW, kH);
            e.System<engine::InputSystem>().SetScreenSize(kW, kH);
            engine::SceneManager::LoadScene(0);
            // Interactive: the menu scene is in and its play control has been drawn once.
            const bool ok = FramesUntil(e, target, [] {
                return engine::SceneManager::ActiveSceneIndex() == 1 && MainMenuManager::instance &&
                       engine::GameObject::Find("PlayBtn");
            });
            const double s = Since(t0);
            if (!ok) state.SkipWithError("the menu never came");
            state.SetIterationTime(s);
            sum += s;
            rs.SetBackend(nullptr);
        }
    }
    const double mean = sum / static_cast<double>(state.iterations());
    state.counters["total_s"] = mean;
    state.counters["splash_wait_s"] = kSplashWait;
    state.counters["to_menu_s"] = mean - kSplashWait;
}

void BM_MenuToPractice(benchmark::State& state) {
    Setup();
    engine::OffscreenRenderer target;
    if (!target.Open(kW, kH)) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    double sum = 0;
    for (auto _ : state) {
        engine::Engine e;
        auto& rs = e.System<engine::RenderSystem>();
        rs.SetBackend(&target.backend());
        rs.SetScreenSize(kW, kH);
        e.BeginConstruction();
        engine::SceneManager::LoadScene(1);
        e.EndConstruction();
        for (int i = 0; i < 10; ++i) {
            e.Frame(1.0 / 60.0);
            target.backend().Finish();
        }
        const auto t0 = Clock::now();
        MainMenuManager::instance->StartBattingTraining();
        int framesInPractice = 0;
        const bool ok = FramesUntil(e, target, [&] {
            if (engine::SceneManager::ActiveSceneIndex() == 3) ++framesInPractice;
            return framesInPractice >= 1;
        });
        const double s = Since(t0);
        if (!ok) state.SkipWithError("practice never came");
        state.SetIterationTime(s);
        sum += s;
        rs.SetBackend(nullptr);
    }
    const double mean = sum / static_cast<double>(state.iterations());
    state.counters["total_s"] = mean;
    state.counters["loading_wait_s"] = kLoadingWait;
    state.counters["switch_s"] = mean - kLoadingWait;
}

} // namespace

BENCHMARK(BM_ColdStartToMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
void BM_MenuFrame(benchmark::State& state) {
    Setup();
    engine::OffscreenRenderer target;
    if (!target.Open(kW, kH)) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    engine::Engine e;
    auto& rs = e.System<engine::RenderSystem>();
    rs.SetBackend(&target.backend());
    rs.SetScreenSize(kW, kH);
    e.System<engine::InputSystem>().SetScreenSize(kW, kH);
    engine::SceneManager::LoadScene(1);
    // Past the menu's entrance and first uploads.
    for (int i = 0; i < 180; ++i) e.Frame(1.0 / 60.0);
    target.backend().Finish();
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        e.Frame(1.0 / 60.0);
        target.backend().Finish();
        const double s = Since(t0);
        state.SetIterationTime(s);
        ms.push_back(s * 1000.0);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    state.counters["draw_calls"] = target.backend().Stats().drawCalls;
    rs.SetBackend(nullptr);
}

BENCHMARK(BM_MenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_MenuToPractice)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
