#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Stacks the children along one axis with `spacing` between them. By default children keep their
// own sizes and the stack is placed by childAlignment. childControlWidth/Height make the layout
// size the children (to their preferred size, or to fill the cross axis when the matching
// force-expand flag is set); childForceExpand along the axis spreads the spare room over the
// children's slots (grown children when their size is controlled, else centred by alignment).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    void ApplyLayout() override;
    Settings SettingsSnapshot() const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

} // namespace engine

// The two concrete stacks; included here so either include brings all three.
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
