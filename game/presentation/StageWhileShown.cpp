/*
 * Switches the stage on and off together with this component, if one is set.
 */
#include "game/presentation/StageWhileShown.h"

#include "engine/core/GameObject.h"

void StageWhileShown::OnEnable() {
    if (engine::GameObject* g = stage.Get()) g->SetActive(true);
}

void StageWhileShown::OnDisable() {
    if (engine::GameObject* g = stage.Get()) g->SetActive(false);
}
