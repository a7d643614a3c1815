/*
 * Ties a canvas to an off-screen texture: while enabled the component is registered with the
 * RenderSystem, canvas() picks the canvas to draw and texture() makes the target on first request.
 */
#include "engine/render/CanvasTexture.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace engine {

void CanvasTexture::OnEnable() { Engine::Get().System<RenderSystem>().Register(this); }

void CanvasTexture::OnDisable() {
    // A disable with no current engine, or with no RenderSystem in it, skips the unregistering.
    if (Engine* e = Engine::Current())
        if (auto* s = e->FindSystem<RenderSystem>()) s->Unregister(this);
}

Canvas* CanvasTexture::canvas() {
    Canvas* c = gameObject()->GetComponent<Canvas>();
    if (c && c->renderMode == CanvasRenderMode::WorldSpace && c->isRootCanvas()) return c;
    if (!warned_) {
        warned_ = true;
        Log::Error("CanvasTexture: '" + gameObject()->name + "' has no world-space root canvas to draw");
    }
    return nullptr;
}

const std::shared_ptr<RenderTexture>& CanvasTexture::texture() {
    if (texture_) return texture_;
    // Any Canvas counts here, without the checks of canvas(); with none, a 1×1 texture is made and
    // then kept.
    const Canvas* c = gameObject()->GetComponent<Canvas>();
    const Vec2 size = c ? c->LayoutSize({1, 1}) : Vec2(1, 1);
    texture_ = RenderTexture::Create(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)),
                                     gameObject()->name + "Canvas");
    texture_->clearColor = clearColor;
    return texture_;
}

} // namespace engine
