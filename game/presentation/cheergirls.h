#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
}

// A dance stage's cheerleaders: each time the stage is shown (after a boundary) the first picks
// one of three routines, the other two together another, and all three start dancing.
class cheergirls : public engine::Component {
public:
    std::vector<engine::Ref<engine::Animator>> _girls;  // at least three
    void OnEnable() override;

private:
    // A frame after the stage is shown: the dancers' animators start afresh with their object.
    engine::Routine Begin();
};
