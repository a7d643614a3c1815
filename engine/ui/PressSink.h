#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The pressed look of a control: while the pointer holds it down the control sinks a little
// (drawn smaller about its centre) on top of its colour tint, and comes back when released.
class PressSink : public Component {
public:
    float pressedScale = 0.94f;
    void Update() override;
    void OnDisable() override;

private:
    void Sink();
    void Rise();
    bool sunk_ = false;
    Vec3 before_{1, 1, 1}, sunkTo_{1, 1, 1};
};

} // namespace engine
