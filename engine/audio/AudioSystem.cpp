/*
 * Creates the audio backend the first time backend() is called and keeps the registered sources in
 * step with it. At frame start SampleInput moves the backend forward by unscaled time and then
 * refreshes the sources; EndFrame refreshes them again. Until a backend exists, both do nothing.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/audio/AudioSource.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/audio/openal/OpenAlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem& AudioSystem::Get() { return Engine::Get().System<AudioSystem>(); }

AudioSystem::~AudioSystem() = default;

AudioBackend& AudioSystem::backend() {
    if (backend_) return *backend_;
    const char* forced = std::getenv("KORVALEN_AUDIO");
    bool envNull = forced && std::strcmp(forced, "null") == 0;
    std::string why = envNull ? "KORVALEN_AUDIO=null" : "silent backend requested";
    if (!envNull && !preferNullBackend) {
        // On failure OpenDevice overwrites `why`, so the log line below gives the device's reason.
        backend_ = OpenAlAudioBackend::OpenDevice(why);
        if (backend_) return *backend_;
    }
    Log::Info("audio: " + why + "; sounds are tracked but not heard");
    backend_ = std::make_unique<NullAudioBackend>();
    return *backend_;
}

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> next) {
    // Voices are stopped while their own backend still exists: ids restart at 1 in each backend,
    // so an old id could name another sound in the next one. The copy keeps the loop valid if
    // stopping changes the list.
    auto live = sources_;
    for (auto& r : live)
        if (AudioSource* s = r.Get()) s->Stop();
    backend_ = std::move(next);
}

void AudioSystem::Add(AudioSource* s) {
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::Remove(AudioSource* s) {
    // Dead references are swept out along with `s`.
    sources_.erase(std::remove_if(sources_.begin(), sources_.end(),
                                  [s](const Ref<AudioSource>& r) { return !r || r == s; }),
                   sources_.end());
}

void AudioSystem::RefreshSources() {
    if (!backend_) return;
    for (auto& r : sources_)
        if (AudioSource* s = r.Get()) s->Refresh(*backend_);
}

// Frame start: the sound has played for the real time since the last frame.
void AudioSystem::SampleInput() {
    if (!backend_) return;
    backend_->Advance(Time::unscaledDeltaTime);
    RefreshSources();
}

// Frame end: volume and mixer changes made this frame reach the voices.
void AudioSystem::EndFrame() { RefreshSources(); }

} // namespace engine
