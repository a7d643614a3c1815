#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Keeps a pointer object turned toward the aim.
class BowlingAim : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    void LateUpdate() override;
};
