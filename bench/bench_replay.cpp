// Wall time of replaying a whole 20-over match (both innings, every end-of-delivery wait and
// next-batsman walk on the virtual clock) through the headless scorecards. Goal: 50 ms a match.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "game/replay/CricsheetReader.h"
#include "game/replay/GameRulesTally.h"
#include "game/replay/ReplayDriver.h"

namespace {

// The file is parsed on the first call and kept, so later callers share one object. A failed read
// is logged and yields an empty match with no innings instead of stopping the program.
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
    // The argument is in milliseconds: 250 gives 0.25 s. The fixed step is set to the same length
    // as the frame, so both change together between runs.
    options.frameSeconds = static_cast<double>(state.range(0)) / 1000.0;
    options.fixedDeltaTime = static_cast<float>(options.frameSeconds);
    int deliveries = 0;
    // Counted outside the timed loop, only for the counter. Wides and no-balls listed in an over
    // count too, so the sum can exceed six per over.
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

// One over of `n` wides then six dot balls, and a one-over reply: the this-over strip grows by a
// chip each delivery, so any per-frame cost that walks the whole UI shows up as quadratic here.
CricsheetMatch WidesMatch(int n) {
    CricsheetMatch m;
    m.overs = 20;
    m.teams = {"Reds", "Blues"};
    // Gives each side "Reds 1" to "Reds 11" or "Blues 1" to "Blues 11". The names in the
    // deliveries below have to match these.
    for (const std::string& team : m.teams)
        for (int i = 1; i <= 11; ++i) m.players[team].push_back(team + " " + std::to_string(i));
    auto ball = [](const std::string& bat, const std::string& other, const std::string& bowl, bool wide) {
        CricsheetDelivery d;
        d.batter = bat;
        d.non_striker = other;
        d.bowler = bowl;
        // The one run goes into the wides, the extras and the total together, so the three agree.
        // A dot ball keeps the defaults.
        if (wide) d.wides = d.runsExtras = d.runsTotal = 1;
        return d;
    };
    CricsheetInnings first;
    first.team = "Reds";
    CricsheetOver over;
    // The wides come first, so the six balls that complete the over arrive last. With n = 250 this
    // single over holds 256 deliveries.
    for (int i = 0; i < n; ++i) over.deliveries.push_back(ball("Reds 1", "Reds 2", "Blues 11", true));
    for (int i = 0; i < 6; ++i) over.deliveries.push_back(ball("Reds 1", "Reds 2", "Blues 11", false));
    first.overs.push_back(over);
    CricsheetInnings second;
    second.team = "Blues";
    CricsheetOver reply;
    for (int i = 0; i < 6; ++i) reply.deliveries.push_back(ball("Blues 1", "Blues 2", "Reds 11", false));
    second.overs.push_back(reply);
    m.innings = {first, second};
    return m;
}

void BM_ReplayOverOfWides(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const CricsheetMatch match = WidesMatch(static_cast<int>(state.range(0)));
    ReplayOptions options;
    options.frameSeconds = 0.1;
    options.fixedDeltaTime = 0.1f;
    for (auto _ : state) {
        ReplayReport r = ReplayDriver::Run(match, options);
        benchmark::DoNotOptimize(r.innings.data());
    }
    state.counters["wides"] = static_cast<double>(state.range(0));
}
// Each size is replayed once. The sizes double, so a linear cost roughly doubles from row to row
// while a quadratic one roughly quadruples.
BENCHMARK(BM_ReplayOverOfWides)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RulesTally(benchmark::State& state) {
    for (auto _ : state) {
        // The plan is rebuilt in each iteration, so its cost is part of the measured time.
        ReplayReport r = GameRulesTally::Run(ReplayPlan::Build(Match()));
        benchmark::DoNotOptimize(r.innings.data());
    }
}
BENCHMARK(BM_RulesTally)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
