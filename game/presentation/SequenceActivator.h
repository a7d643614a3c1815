#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

// Reveals a list of objects one after another, each with its sound, every time it is enabled.
// Waits are in real time so a reveal plays on a paused game too.
class SequenceActivator : public engine::Component {
public:
    struct sequence {
        engine::GameObject* _g = nullptr;
        float _time = 0.1f;
        std::shared_ptr<engine::AudioClip> _audio;
    };
    std::vector<sequence> _sequence;
    engine::AudioSource* _ac = nullptr;

    void OnEnable() override;

private:
    engine::Routine Reveal();
};
