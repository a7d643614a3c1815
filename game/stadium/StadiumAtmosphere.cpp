/*
 * Copies this component's colours to the renderer on enabling; later edits show only when it is
 * enabled again.
 */
#include "game/stadium/StadiumAtmosphere.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

void StadiumAtmosphere::OnEnable() {
    engine::Engine* e = engine::Engine::Current();
    auto* rs = e ? e->FindSystem<engine::RenderSystem>() : nullptr;
    // Without an engine or renderer there is nothing to colour.
    if (!rs) return;
    rs->sky.top = skyTop;
    rs->sky.horizon = skyHorizon;
    rs->lighting.sunColor = sunColor;
    rs->lighting.ambient = ambient;
    rs->lighting.fogColor = fogColor;
}
