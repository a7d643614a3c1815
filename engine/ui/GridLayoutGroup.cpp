/*
 * Arranges children in a grid of equal cells. ApplyLayout settles the column and row counts,
 * aligns the occupied block within the padding, then converts each child's index to a cell and
 * hands it to Place. SettingsSnapshot feeds the base class's change check, so a setting left out
 * of it would not trigger a new layout.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

LayoutGroup::Settings GridLayoutGroup::SettingsSnapshot() const {
    Settings s = LayoutGroup::SettingsSnapshot();
    // Slots 0 to 4 already hold the base class's padding and alignment.
    s[5] = cellSize.x;
    s[6] = cellSize.y;
    s[7] = spacing.x;
    s[8] = spacing.y;
    s[9] = float(startAxis);
    s[10] = float(constraint);
    s[11] = float(constraintCount);
    return s;
}

void GridLayoutGroup::ApplyLayout() {
    auto* self = gameObject()->GetComponent<RectTransform>();
    if (!self) return;
    const std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    const int n = static_cast<int>(children.size());
    const Vec2 size = self->rect().size();
    const Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    const int count = std::max(1, constraintCount);

    int cols = 1, rows = 1;
    switch (constraint) {
    case GridConstraint::FixedColumnCount:
        cols = count;
        // Rounds up so a partly filled last row counts: 7 children in 3 columns need 3 rows.
        rows = (n + cols - 1) / cols;
        break;
    case GridConstraint::FixedRowCount:
        rows = count;
        cols = (n + rows - 1) / rows;
        break;
    case GridConstraint::Flexible: {
        const float step = cellSize.x + spacing.x;
        // The last cell needs no gap after it, hence the extra spacing: width 430 with 100-wide
        // cells and gaps of 10 gives 440 / 110 = 4 columns. The small epsilon keeps an exact fit
        // from rounding down to 3. A step of zero or less puts all children in one row.
        cols = step > 0 ? std::max(1, static_cast<int>(std::floor((inner.x + spacing.x + 1e-3f) / step))) : n;
        if (startAxis == GridAxis::Vertical) {
            const float stepY = cellSize.y + spacing.y;
            rows = stepY > 0 ? std::max(1, static_cast<int>(std::floor((inner.y + spacing.y + 1e-3f) / stepY))) : n;
            // Filling by columns lets the height decide: the width-based count is replaced by
            // however many columns the children need.
            cols = (n + rows - 1) / rows;
        } else {
            cols = std::min(cols, n);
            rows = (n + cols - 1) / cols;
        }
        break;
    }
    }
    // With fewer children than columns, only the occupied ones count, so 3 children in a 5-column
    // grid are centred as 3.
    const int usedCols = std::min(cols, startAxis == GridAxis::Horizontal ? n : cols);
    const int usedRows = std::min(rows, startAxis == GridAxis::Vertical ? n : rows);
    const Vec2 block{float(usedCols) * cellSize.x + float(usedCols - 1) * spacing.x,
                     float(usedRows) * cellSize.y + float(usedRows - 1) * spacing.y};
    const Vec2 align = AlignmentFractions();
    const Vec2 start{padding.left + (inner.x - block.x) * align.x, padding.top + (inner.y - block.y) * align.y};

    for (int i = 0; i < n; ++i) {
        int col, row;
        if (startAxis == GridAxis::Horizontal) {
            col = i % cols;
            row = i / cols;
        } else {
            row = i % rows;
            col = i / rows;
        }
        const Vec2 offset{start.x + float(col) * (cellSize.x + spacing.x), start.y + float(row) * (cellSize.y + spacing.y)};
        Place(*children[size_t(i)], offset, cellSize);
    }
}

} // namespace engine
