/*
 * Throws the toss coin as a physics body and, once it drops into this object's trigger, runs a
 * timed camera sequence. TosstheCoin starts the flight, OnTriggerEnter ends it and starts Landing,
 * and Landing raises the static isGrounded as its last step. Camera changes are made by priority,
 * with the brain's default blend set beforehand.
 */
#include "game/match/TossManager.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

// Heads and isGrounded are static and outlive the component, so a new toss has to clear them.
void TossManager::Start() {
    if (TossCoin) {
        _rb = TossCoin->GetComponent<engine::Rigidbody>();
        _dTween = TossCoin->GetComponent<engine::Tween>();
    }
    Heads = false;
    isGrounded = false;
}

void TossManager::OnDisable() {
    if (TossCoin) TossCoin->SetActive(false);
    if (MainCam) MainCam->defaultBlend.style = engine::CameraBlendStyle::Cut;
}

void TossManager::TosstheCoin() {
    if (!TossCoin || !_rb) return;
    // A cut to the throw: the call's close view was just let go, and an ease from it across
    // the middle would swing the picture round the umpire while the coin is already up.
    if (MainCam) MainCam->defaultBlend.style = engine::CameraBlendStyle::Cut;
    if (Tosscam2) Tosscam2->priority = 50;
    // Detached before the throw, keeping its world place, so the umpire's movement no longer
    // carries the coin.
    TossCoin->transform().SetParent(nullptr, true);
    if (_ump) _ump->SetTrigger("TossCoin");
    _rb->SetIsKinematic(false);
    _rb->SetUseGravity(true);
    _rb->AddForce({0, settings.upImpulse, 0}, engine::ForceMode::Impulse);
    if (_dTween) _dTween->Play();
    // At 0.5 kg this gives 0.84 m/s, roughly 1.4 m of drift in 1.7 s.
    _rb->AddForce({-settings.sideImpulse, 0, 0}, engine::ForceMode::Impulse);
}

void TossManager::ShowDrawnFace() {
    if (CoinsMesh && landed) CoinsMesh->SetSharedMaterial(Heads ? HeadsTex : TailsTex);
}

void TossManager::OnTriggerEnter(engine::Collider& other) {
    if (landed || !other.gameObject()->CompareTag("TossCoin")) return;
    landed = true;
    if (_dTween) _dTween->Pause();
    ShowDrawnFace();
    StartRoutine(Landing());
}

// With the default settings isGrounded comes 4.5 s after the landing: 1 + 3 + 0.5.
engine::Routine TossManager::Landing() {
    if (MainCam) {
        MainCam->defaultBlend.style = engine::CameraBlendStyle::EaseIn;
        MainCam->defaultBlend.duration = settings.blendSeconds;
    }
    co_await engine::WaitForSeconds(settings.easeWait);
    if (Tosscam2) Tosscam2->priority = 0;
    if (CoinCam) CoinCam->priority = 50;
    co_await engine::WaitForSeconds(settings.coinShot);
    if (MainCam) MainCam->defaultBlend.style = engine::CameraBlendStyle::Cut;
    if (CoinCam) CoinCam->priority = 0;
    co_await engine::WaitForSeconds(settings.settle);
    isGrounded = true;
}
