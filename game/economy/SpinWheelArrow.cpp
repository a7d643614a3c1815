#include "game/economy/SpinWheelArrow.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "game/economy/SpinWheel.h"

long long SpinWheelArrow::PegAt() const {
    const SpinWheel* w = wheel.Get();
    if (!w || w->anglePerItem <= 0) return 0;
    // Pegs sit half-way between prizes, so a prize centred under the pointer is between clicks.
    return static_cast<long long>(std::floor((w->angle() + w->anglePerItem * 0.5f) / w->anglePerItem));
}

void SpinWheelArrow::Start() { lastPeg_ = PegAt(); }

void SpinWheelArrow::Update() {
    const long long peg = PegAt();
    if (peg == lastPeg_) return;
    ticks += static_cast<int>(std::llabs(peg - lastPeg_));
    lastPeg_ = peg;
    if (engine::AudioSource* as = _As.Get()) as->Play();
}
