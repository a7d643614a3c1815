/*
 * Keeps a shot listed with the rig system while it is enabled and computes its pose on request,
 * writing the result into its own transform.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraRigSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
uint64_t g_activations = 0;
}

void VirtualCamera::OnEnable() {
    // Stamped on each enable, even if already registered, so showing a camera again wins ties.
    activation_ = ++g_activations;
    if (!registered_) {
        CameraRigSystem::Get().Add(this);
        registered_ = true;
    }
}

void VirtualCamera::OnDisable() {
    if (registered_) {
        if (auto* sys = Engine::Get().FindSystem<CameraRigSystem>()) sys->Remove(this);
        registered_ = false;
    }
}

CameraPose VirtualCamera::UpdateState() {
    Transform& t = transform();
    if (GameObject* f = follow.Get()) t.SetPosition(f->transform().position() + followOffset);
    // Aiming comes after following, so the direction is measured from the camera's new position.
    if (GameObject* l = lookAt.Get()) {
        Vec3 dir = l->transform().position() + lookAtOffset - t.position();
        // Keep the old heading when the target sits on the camera (a zero direction has none).
        if (glm::dot(dir, dir) > 1e-10f) t.SetRotation(math::LookRotation(dir));
    }
    return {t.position(), t.rotation(), fieldOfView};
}

} // namespace engine
