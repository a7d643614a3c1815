/*
 * Keeps a toggle's state, check mark and group in step: clicks and code both end in Set, which
 * tells the group before notifying the toggle's own listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Remove(this);
    group_ = group;
    if (group) {
        group->Add(this);
        if (isOn_) group->ToggleSwitchedOn(this, false);
    }
}

void Toggle::OnPointerClick(const PointerEventData&) {
    ToggleGroup* g = group_.Get();
    if (isOn_ && g && !g->allowSwitchOff) return;
    Set(!isOn_, true);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    // Stored before the group and the listeners run, so a nested Set to the same value returns at
    // once.
    isOn_ = on;
    UpdateGraphic();
    if (on)
        if (ToggleGroup* g = group_.Get()) g->ToggleSwitchedOn(this, notify);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

} // namespace engine
