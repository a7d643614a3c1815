/*
 * Registers cameras with the render system while they are enabled and converts between world space
 * and screen pixels. Both conversions use the same view and projection matrices, with the aspect
 * taken from the camera's own rect, so a visible point and the ray through its pixel agree.
 */
#include "engine/render/Camera.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void Camera::OnEnable() { Engine::Get().System<RenderSystem>().Register(this); }
void Camera::OnDisable() {
    if (auto* s = Engine::Get().FindSystem<RenderSystem>()) s->Unregister(this);
}

// Null without a current engine, a render system or an enabled camera, so callers must check.
Camera* Camera::main() {
    Engine* e = Engine::Current();
    auto* s = e ? e->FindSystem<RenderSystem>() : nullptr;
    if (!s) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : s->Cameras()) {
        if (!c->enabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    const Mat4 world = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return EngineToGlEye() * glm::inverse(world);
}

float Camera::EffectiveFieldOfView() const {
    if (const auto* brain = gameObject()->GetComponent<CameraBrain>(); brain && brain->isActiveAndEnabled() &&
                                                                       brain->ActiveVirtualCamera())
        return brain->OutputPose().fieldOfView;
    return fieldOfView;
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    // The clamps keep the matrix finite: near 0 and far 0 become 0.01 and 0.02, and the angle
    // stays off 0 and 180 degrees.
    const float nearPlane = std::max(0.01f, nearClipPlane);
    const float farPlane = std::max(nearPlane + 0.01f, farClipPlane);
    return glm::perspective(glm::radians(glm::clamp(EffectiveFieldOfView(), 1.0f, 179.0f)), std::max(1e-3f, aspect), nearPlane,
                            farPlane);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, Vec2 size) const {
    const Vec2 px(size.x * rect.z, size.y * rect.w);
    const Vec4 eye = ViewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = ProjectionMatrix(px.x / std::max(1.0f, px.y)) * eye;
    // A point in the camera's plane has w 0, which must not be divided by. Behind the camera w
    // stays negative and x and y come out mirrored, so check z before using them.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const Vec2 ndc = Vec2(clip) / w;
    return Vec3(size.x * rect.x + (ndc.x * 0.5f + 0.5f) * px.x, size.y * rect.y + (ndc.y * 0.5f + 0.5f) * px.y, -eye.z);
}

void Camera::ScreenPointToRay(Vec2 p, Vec2 size, Vec3& origin, Vec3& direction) const {
    const Vec2 px(size.x * rect.z, size.y * rect.w);
    // Undoes the mapping to pixels: x 1440 in a full-width rect of 1920 becomes 0.5.
    const Vec2 ndc((p.x - size.x * rect.x) / px.x * 2.0f - 1.0f, (p.y - size.y * rect.y) / px.y * 2.0f - 1.0f);
    const Mat4 inv = glm::inverse(ProjectionMatrix(px.x / std::max(1.0f, px.y)) * ViewMatrix());
    // Unprojects the pixel at both ends of the depth range; the ray therefore starts on the near
    // plane, not at the camera's position.
    Vec4 a = inv * Vec4(ndc, -1.0f, 1.0f), b = inv * Vec4(ndc, 1.0f, 1.0f);
    a /= a.w;
    b /= b.w;
    origin = Vec3(a);
    direction = glm::normalize(Vec3(b) - Vec3(a));
}

} // namespace engine
