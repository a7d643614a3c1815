#pragma once
#include "engine/core/Component.h"

namespace engine {
class Collider;
}

// A volume on the striker's off side: a delivery that passes through it before it is hit or
// picked up is marked IsOffSide, which the conditional wide markers then ignore.
class OffSideChecker : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
