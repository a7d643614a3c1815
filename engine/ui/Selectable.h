#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Graphic;

enum class SelectableTransition { None, ColorTint };

// Tints of a control's target graphic per state (multiplied with the graphic's own colour).
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
    Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.5f};
};

// Base of every control that reacts to the pointer. A press reaches the nearest active and
// enabled control at or above the graphic that was hit; it acts only when IsInteractable().
// Pointer callbacks are called by the UI system in the frame's event pass.
class Selectable : public Component {
public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    // The graphic tinted by state; the first graphic on this object when left empty.
    Ref<Graphic> targetGraphic;

    // Interactable itself, active and enabled, and no canvas group above forbids it.
    bool IsInteractable() const;
    bool isPressed() const { return pressCount_ > 0; }
    // The tint for the current state.
    Color CurrentTint() const;
    Graphic* ResolvedTargetGraphic() const;

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // Down and up on this same control, while it stayed interactable.
    virtual void OnPointerClick(const PointerEventData&) {}

    void OnDisable() override { pressCount_ = 0; }

private:
    friend class UiSystem;
    int pressCount_ = 0;
};

} // namespace engine
