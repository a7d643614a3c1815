// Clip decoding cost. The headline counter is decode_per_audio_s: decoding time per second of
// sound, for a spoken commentary line (mono 22 kHz, the shape of every line the game loads) and
// for the stereo test tone.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace {

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void DecodeFile(benchmark::State& state, const std::string& relative) {
    const auto bytes = ReadFile(std::string(KORVALEN_SOURCE_DIR) + "/" + relative);
    auto probe = engine::AudioClip::Decode(bytes, "probe");
    if (!probe) {
        state.SkipWithError("the clip did not decode");
        return;
    }
    const double seconds = probe->length();
    for (auto _ : state) {
        auto clip = engine::AudioClip::Decode(bytes, "bench");
        benchmark::DoNotOptimize(clip);
    }
    state.counters["audio_s"] = seconds;
    // Inverted rate: seconds of decoding per second of sound (printed as a time: 250us = 0.25 ms/s).
    state.counters["decode_per_audio_s"] =
        benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_DecodeSpokenLineOgg(benchmark::State& state) { DecodeFile(state, "bench/data/spoken_line_mono_22k.ogg"); }
void BM_DecodeStereoToneOgg(benchmark::State& state) {
    DecodeFile(state, "tests/engine/audio/data/tone440_stereo_44k.ogg");
}

BENCHMARK(BM_DecodeSpokenLineOgg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeStereoToneOgg)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
