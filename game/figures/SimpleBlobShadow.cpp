/*
 * Copies the target's x and z plus the offset, keeping the shadow's own height.
 */
#include "game/figures/SimpleBlobShadow.h"

#include "engine/core/Transform.h"

void SimpleBlobShadow::FixedUpdate() {
    if (!target) return;
    const engine::Vec3 t = target->position();
    transform().SetPosition({t.x + offset.x, transform().position().y, t.z + offset.z});
}
