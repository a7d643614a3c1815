#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// The white flash between two intro shots: shows its own object's first child (the panel) for a
// while, then hides it. Blinks may overlap; the panel stays until the last one ends.
class BlinkPanel : public engine::Component {
public:
    float seconds = 2;  // how long one blink shows the panel

    void Blink();
    void OnDisable() override { open_ = 0; }  // its routines stop with the object
    bool Showing() const { return open_ > 0; }

private:
    engine::Routine BlinkCo();
    int open_ = 0;
};
