/*
 * Looks the target up once at the start, then on each physics step slerps the rotation toward the
 * level direction to it.
 */
#include "game/stadium/LookatCamera.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void LookatCamera::Start() {
    if (!target) target = engine::GameObject::Find("MainCamera");
}

void LookatCamera::FixedUpdate() {
    // Without a camera of that name, the camera that renders: the match switches between several.
    engine::GameObject* to = target;
    if (!to)
        if (engine::Camera* main = engine::Camera::main()) to = main->gameObject();
    if (!to) return;
    engine::Vec3 d = to->transform().position() - transform().position();
    d.y = 0;
    // Straight above or below, the levelled vector has almost no length and cannot be normalized.
    if (glm::length(d) < 1e-5f) return;
    const engine::Quat want = engine::math::LookRotation(glm::normalize(d));
    // Capped at 1 so that a long step lands on the goal instead of overshooting.
    const float t = std::min(1.0f, engine::Time::deltaTime * lookspeed);
    transform().SetRotation(glm::slerp(transform().rotation(), want, t));
}
