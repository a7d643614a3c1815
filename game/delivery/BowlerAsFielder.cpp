/*
 * Casts the rig's components in turn and returns the first fielder part, or null if none matches.
 */
#include "game/delivery/BowlerAsFielder.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

BowlerAsFielder* BowlerAsFielder::Of(const engine::GameObject& rig) {
    for (engine::Component* c : rig.GetComponents<engine::Component>())
        if (auto* f = dynamic_cast<BowlerAsFielder*>(c)) return f;
    return nullptr;
}
