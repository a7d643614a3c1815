#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

// A volume in line with the stumps: LBWCheck::PitchInLine says whether a batsman ("Player")
// stands in it. It keeps the batsman colliders inside, so the flag can be worked out afresh at
// each delivery and at the start of the scene instead of trusting what an old enter left.
class CheckInLine : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // Clears the flag, then sets it again only for a batsman still inside.
    void Refresh();
    int inside() const;

private:
    std::vector<engine::Ref<engine::Collider>> inside_;
    engine::EventToken newBall_;
};
