/*
 * Starts the dance on three animators one frame after enabling, provided the list is long enough.
 */
#include "game/presentation/cheergirls.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

void cheergirls::OnEnable() {
    if (_girls.size() < 3) {
        engine::Log::Error("cheergirls: " + gameObject()->name + " has fewer than three dancers; nobody dances");
        return;
    }
    StartRoutine(Begin());
}

engine::Routine cheergirls::Begin() {
    co_await engine::NextFrame();
    // Two separate draws, so the lead may get the same move as the pair.
    const int lead = engine::Random::Range(0, 3);
    const int pair = engine::Random::Range(0, 3);
    for (size_t i = 0; i < _girls.size() && i < 3; ++i) {
        engine::Animator* a = _girls[i].Get();
        if (!a) continue;
        // Set before the trigger, so the move is in place when the dance starts.
        a->SetInteger("move", i == 0 ? lead : pair);
        a->SetTrigger("Dance");
    }
}
