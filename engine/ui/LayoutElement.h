#pragma once
#include "engine/core/Component.h"

namespace engine {

// Overrides what a layout group uses for this child: its preferred size (negative: use the
// child's current size), or leaves it out of the layout entirely.
class LayoutElement : public Component {
public:
    float preferredWidth = -1;
    float preferredHeight = -1;
    bool ignoreLayout = false;
};

} // namespace engine
