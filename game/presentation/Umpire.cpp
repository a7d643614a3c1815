/*
 * Turns hit events into an animator signal and a delayed close-up, counting the close-ups so that
 * overlapping ones share one camera.
 */
#include "game/presentation/Umpire.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/events/DeliveryEvents.h"

using Kind = DeliveryEvents::cricketeventType;

void Umpire::Start() {
    if (!_anim) _anim = gameObject()->GetComponent<engine::Animator>();
}

void Umpire::OnEnable() { hit_ = DeliveryEvents::OnHitEvent.Add(this, [this](Kind k, float) { show(k); }); }

void Umpire::OnDisable() { DeliveryEvents::OnHitEvent.Remove(hit_); }

void Umpire::show(Kind type) {
    // A miss gets neither signal nor close-up; kinds without a case below still get the close-up.
    if (type == Kind::Miss) return;
    if (_anim) {
        switch (type) {
            case Kind::Six: _anim->SetTrigger("six"); break;
            case Kind::Four: _anim->SetTrigger("four"); break;
            case Kind::Out: _anim->SetBool("out", true); break;
            case Kind::NotOut: _anim->SetTrigger("notout"); break;
            case Kind::NoBall: _anim->SetBool("noball", true); break;
            case Kind::WideBall: _anim->SetTrigger("wideball"); break;
            default: break;
        }
    }
    StartRoutine(ShowUmpire());
}

engine::Routine Umpire::ShowUmpire() {
    showingEmpire = true;
    // Counted before the first wait, so a close-up still pending also holds the camera. Signals at
    // 0 and 1 seconds show it from 2 to 6.
    ++closeUps_;
    co_await engine::WaitForSeconds(signalWait);
    if (_anim) {
        // Bools stay set until cleared, unlike triggers, and would start the signal again.
        _anim->SetBool("noball", false);
        _anim->SetBool("out", false);
    }
    if (_camera) _camera->SetActive(true);
    co_await engine::WaitForSeconds(closeUp);
    // Only the last close-up running takes the camera away.
    if (--closeUps_ == 0) {
        if (_camera) _camera->SetActive(false);
        showingEmpire = false;
    }
}
