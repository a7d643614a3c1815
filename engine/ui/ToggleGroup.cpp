/*
 * Keeps members in joining order and holds them to a single lit one by switching the others off
 * through Toggle::Set, which does not call back here when turning off.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.Get()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    for (Toggle* t : toggles()) t->Set(false, false);
}

void ToggleGroup::Start() {
    auto all = toggles();
    if (!allowSwitchOff && !all.empty() && !AnyTogglesOn()) all.front()->Set(true, false);
}

void ToggleGroup::Add(Toggle* t) {
    for (auto& r : toggles_)
        if (r.Get() == t) return;
    toggles_.push_back(t);
}

// Also sweeps out references whose toggle is gone.
void ToggleGroup::Remove(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

void ToggleGroup::ToggleSwitchedOn(Toggle* on, bool notify) {
    // toggles() returns a copy, so a listener that joins or leaves the group here does not disturb
    // the loop.
    for (Toggle* t : toggles())
        if (t != on && t->isOn()) t->Set(false, notify);
}

} // namespace engine
