#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Something the UI draws: an image or a text. raycastTarget graphics catch presses (whatever
// their alpha: a fully transparent image is the usual way to block the screen); a press goes to
// the nearest control at or above the graphic that was hit.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
};

} // namespace engine
