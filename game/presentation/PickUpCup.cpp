/*
 * Stops the walk when the trigger meets the cup's stand, and hangs the cup on the hand when the
 * animation event or a direct call asks for it.
 */
#include "game/presentation/PickUpCup.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

void PickUpCup::Awake() {
    BindAnimationEvent("SetCupParent", [this] { SetCupParent(); });
}

void PickUpCup::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->tag != "PickCup") return;
    if (_anim) _anim->SetBool("Walk", false);
}

void PickUpCup::SetCupParent() {
    if (!Cup || !HandObj) {
        engine::Log::Error("PickUpCup: no cup or no hand to put it in");
        return;
    }
    // The cup sits in the hand and moves with it from here on.
    Cup->transform().SetParent(HandObj, false);
    // Zero in the hand's own frame puts the cup on the hand's origin, wherever its parent had held
    // it.
    Cup->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
}
