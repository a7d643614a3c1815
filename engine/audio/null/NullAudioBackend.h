#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing but keeps the books: which clip played, on whose behalf, when it started and
// ended (in real seconds of the runner's clock) and how long it was heard. Used headless and when
// no output device opens; tests assert on its history.
class NullAudioBackend : public AudioBackend {
public:
    enum class End { Playing, Finished, Stopped };
    struct Play {
        VoiceId voice = 0;
        std::string clip;
        std::string who;
        bool loop = false;
        float gain = 1;        // latest gain
        double startedAt = 0;  // real seconds
        double endedAt = -1;   // -1 while playing
        double heard = 0;      // seconds of the clip played (loops count every pass)
        End end = End::Playing;
    };

    NullAudioBackend();
    std::string_view Name() const override { return "null"; }
    VoiceId Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop, std::string_view who) override;
    void SetGain(VoiceId voice, float gain) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void Advance(double realSeconds) override;

    // Every voice ever started, in start order.
    const std::vector<Play>& History() const { return history_; }
    // The voices playing now.
    std::vector<const Play*> Playing() const;
    const Play* Find(VoiceId voice) const;
    double now() const { return clock_; }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0;
        size_t record = 0;
    };
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<Play> history_;
    double clock_ = 0;
    VoiceId next_ = 1;
};

} // namespace engine
