#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// The crowd under play: a murmur that loops all match, rising to a roar on a boundary or a wicket
// and settling back over a few seconds. Its volume follows the real clock, so a paused or frozen
// game keeps its crowd steady.
class CrowdAmbience : public engine::Component {
public:
    struct Settings {
        float baseVolume = 0.45f;   // the murmur under play
        float peakVolume = 1.0f;    // straight after a boundary or a wicket
        float settleSeconds = 4;    // from the peak back to the murmur
        float roarVolume = 0.8f;    // the roar laid over it
    };
    Settings settings;
    engine::Ref<engine::AudioSource> loop, roar;
    std::shared_ptr<engine::AudioClip> roarClip;

    // The crowd's level now, 0..1 of the loop's volume.
    float level() const { return level_; }
    // The crowd rises as for a boundary or a wicket.
    void Rise();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float level_ = 0, sinceRise_ = 1e9f;
    engine::EventToken scored_;
};
