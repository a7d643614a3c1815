/*
 * Plays clips through the AudioSystem's backend, tracking one main voice and a list of overlapping
 * one-shots by voice id. Play and PlayOneShot pass the same checks, CanPlay and then Audible,
 * before they start a voice. Refresh later drops ended voices and reapplies gains, so changes to
 * volume or mixer levels reach sounds already playing. Stop forgets all the ids, and both
 * disabling and destroying go through it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

float AudioSource::Gain(float scale) const {
    float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    float s = std::isfinite(scale) ? std::max(0.0f, scale) : 0.0f;
    return v * s * AudioMixer::Main().GroupGain(outputGroup);
}

bool AudioSource::CanPlay(const char* what) {
    if (!isActiveAndEnabled()) {
        Log::Error("AudioSource on '" + gameObject()->name + "': " + what + " on a disabled source is ignored");
        return false;
    }
    // Flagged after the first report, so a source that plays often does not repeat the line.
    // GroupGain does the actual fallback to Master.
    if (!groupReported_ && !AudioMixer::Main().HasGroup(outputGroup)) {
        groupReported_ = true;
        Log::Error("AudioSource on '" + gameObject()->name + "': no mixer group '" + outputGroup +
                   "'; playing through Master");
    }
    return true;
}

bool AudioSource::Audible(const AudioClip& c, const char* what) {
    if (!c.empty()) return true;
    // Remembered by clip id, so each empty clip is reported once per source, however often it is
    // played.
    if (std::find(reportedEmpty_.begin(), reportedEmpty_.end(), c.id()) == reportedEmpty_.end()) {
        reportedEmpty_.push_back(c.id());
        Log::Error("AudioSource on '" + gameObject()->name + "': " + what + " of clip " + c.name +
                   ", which has no sound; nothing plays");
    }
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    AudioBackend& b = AudioSystem::Get().backend();
    // The old voice stops before the clip is checked, so Play with a missing or empty clip still
    // ends the previous sound.
    if (main_) {
        b.Stop(main_);
        main_ = 0;
    }
    if (!clip) {
        Log::Error("AudioSource on '" + gameObject()->name + "': Play with no clip");
        return;
    }
    if (!Audible(*clip, "Play")) return;
    main_ = b.Start(clip, Gain(1), loop, gameObject()->name);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!oneShot) {
        Log::Error("AudioSource on '" + gameObject()->name + "': PlayOneShot with no clip");
        return;
    }
    if (!Audible(*oneShot, "PlayOneShot")) return;
    AudioBackend& b = AudioSystem::Get().backend();
    // A failed start returns 0 and is not stored. The scale is kept with the voice because Refresh
    // needs it to work out the gain again.
    if (VoiceId v = b.Start(std::move(oneShot), Gain(volumeScale), false, gameObject()->name))
        oneShots_.push_back({v, volumeScale});
}

void AudioSource::Stop() {
    auto* sys = Engine::Get().FindSystem<AudioSystem>();
    // With no backend there is nothing to stop the voices on, so the ids are just forgotten.
    if (!sys || !sys->hasBackend()) {
        main_ = 0;
        oneShots_.clear();
        return;
    }
    AudioBackend& b = sys->backend();
    if (main_) b.Stop(main_);
    for (const auto& o : oneShots_) b.Stop(o.voice);
    main_ = 0;
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    auto* sys = Engine::Get().FindSystem<AudioSystem>();
    return main_ && sys && sys->hasBackend() && sys->backend().IsPlaying(main_);
}

double AudioSource::time() const {
    if (!isPlaying()) return 0;
    // No null checks are needed here, since isPlaying has just found both the system and its
    // backend.
    return Engine::Get().FindSystem<AudioSystem>()->backend().Position(main_);
}

int AudioSource::voiceCount() const {
    auto* sys = Engine::Get().FindSystem<AudioSystem>();
    if (!sys || !sys->hasBackend()) return 0;
    AudioBackend& b = sys->backend();
    int n = (main_ && b.IsPlaying(main_)) ? 1 : 0;
    for (const auto& o : oneShots_) n += b.IsPlaying(o.voice) ? 1 : 0;
    return n;
}

void AudioSource::OnEnable() {
    if (!registered_) {
        AudioSystem::Get().Add(this);
        registered_ = true;
    }
    if (playOnEnable && clip) Play();
}

void AudioSource::OnDisable() {
    // Voices are stopped before the source is removed from the system, so disabling it silences
    // its loops and one-shots too.
    Stop();
    if (registered_) {
        if (auto* sys = Engine::Get().FindSystem<AudioSystem>()) sys->Remove(this);
        registered_ = false;
    }
}

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Refresh(AudioBackend& b) {
    if (main_) {
        if (b.IsPlaying(main_))
            b.SetGain(main_, Gain(1));
        else
            main_ = 0;
    }
    // Ended one-shots are erased first, so the gain loop below touches just the voices that still
    // play.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [&](const OneShot& o) { return !b.IsPlaying(o.voice); }),
                    oneShots_.end());
    for (const auto& o : oneShots_) b.SetGain(o.voice, Gain(o.scale));
}

} // namespace engine
