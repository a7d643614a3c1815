/*
 * Each enable switches the camera on and restarts the timer that switches it off.
 */
#include "game/presentation/FilmThenHold.h"

#include "engine/render/Camera.h"

void FilmThenHold::OnEnable() {
    if (engine::Camera* c = camera.Get()) c->SetEnabled(true);
    // An earlier timer still running would cut this showing short.
    StopRoutine(hold_);
    hold_ = StartRoutine(Hold());
}

engine::Routine FilmThenHold::Hold() {
    co_await engine::WaitForSecondsRealtime(seconds);
    if (engine::Camera* c = camera.Get()) c->SetEnabled(false);
}
