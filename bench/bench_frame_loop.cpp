// Frame-loop cost: Update dispatch and routine resume, on the headless virtual clock.
//   build/release/bench/bench_frame_loop
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
// Does almost no work in Update, so the measured time is mostly the cost of the dispatch.
struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += Time::deltaTime; }
};

// The loop never ends and suspends once per pass, so each running routine costs one resume per
// frame.
struct Looper : Component {
    int count = 0;
    Routine Loop() {
        for (;;) {
            co_await NextFrame();
            ++count;
        }
    }
};

// An empty frame, to subtract the loop's fixed cost from the per-item figures.
double EmptyFrameNs() {
    Engine e;
    Time::fixedDeltaTime = 1.0f / 60.0f;
    auto t0 = std::chrono::steady_clock::now();
    // Averaged over 20000 frames, because a single empty frame is too short to time well.
    for (int i = 0; i < 20000; ++i) e.Frame(1.0 / 60);
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / 20000;
}

void BM_UpdateDispatch(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const int n = int(state.range(0));
    // Measured before this benchmark creates its own engine, so the two engines never exist
    // together.
    double empty = EmptyFrameNs();
    Engine e;
    Time::fixedDeltaTime = 1.0f / 60.0f;
    for (int i = 0; i < n; ++i) GameObject::Create("S")->AddComponent<Spinner>();
    // One untimed frame first, so that first-frame work on the new objects stays out of the
    // figure.
    e.Frame(1.0 / 60);
    for (auto _ : state) e.Frame(1.0 / 60);
    // Inverted rate: time divided by updates. With n = 1000, 500 iterations taking 0.05 s are
    // 500000 updates, or 100 ns each. The frame's fixed cost is still included; an empty frame of
    // 2000 ns adds 2 ns per update.
    state.counters["ns_per_update"] = benchmark::Counter(
        double(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["empty_frame_ns"] = empty;
}

void BM_RoutineResume(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const int n = int(state.range(0));
    Engine e;
    Time::fixedDeltaTime = 1.0f / 60.0f;
    for (int i = 0; i < n; ++i) {
        auto* l = GameObject::Create("L")->AddComponent<Looper>();
        l->StartRoutine(l->Loop());
    }
    e.Frame(1.0 / 60);
    for (auto _ : state) e.Frame(1.0 / 60);
    // Same inverted rate as for updates, with one resume per routine per frame; here the fixed
    // cost is spread over only n = 200.
    state.counters["ns_per_resume"] = benchmark::Counter(
        double(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The mixed world: 1,000 updating objects and 200 running routines in one frame.
void BM_MixedFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine e;
    Time::fixedDeltaTime = 1.0f / 60.0f;
    for (int i = 0; i < 1000; ++i) GameObject::Create("S")->AddComponent<Spinner>();
    for (int i = 0; i < 200; ++i) {
        auto* l = GameObject::Create("L")->AddComponent<Looper>();
        l->StartRoutine(l->Loop());
    }
    e.Frame(1.0 / 60);
    // No per-item counter here: the reported time is that of one whole frame.
    for (auto _ : state) e.Frame(1.0 / 60);
}
} // namespace

// The arguments match the object and routine counts of the mixed frame, so the three results can
// be compared.
BENCHMARK(BM_UpdateDispatch)->Arg(1000);
BENCHMARK(BM_RoutineResume)->Arg(200);
BENCHMARK(BM_MixedFrame);
BENCHMARK_MAIN();
