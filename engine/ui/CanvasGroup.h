#pragma once
#include "engine/core/Component.h"

namespace engine {

// Fades and gates a whole subtree: alpha multiplies every colour below; interactable false makes
// every control below ignore presses (they still catch them, so nothing under them is pressed);
// blocksRaycasts false lets presses pass through the subtree to whatever is beneath. Nested
// groups combine (alphas multiply, flags and) unless ignoreParentGroups is set.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

} // namespace engine
