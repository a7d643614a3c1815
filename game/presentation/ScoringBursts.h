#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class CricketParticles;

// The bursts of the scoring events (six, four, out, not out, 50, 100, 150, 200), given to the
// particle component in its order, hidden until it shows one.
class ScoringBursts {
public:
    static std::vector<engine::Ref<engine::GameObject>> Build(CricketParticles& particles, engine::Transform* parent);
};
