#pragma once
#include "engine/core/Component.h"
#include "game/presentation/CameraManager.h"

// Holds a camera manager shot while its object is shown: the umpire's close-up (which the umpire
// shows and hides), the toss box, the intro's line-ups.
class ShotWhileShown : public engine::Component {
public:
    CameraManager::Shot shot = CameraManager::Shot::Broadcast;
    CameraManager::Blend blend = CameraManager::Blend::Cut;
    void OnEnable() override;
    void OnDisable() override;

private:
    int handle_ = 0;
};
