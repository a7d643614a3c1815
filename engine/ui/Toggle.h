#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off control; `graphic` (the check mark) is shown while on. A click flips it (a toggle of
// a group that does not allow switching off stays on when clicked again).
//
// onValueChanged fires only for the player's clicks: the clicked toggle, and before it the group
// member it switched off. SetIsOn (code) never fires it — a settings screen that switches on the
// stored choice must not re-run that choice's handler.
class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, false); }
    ToggleGroup* group() const { return group_.Get(); }
    // Joins a group (null leaves it). Joining while on switches the group's other toggles off.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData&) override;
    void Start() override { UpdateGraphic(); }
    void OnDestroy() override { SetGroup(nullptr); }

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void UpdateGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

} // namespace engine
