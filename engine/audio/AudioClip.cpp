/*
 * Builds in-memory PCM clips from sample vectors, encoded bytes, files or a generated sine. Load
 * reads the file and passes its bytes to Decode, which picks a decoder by the leading bytes and
 * hands the result to FromSamples for checking. FromSamples returns null on a bad format, while
 * Decode and Load turn a failure into a Silent clip. Each clip takes its id from one shared
 * counter.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Starts at 1, so no clip is given the 0 that id_ holds by default. Atomic, so clips made on
// different threads still get different ids.
std::atomic<uint64_t> g_nextClipId{1};
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<int16_t> samples) {
    if (channels < 1 || channels > 2) {
        Log::Error("audio clip " + name + ": " + std::to_string(channels) + " channels (only mono and stereo play)");
        return nullptr;
    }
    if (sampleRate < 8000 || sampleRate > 192000) {
        Log::Error("audio clip " + name + ": sample rate " + std::to_string(sampleRate) + " is out of range");
        return nullptr;
    }
    // Drops an incomplete last frame: 5 stereo samples become 4. The channel check above also
    // keeps this from dividing by zero.
    if (samples.size() % size_t(channels) != 0) samples.resize(samples.size() - samples.size() % channels);
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name = std::move(name);
    clip->sampleRate_ = sampleRate;
    clip->channels_ = channels;
    clip->samples_ = std::move(samples);
    clip->id_ = g_nextClipId++;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Decode(const std::vector<uint8_t>& bytes, std::string name) {
    DecodedAudio audio;
    std::string error;
    bool ok = false;
    // The size tests come first because std::equal reads four bytes without checking that they
    // exist.
    if (bytes.size() >= 12 && std::equal(bytes.begin(), bytes.begin() + 4, "RIFF"))
        ok = DecodeWav(bytes.data(), bytes.size(), audio, error);
    else if (bytes.size() >= 4 && std::equal(bytes.begin(), bytes.begin() + 4, "OggS"))
        ok = DecodeOgg(bytes.data(), bytes.size(), audio, error);
    else
        error = "neither a WAV nor an OGG file";
    if (!ok) {
        Log::Error("audio clip " + name + ": " + error);
        return Silent(std::move(name));
    }
    // Copied because the name is moved into FromSamples, and the fallback below still needs it if
    // that returns null.
    const std::string label = name;
    auto clip = FromSamples(std::move(name), audio.sampleRate, audio.channels, std::move(audio.samples));
    return clip ? clip : Silent(label);  // FromSamples said why
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name) {
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name = std::move(name);
    clip->sampleRate_ = 22050;
    clip->channels_ = 1;
    clip->id_ = g_nextClipId++;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string name = path;
    // The directory goes before the extension, so a dot in a folder name cannot cut the path:
    // "v1.2/hit.wav" becomes "hit.wav", then "hit".
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    // A dot in first place is kept, as cutting there would leave an empty name.
    if (auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    if (!in) {
        Log::Error("audio clip " + path + ": cannot open the file");
        return Silent(std::move(name));
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes, name);
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float hz, double seconds, float amplitude,
                                           int sampleRate) {
    // Half a second at 22050 gives 11025 samples, and a negative length gives none.
    int64_t n = std::max<int64_t>(0, int64_t(std::llround(seconds * sampleRate)));
    std::vector<int16_t> s(static_cast<size_t>(n));
    const double w = 2 * 3.14159265358979 * hz / sampleRate;
    for (int64_t i = 0; i < n; ++i) s[size_t(i)] = int16_t(std::lround(32767.0 * amplitude * std::sin(w * double(i))));
    return FromSamples(std::move(name), sampleRate, 1, std::move(s));
}

} // namespace engine
