#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// The crowd's applause for a boundary: the ball raises the flag as it leaves the ground and the
// next physics step plays the clapping over whatever the stands are doing.
class CrowdManager : public engine::Component {
public:
    static inline bool onHitBoundary = false;
    std::shared_ptr<engine::AudioClip> _clapping1, _clapping2;
    engine::AudioSource* _ac = nullptr;

    void FixedUpdate() override;
};
