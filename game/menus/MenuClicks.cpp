/*
 * Counts a press only when an interactive control lies under the pointer; the count rises even
 * without a source or clip.
 */
#include "game/menus/MenuClicks.h"

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

void MenuClicks::Update() {
    if (!engine::Input::PointerDown() || !engine::UiSystem::InteractiveControlAt(engine::Input::PointerPosition())) return;
    ++clicks;
    if (engine::AudioSource* s = source.Get(); s && click) s->PlayOneShot(click);
}
