#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Decoded sound: interleaved 16-bit PCM, mono or stereo, kept in memory (clips are short:
// commentary lines, hits, crowd loops). Shared between sources by shared_ptr.
class AudioClip {
public:
    std::string name;

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    int64_t frames() const { return channels_ > 0 ? int64_t(samples_.size()) / channels_ : 0; }
    double length() const { return sampleRate_ > 0 ? double(frames()) / sampleRate_ : 0.0; }
    // Unique per clip in this run; backends key their device buffers on it.
    uint64_t id() const { return id_; }

    // True when there is nothing to hear (a file that failed to load, or no samples at all).
    bool empty() const { return samples_.empty(); }

    // Loads a .wav or .ogg file (chosen by content, not by extension). A file that cannot be read
    // or decoded, or holds no sound, gets one error line and an empty clip of that name, so the
    // game carries on without that sound; it is never null.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // Decodes bytes in memory; `name` labels the clip and the error lines. Same fallback as Load.
    static std::shared_ptr<AudioClip> Decode(const std::vector<uint8_t>& bytes, std::string name);
    // A clip with no samples: what a broken file turns into.
    static std::shared_ptr<AudioClip> Silent(std::string name);
    // From samples already in memory (1 or 2 channels, rate 8000..192000); null with an error
    // line otherwise.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<int16_t> samples);
    // A mono sine tone, for tests and placeholder sounds. amplitude is 0..1 of full scale.
    static std::shared_ptr<AudioClip> Tone(std::string name, float hz, double seconds, float amplitude,
                                           int sampleRate = 22050);

private:
    AudioClip() = default;
    int sampleRate_ = 0;
    int channels_ = 0;
    std::vector<int16_t> samples_;
    uint64_t id_ = 0;
};

// Decoders behind AudioClip::Decode. On failure they return false and say why in `error`.
struct DecodedAudio {
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples;
};
struct ClipDecodeSettings {
    // The longest sound decoded into memory (a music loop is the longest we ship). A compressed
    // stream that decodes past it is refused, so a small hostile file cannot make a huge clip.
    double maxSeconds = 180;
};
bool DecodeWav(const uint8_t* data, size_t size, DecodedAudio& out, std::string& error);
bool DecodeOgg(const uint8_t* data, size_t size, DecodedAudio& out, std::string& error,
               const ClipDecodeSettings& settings = {});

} // namespace engine
