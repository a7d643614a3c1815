/*
 * Shows the first child for a set time, counting overlapping blinks so that only the last one to
 * finish hides it.
 */
#include "game/presentation/BlinkPanel.h"

#include "engine/core/GameObject.h"

void BlinkPanel::Blink() { StartRoutine(BlinkCo()); }

engine::Routine BlinkPanel::BlinkCo() {
    engine::Transform* panel = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    ++open_;
    if (panel) panel->gameObject()->SetActive(true);
    co_await engine::WaitForSeconds(seconds);
    if (--open_ == 0 && panel) panel->gameObject()->SetActive(false);
}
