/*
 * Requests the chosen shot when enabled and releases it by its handle when disabled.
 */
#include "game/presentation/ShotWhileShown.h"

void ShotWhileShown::OnEnable() {
    if (CameraManager* c = CameraManager::instance.Get()) handle_ = c->Request(shot, 0.0f, blend);
}

void ShotWhileShown::OnDisable() {
    if (CameraManager* c = CameraManager::instance.Get()) c->Release(handle_);
    handle_ = 0;
}
