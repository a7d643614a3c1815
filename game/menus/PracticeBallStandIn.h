#pragma once
#include "engine/core/Component.h"

// The practice ball stand-in: finishes itself after its lifetime and reports to the practice
// manager, as the practice ball does.
class PracticeBallStandIn : public engine::Component {
public:
    float lifetime = 5.0f;  // a practice ball ends this long after its creation, hit or not
    void Start() override;

private:
    engine::Routine Finish();
};
