/*
 * Polls input on each update and turns a lost focus or Escape into pause and resume calls on the
 * flow.
 */
#include "game/match/PauseKeys.h"

#include "engine/input/Input.h"
#include "game/match/MatchManager.h"

// Losses counted before this component started must not pause the match.
void PauseKeys::Start() { seenFocusLosses_ = engine::Input::focusLosses(); }

void PauseKeys::Update() {
    if (!flow) return;
    const int losses = engine::Input::focusLosses();
    const bool lostFocus = losses != seenFocusLosses_;
    seenFocusLosses_ = losses;
    if (lostFocus) {
        if (flow->CanPause()) flow->PauseGame();
        // Returning here keeps an Escape in the same frame from resuming at once.
        return;
    }
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (flow->Paused()) flow->Resume();
    else if (flow->CanPause()) flow->PauseGame();
}
