#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

// Reveals a list of objects one after another, each with its sound, every time it is enabled:
// all are hidden first, then each is shown after its own wait. Waits are in real time so a
// reveal plays on a paused game too. Enabled again before it finished, it starts over.
class SequenceActivator : public engine::Component {
public:
    struct sequence {
        engine::Ref<engine::GameObject> _g;
        float _time = 0.1f;
        std::shared_ptr<engine::AudioClip> _audio;
    };
    std::vector<sequence> _sequence;
    engine::Ref<engine::AudioSource> _ac;  // the audio source on this object, found when enabled

    void OnEnable() override;

private:
    engine::Routine Reveal();
    engine::RoutineHandle reveal_{};
};
