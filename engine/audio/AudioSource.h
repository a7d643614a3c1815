#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// A player on an object. Play() starts `clip` from the beginning and cuts whatever this source
// was playing through Play (a commentator's new line cuts off the last); PlayOneShot() layers a
// clip over everything, each one-shot running to its end. Volume is linear 0..1, heard through
// the mixer group named by `outputGroup`. Playback runs in real time, so pausing the game does
// not slow or stop sounds. Disabling the source, hiding or destroying its object stops all its
// sounds. An empty clip (a broken file) plays nothing, on every backend, and says so once.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    // Plays `clip` each time the source becomes enabled on an active object (a horn shown with
    // its truck). Off by default: most sources play on cue.
    bool playOnEnable = false;
    std::string outputGroup = "Master";

    void Play();
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    // Stops the Play voice and every one-shot.
    void Stop();

    // The clip started by Play is still sounding.
    bool isPlaying() const;
    // Seconds into the Play voice's clip (0 when it is not playing).
    double time() const;
    // Voices of this source now sounding (the Play voice and the one-shots).
    int voiceCount() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Called by the AudioSystem once per frame: forget ended voices, apply volume and mixer.
    void Refresh(AudioBackend& backend);

private:
    float Gain(float scale) const;
    bool CanPlay(const char* what);
    // False for a clip with no sound, with one error line per clip and source.
    bool Audible(const AudioClip& c, const char* what);
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    VoiceId main_ = 0;
    std::vector<OneShot> oneShots_;
    bool registered_ = false;
    bool groupReported_ = false;
    std::vector<uint64_t> reportedEmpty_;  // ids of empty clips already reported
};

} // namespace engine
