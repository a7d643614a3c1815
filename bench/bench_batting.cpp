// Swipe-to-shot latency: frames from the frame in which a pointer event is delivered to the frame
// in which the striker's swing starts (0 = the same frame, 1 = the next), with the whole batting
// rig and its on-screen controls live. A press, then one move that crosses the threshold: the
// latency is counted from the move. Also reports the wall time of the frame that reads the
// swipe and starts the swing.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/batting/BattingRig.h"
#include "game/batting/BattingUiManager.h"
#include "game/batting/BatsmanController.h"
#include "game/delivery/BowlingUiManager.h"

namespace {

void Frame(engine::Engine& e) { e.Frame(1.0 / 60.0); }

void BM_SwipeToSwing(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::AudioSystem::preferNullBackend = true;
    engine::Random::Seed(1);
    engine::Engine e;
    e.System<engine::InputSystem>().SetScreenSize(1920, 1080);
    engine::GameObject::Create("BowlingUi")->AddComponent<BowlingUiManager>();
    BattingRig::Options o;
    o.characters = state.range(0) != 0;
    BattingRig::Built rig = BattingRig::Build(o);
    for (int i = 0; i < 5; ++i) Frame(e);
    engine::Input::InjectTap(300, 700);
    Frame(e);
    Frame(e);

    long swings = 0, frames = 0, worst = 0;
    double swingFrameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Let the last swing finish so the next one can start.
        while (rig.striker->hitting) Frame(e);
        engine::Input::InjectPointerDown(960, 540);
        Frame(e);
        engine::Input::InjectPointerMove(960, 540 + 200);
        state.ResumeTiming();
        long n = 0;
        const auto t0 = std::chrono::steady_clock::now();
        Frame(e);
        swingFrameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        while (!rig.striker->hitting && n < 10) {
            Frame(e);
            ++n;
        }
        state.PauseTiming();
        engine::Input::InjectPointerUp(960, 740);
        Frame(e);
        state.ResumeTiming();
        frames += n;
        worst = std::max(worst, n);
        ++swings;
    }
    state.counters["latency_frames"] = swings ? double(frames) / swings : -1;
    state.counters["worst_frames"] = double(worst);
    state.counters["swing_frame_us"] = swings ? swingFrameSeconds / swings * 1e6 : 0;
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_SwipeToSwing)->Arg(0)->Arg(1)->ArgName("characters")->Iterations(200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
