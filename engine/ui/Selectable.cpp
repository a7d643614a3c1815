/*
 * Works out whether a control may react and which tint shows its state, from its own flags and the
 * canvas groups found walking up from its object.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const Transform* t = &gameObject()->transform(); t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            // Tested after this group's own flag, so a group that ignores its parents can still
            // forbid the control.
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

Graphic* Selectable::ResolvedTargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return gameObject()->GetComponent<Graphic>();
}

Color Selectable::CurrentTint() const {
    if (transition == SelectableTransition::None) return Color::White();
    // Comes before the pressed test, so a control disabled during a press shows as disabled.
    if (!IsInteractable()) return colors.disabledColor;
    if (isPressed()) return colors.pressedColor;
    return colors.normalColor;
}

} // namespace engine
