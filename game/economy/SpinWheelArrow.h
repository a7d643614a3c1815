#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}
class SpinWheel;

// The wheel's pointer: it clicks each time a peg between two prizes passes under it.
class SpinWheelArrow : public engine::Component {
public:
    engine::Ref<engine::AudioSource> _As;
    engine::Ref<SpinWheel> wheel;
    int ticks = 0;  // clicks so far

    void Start() override;
    void Update() override;

private:
    long long lastPeg_ = 0;
    long long PegAt() const;
};
