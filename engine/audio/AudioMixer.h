#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's mixer: groups "Master", "Music" and "Sfx" (the last two under Master), each with a
// volume in dB, exposed to code as the parameters "MasterVol", "MusicVol" and "SfxVol". A source
// routed to a group is heard at its own volume times the linear gain of its group and of every
// group above it (10^(dB/20) each).
//
// The levels live in process-wide state, not in a scene, so they survive scene loads.
class AudioMixer {
public:
    static constexpr float kMinDb = -80.0f;  // what the volume sliders' minimum (0.0001) maps to
    static constexpr float kMaxDb = 20.0f;

    static AudioMixer& Main();

    // Sets an exposed parameter in dB, clamped to [kMinDb, kMaxDb]. Unknown names and values that
    // are not finite are refused with an error line (false).
    bool SetFloat(std::string_view parameter, float dB);
    // Reads an exposed parameter; false (and dB untouched) for an unknown name.
    bool GetFloat(std::string_view parameter, float& dB) const;

    bool HasGroup(std::string_view group) const;
    // Linear gain of a group including its parents; an unknown group falls back to Master.
    float GroupGain(std::string_view group) const;
    // Bumped on every change, so players re-apply gains only when needed.
    uint64_t version() const { return version_; }

    // Every level back to 0 dB (tests, and a fresh start).
    void ResetToDefaults();

    static float DbToLinear(float dB);
    // The volume sliders give a linear 0..1 value; 0 or less maps to kMinDb.
    static float LinearToDb(float linear);

private:
    AudioMixer();
    struct Group {
        std::string name;
        std::string parameter;
        int parent;  // -1 for Master
        float dB = 0;
    };
    int Find(std::string_view group) const;
    std::vector<Group> groups_;
    uint64_t version_ = 1;
};

} // namespace engine
