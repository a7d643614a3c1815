#pragma once
// The measuring loop of the frame benchmarks: each iteration is one whole engine frame (update,
// scene walk, draw submission) plus the backend's finish, so the figure includes the
// rasterising, not just the command recording. Reports the median and 95th percentile of the
// whole frame, the median of the engine's own part (before the finish), and the last frame's
// draw calls and triangles; callers add their own counters after.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/Engine.h"

template <class Backend>
void MeasureFrames(benchmark::State& state, engine::Engine& e, Backend& backend, double frameSeconds = 1.0 / 60.0) {
    std::vector<double> ms, engineMs;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        e.Frame(frameSeconds);
        const auto t1 = std::chrono::steady_clock::now();
        backend.Finish();
        const auto t2 = std::chrono::steady_clock::now();
        const double s = std::chrono::duration<double>(t2 - t0).count();
        state.SetIterationTime(s);
        ms.push_back(s * 1000.0);
        engineMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    std::sort(engineMs.begin(), engineMs.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    state.counters["engine_ms"] = engineMs[engineMs.size() / 2];
    state.counters["draw_calls"] = backend.Stats().drawCalls;
    state.counters["triangles"] = backend.Stats().triangles;
}
