#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A press-and-release control. onClick fires when a pointer goes down and comes up on the button
// while it is interactable; it works at any time scale.
class Button : public Selectable {
public:
    UiEvent<> onClick;

    // Clicks from code (the computer player, keyboard shortcuts): fires onClick if interactable.
    // Returns whether it fired.
    bool Click();

    void OnPointerClick(const PointerEventData&) override { onClick.Invoke(); }
};

} // namespace engine
