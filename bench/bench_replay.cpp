// Wall time of replaying a whole 20-over match (both innings, every end-of-delivery wait and
// next-batsman walk on the virtual clock) through the headless scorecards. Goal: 50 ms a match.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "game/replay/CricsheetReader.h"
#include "game/replay/GameRulesTally.h"
#include "game/replay/ReplayDriver.h"

namespace {

const CricsheetMatch& Match() {
    static const CricsheetMatch match = [] {
        std::string error;
        auto m = CricsheetReader::ReadFile(std::filesystem::path(KORVALEN_SOURCE_DIR) / "tests" / "game" / "replay" /
                                               "fixtures" / "ipl_335982.json",
                                           error);
        if (!m) engine::Log::Error(error);
        return m ? *m : CricsheetMatch{};
    }();
    return match;
}

void BM_ReplayMatchThroughScorecards(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    ReplayOptions options;
    options.frameSeconds = static_cast<double>(state.range(0)) / 1000.0;
    options.fixedDeltaTime = static_cast<float>(options.frameSeconds);
    int deliveries = 0;
    for (const auto& in : Match().innings)
        for (const auto& o : in.overs) deliveries += static_cast<int>(o.deliveries.size());
    for (auto _ : state) {
        ReplayReport r = ReplayDriver::Run(Match(), options);
        benchmark::DoNotOptimize(r.innings.data());
    }
    state.counters["deliveries"] = deliveries;
    state.SetLabel("frame " + std::to_string(state.range(0)) + " ms");
}
BENCHMARK(BM_ReplayMatchThroughScorecards)->Arg(100)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_RulesTally(benchmark::State& state) {
    for (auto _ : state) {
        ReplayReport r = GameRulesTally::Run(ReplayPlan::Build(Match()));
        benchmark::DoNotOptimize(r.innings.data());
    }
}
BENCHMARK(BM_RulesTally)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
