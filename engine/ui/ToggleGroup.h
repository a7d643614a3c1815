#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

// At most one of its toggles is on; unless allowSwitchOff, exactly one once any is (at Start the
// first member is switched on, silently, if none is).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> toggles() const;
    // Switches every member off without notifying (allowed even when switching off is not).
    void SetAllTogglesOff();

    void Start() override;

private:
    friend class Toggle;
    void Add(Toggle* t);
    void Remove(Toggle* t);
    // `on` was switched on: switch the others off, notifying them when the player did it.
    void ToggleSwitchedOn(Toggle* on, bool notify);

    std::vector<Ref<Toggle>> toggles_;
};

} // namespace engine
