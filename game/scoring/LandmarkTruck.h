#pragma once
#include <cstdint>

#include "engine/core/Routine.h"

class ScoreCardManager;

// The celebration truck of a score landmark ("100 UP"): it drives on to the simple horn (its
// sound source plays on being shown), sounds the celebration horn, and leaves. Owned by the
// ScoreCardManager, which decides which landmarks are celebrated.
class LandmarkTruck {
public:
    explicit LandmarkTruck(ScoreCardManager& owner) : m_(owner) {}

    engine::Routine Run(int32_t landmark);

private:
    ScoreCardManager& m_;
};
