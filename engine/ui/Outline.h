#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Draws the graphic on the same object once more behind itself, offset by effectDistance
// (canvas units, y upwards) in effectColor, and mirrored on the other diagonals: an outline.
class Outline : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
    // The outline's alpha is multiplied by the graphic's own alpha.
    bool useGraphicAlpha = true;
};

} // namespace engine
