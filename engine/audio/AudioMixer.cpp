/*
 * Keeps a small tree of volume groups in dB and turns it into linear gains. SetFloat stores a
 * clamped level and bumps the version, and GroupGain multiplies the gains from a group up to the
 * root. One instance, created on the first call to Main, holds the levels.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

AudioMixer& AudioMixer::Main() {
    static AudioMixer mixer;
    return mixer;
}

AudioMixer::AudioMixer() {
    // The third value is the parent's index in this same list, so Master must stay first:
    // GroupGain also uses index 0 for unknown names.
    groups_ = {{"Master", "MasterVol", -1, 0}, {"Music", "MusicVol", 0, 0}, {"Sfx", "SfxVol", 0, 0}};
}

int AudioMixer::Find(std::string_view g) const {
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == g) return int(i);
    return -1;
}

bool AudioMixer::SetFloat(std::string_view parameter, float dB) {
    for (auto& g : groups_) {
        if (g.parameter != parameter) continue;
        if (!std::isfinite(dB)) {
            Log::Error("audio mixer: " + g.parameter + " set to a value that is not finite; kept at " +
                       std::to_string(g.dB) + " dB");
            return false;
        }
        g.dB = std::clamp(dB, kMinDb, kMaxDb);
        ++version_;
        return true;
    }
    Log::Error("audio mixer: no exposed parameter '" + std::string(parameter) + "'");
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& dB) const {
    for (const auto& g : groups_)
        if (g.parameter == parameter) {
            dB = g.dB;
            return true;
        }
    return false;
}

bool AudioMixer::HasGroup(std::string_view group) const { return Find(group) >= 0; }

float AudioMixer::GroupGain(std::string_view group) const {
    int i = Find(group);
    if (i < 0) i = 0;
    float gain = 1;
    // Decibels add up as gains multiply: Music at -20 under Master at -20 gives 0.1 * 0.1 = 0.01.
    for (; i >= 0; i = groups_[i].parent) gain *= DbToLinear(groups_[i].dB);
    return gain;
}

void AudioMixer::ResetToDefaults() {
    for (auto& g : groups_) g.dB = 0;
    ++version_;
}

float AudioMixer::DbToLinear(float dB) {
    // Positive infinity is treated as kMaxDb, a gain of 10, while negative infinity and NaN become
    // silence.
    if (!std::isfinite(dB)) return dB > 0 ? DbToLinear(kMaxDb) : 0.0f;
    return std::pow(10.0f, dB / 20.0f);
}

float AudioMixer::LinearToDb(float linear) {
    // The negated test catches NaN as well as 0 and below, which log10 cannot turn into a usable
    // level.
    if (!(linear > 0)) return kMinDb;
    return std::clamp(20.0f * std::log10(linear), kMinDb, kMaxDb);
}

} // namespace engine
