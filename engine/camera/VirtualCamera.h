#pragma once
#include <cstdint>

#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// A proposed shot. It does not render; the CameraBrain on the real camera picks the live one
// (enabled, on an active object, highest priority; among equals the most recently activated) and
// blends to it. With `follow` set the shot sits at the target's position plus `followOffset`
// (world axes); with `lookAt` set it turns to face the target plus `lookAtOffset`. Without them
// the shot is the camera object's own transform.
class VirtualCamera : public Component {
public:
    int priority = 10;
    Ref<GameObject> follow;
    Ref<GameObject> lookAt;
    Vec3 followOffset{0.0f};
    Vec3 lookAtOffset{0.0f};
    float fieldOfView = 60.0f;

    // Moves the camera object onto its targets and returns the resulting shot.
    CameraPose UpdateState();
    // Order of the last activation (enable or show); larger is more recent.
    uint64_t activationOrder() const { return activation_; }
    bool isLive() const { return isActiveAndEnabled(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t activation_ = 0;
    bool registered_ = false;
};

} // namespace engine
