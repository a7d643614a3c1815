#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

class AudioClip;

using VoiceId = uint32_t;  // 0 is never a voice

// The device side of audio: plays clips as independent voices. AudioSystem owns one backend and
// drives it from the frame loop; AudioSources never talk to it directly.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view Name() const = 0;

    // Starts a clip from its beginning; 0 if it cannot play. An empty clip never plays, on every
    // backend. `who` labels the voice (the source's object name) for diagnostics.
    virtual VoiceId Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop, std::string_view who) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // False once the voice has ended (a one-shot reached its end, or it was stopped).
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Seconds into the clip.
    virtual double Position(VoiceId voice) const = 0;
    // Real time passed since the last call (audio runs on real time, whatever the time scale).
    virtual void Advance(double realSeconds) = 0;
};

} // namespace engine
