// Cost of the store on the game thread: a save at a save point (50 changed keys, the size of an
// end-of-match write), a cached read, and opening the file at start.
// The file lives under $KORVALEN_BENCH_DIR (default: the system temp folder); point it at the
// storage you care about, since the cost of a save is mostly the disk's sync.
#include "engine/store/KeyValueStore.h"

#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

using engine::KeyValueStore;

namespace {

std::filesystem::path BenchFile(const char* name) {
    const char* dir = std::getenv("KORVALEN_BENCH_DIR");
    std::filesystem::path base = dir && *dir ? dir : std::filesystem::temp_directory_path();
    auto file = base / (std::string("korvalen-bench-") + name + "-" + std::to_string(::getpid()) + ".db");
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    return file;
}

void RemoveBenchFile(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

// A store holding a plausible amount of progress: a few hundred keys of every type.
void FillLikeAPlayedGame(KeyValueStore& store) {
    for (int t = 0; t < 10; ++t)
        for (int s = 0; s < 11; ++s) {
            store.SetInt("TeamXI" + std::to_string(t) + std::to_string(s), s);
            store.SetString("PlayersName" + std::to_string(t) + std::to_string(s), "Player name");
        }
    store.SetFloat("MusicVolume", 0.75f);
    store.Save();
}

void BM_Save50ChangedKeys(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const auto file = BenchFile("save");
    {
        KeyValueStore store(file);
        FillLikeAPlayedGame(store);
        int round = 0;
        for (auto _ : state) {
            ++round;
            for (int k = 0; k < 50; ++k) store.SetInt("mKey" + std::to_string(k), round + k);
            if (!store.Save()) state.SkipWithError("save failed");
        }
    }
    RemoveBenchFile(file);
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_Save50ChangedKeys)->Unit(benchmark::kMicrosecond);

void BM_GetIntCached(benchmark::State& state) {
    auto store = KeyValueStore::InMemory();
    FillLikeAPlayedGame(*store);
    store->SetInt("Coins", 1000);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("Coins", 100));
}
BENCHMARK(BM_GetIntCached);

void BM_OpenAndLoad(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const auto file = BenchFile("open");
    {
        KeyValueStore store(file);
        FillLikeAPlayedGame(store);
    }
    for (auto _ : state) {
        KeyValueStore store(file);
        benchmark::DoNotOptimize(store.GetInt("TeamXI00"));
    }
    RemoveBenchFile(file);
}
BENCHMARK(BM_OpenAndLoad)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
