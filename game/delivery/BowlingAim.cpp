/*
 * Turns toward the target each LateUpdate; without one, the rotation stays.
 */
#include "game/delivery/BowlingAim.h"

#include "engine/core/GameObject.h"

void BowlingAim::LateUpdate() {
    if (engine::GameObject* t = target.Get()) transform().LookAt(t->transform().position());
}
