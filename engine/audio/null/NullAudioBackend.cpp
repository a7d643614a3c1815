/*
 * Simulates playback on a clock that moves only in Advance. Start adds a permanent record to the
 * history and a live voice that points to it; Stop or the end of the clip closes the record and
 * drops the voice.
 */
#include "engine/audio/null/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

NullAudioBackend::NullAudioBackend() : clock_(Time::realtimeSinceStartup) {}

VoiceId NullAudioBackend::Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop, std::string_view who) {
    // Refuse exactly what a device refuses: a clip with nothing in it never becomes a voice, so a
    // test cannot pass on a sound nobody would hear.
    if (!clip || clip->empty()) return 0;
    VoiceId id = next_++;
    Play p;
    p.voice = id;
    p.clip = clip->name;
    p.who = std::string(who);
    p.loop = loop;
    p.gain = gain;
    p.startedAt = clock_;
    history_.push_back(std::move(p));
    // The voice keeps an index, not a pointer, because the history may reallocate as it grows.
    // Records are never removed, so the index stays right.
    voices_[id] = Voice{std::move(clip), 0, history_.size() - 1};
    return id;
}

void NullAudioBackend::SetGain(VoiceId v, float gain) {
    if (auto it = voices_.find(v); it != voices_.end()) history_[it->second.record].gain = gain;
}

void NullAudioBackend::Stop(VoiceId v) {
    auto it = voices_.find(v);
    if (it == voices_.end()) return;
    Play& p = history_[it->second.record];
    p.end = End::Stopped;
    p.endedAt = clock_;
    voices_.erase(it);
}

bool NullAudioBackend::IsPlaying(VoiceId v) const { return voices_.count(v) != 0; }

double NullAudioBackend::Position(VoiceId v) const {
    auto it = voices_.find(v);
    return it == voices_.end() ? 0.0 : it->second.position;
}

void NullAudioBackend::Advance(double dt) {
    // Written this way round so that NaN is turned away too.
    if (!(dt > 0)) return;
    const double start = clock_;
    clock_ += dt;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        Play& p = history_[v.record];
        const double len = v.clip->length();
        if (p.loop && len > 0) {
            p.heard += dt;
            // A 2 s loop at 1.5 s moved on by 1 s wraps to 0.5 s.
            v.position = std::fmod(v.position + dt, len);
            ++it;
            continue;
        }
        double left = std::max(0.0, len - v.position);
        if (dt < left) {
            v.position += dt;
            p.heard += dt;
            ++it;
            continue;
        }
        p.heard += left;
        p.end = End::Finished;
        // The end is placed inside the step: with 0.3 s left, a 0.5 s step from 10.0 ends the clip
        // at 10.3.
        p.endedAt = start + left;
        it = voices_.erase(it);
    }
}

// The pointers reach into the history, so a later Start may invalidate them.
std::vector<const NullAudioBackend::Play*> NullAudioBackend::Playing() const {
    std::vector<const Play*> out;
    for (const auto& p : history_)
        if (p.end == End::Playing) out.push_back(&p);
    return out;
}

const NullAudioBackend::Play* NullAudioBackend::Find(VoiceId v) const {
    for (const auto& p : history_)
        if (p.voice == v) return &p;
    return nullptr;
}

} // namespace engine
