// A whole 20-over match headless, the computer on both sides, through the real match scene on
// the virtual clock: wall time, match seconds per wall second and the process's peak memory.
//   build/release/bench/bench_match
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <sstream>
#include <string>

#include "game/sim/SimMatch.h"

namespace {

void BM_TwentyOverMatch(benchmark::State& state) {
    double playSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        SimMatchOptions o;
        o.overs = 20;
        o.seed = uint64_t(state.range(0));
        std::ostringstream out;
        const auto t0 = std::chrono::steady_clock::now();
        RunSimMatch(o, out);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // The result line ends with "(N s of play)".
        const std::string text = out.str();
        const auto at = text.rfind(" s of play)");
        const auto open = text.rfind('(', at);
        if (at != std::string::npos && open != std::string::npos)
            playSeconds += std::stod(text.substr(open + 1, at - open - 1));
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["match_s_per_wall_s"] = wallSeconds > 0 ? playSeconds / wallSeconds : 0;
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_TwentyOverMatch)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
