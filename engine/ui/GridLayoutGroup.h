#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Places the children in cells of cellSize, filling rows first (startAxis Horizontal) or columns
// first, from the upper-left. The column count comes from the width (Flexible) or the
// constraint; the whole grid is placed inside the padding by childAlignment.
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void ApplyLayout() override;
    Settings SettingsSnapshot() const override;
};

} // namespace engine
