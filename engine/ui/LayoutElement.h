#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Overrides what a layout group uses for this child: its preferred size (negative: use the
// child's current size), or leaves it out of the layout entirely. Values set in the frame the
// element is added are seen; later changes need MarkDirty on the container.
class LayoutElement : public Component {
public:
    float preferredWidth = -1;
    float preferredHeight = -1;
    bool ignoreLayout = false;

    void OnEnable() override { MarkParent(); }
    void OnDisable() override { MarkParent(); }

private:
    void MarkParent() {
        if (const Transform* p = transform().parent()) LayoutGroup::MarkDirtyOn(p->gameObject());
    }
};

} // namespace engine
