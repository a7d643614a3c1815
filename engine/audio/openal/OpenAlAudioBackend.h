#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace engine {

// Plays through OpenAL Soft. Two ways to open it: the default output device (the game), or a
// loopback device that renders only when Advance is called, into memory (tests, and offline
// checks of what the mix sounds like: deterministic, no sound card, no wall clock).
// Voices are non-positional (listener-relative at the origin): the game's sounds are all 2D.
class OpenAlAudioBackend : public AudioBackend {
public:
    // Null with the reason in `error` when no device opens.
    static std::unique_ptr<OpenAlAudioBackend> OpenDevice(std::string& error);
    // Stereo float output at `sampleRate`; null (with `error`) when the loopback extension is
    // missing.
    static std::unique_ptr<OpenAlAudioBackend> OpenLoopback(int sampleRate, std::string& error);
    ~OpenAlAudioBackend() override;

    std::string_view Name() const override { return loopback_ ? "openal-loopback" : "openal"; }
    VoiceId Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop, std::string_view who) override;
    void SetGain(VoiceId voice, float gain) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void Advance(double realSeconds) override;

    // Loopback only: while enabled, every rendered frame is kept (interleaved stereo floats).
    void SetCapture(bool enabled) { capture_ = enabled; }
    const std::vector<float>& captured() const { return captured_; }
    void ClearCapture() { captured_.clear(); }
    int sampleRate() const { return sampleRate_; }

private:
    OpenAlAudioBackend() = default;
    bool MakeCurrent() const;
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void Prune();

    struct Voice {
        unsigned source = 0;
        std::shared_ptr<const AudioClip> clip;
    };
    struct Buffer {
        unsigned name = 0;
        std::weak_ptr<const AudioClip> clip;
    };
    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    bool loopback_ = false;
    int sampleRate_ = 0;
    double pendingFrames_ = 0;
    bool capture_ = false;
    std::vector<float> captured_;
    std::vector<float> scratch_;
    void* render_ = nullptr;  // alcRenderSamplesSOFT
    std::unordered_map<VoiceId, Voice> voices_;
    std::unordered_map<uint64_t, Buffer> buffers_;
    VoiceId next_ = 1;
};

} // namespace engine
