/*
 * Turns a canvas's settings into a pixel scale, a layout size and a drawing order. Scale and
 * render mode are taken from the outermost canvas above, so a nested canvas's own scale settings
 * have no effect on scale(). Enabling and disabling add the canvas to the UiSystem and remove it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::ScaleFor(Vec2 screen) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) {
        if (scaleFactor > 0 && std::isfinite(scaleFactor)) return scaleFactor;
        Log::Error("ui: canvas \"" + name() + "\" has a scale factor that is not positive; using 1");
        return 1.0f;
    }
    // Written as negated comparisons so that a NaN size also lands here.
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0) || !(screen.x > 0 && screen.y > 0)) {
        Log::Error("ui: canvas \"" + name() + "\" has no usable reference or screen size; using scale 1");
        return 1.0f;
    }
    const float wr = screen.x / referenceResolution.x;
    const float hr = screen.y / referenceResolution.y;
    switch (matchMode) {
    case ScreenMatchMode::Expand:
        // A 960x1080 screen with a 1920x1080 reference gives ratios 0.5 and 1; Expand takes 0.5,
        // making the canvas 1920x2160 units.
        return std::min(wr, hr);
    case ScreenMatchMode::Shrink:
        return std::max(wr, hr);
    case ScreenMatchMode::MatchWidthOrHeight: {
        const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        // Averaging logarithms makes doubling and halving cancel: ratios 2 and 0.5 at m = 0.5 give
        // scale 1, where a plain average would give 1.25.
        return std::exp2(std::log2(wr) * (1 - m) + std::log2(hr) * m);
    }
    }
    return 1.0f;
}

bool Canvas::isWorldSpace() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    return root->renderMode == CanvasRenderMode::WorldSpace;
}

Vec2 Canvas::LayoutSize(Vec2 screen) const {
    if (renderMode != CanvasRenderMode::WorldSpace) return screen;
    if (surfacePixels.x >= 1 && surfacePixels.y >= 1 && std::isfinite(surfacePixels.x) && std::isfinite(surfacePixels.y))
        return surfacePixels;
    // A positive fallback keeps ScaleFor from rejecting the size.
    return {1, 1};
}

bool Canvas::isRootCanvas() const { return UiGeometry::IsRootCanvas(*gameObject()); }

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Walks to the top without stopping at the first match, so the outermost canvas wins.
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::scale() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    return root->ScaleFor(root->LayoutSize(UiGeometry::ScreenSize()));
}

Vec2 Canvas::size() const { return UiGeometry::FrameOf(*gameObject()).rect.size(); }

int Canvas::effectiveSortingOrder() const {
    if (isRootCanvas() || overrideSorting) return sortingOrder;
    return const_cast<Canvas*>(this)->rootCanvas()->sortingOrder;
}

void Canvas::ForceUpdateCanvases() {
    if (Engine* e = Engine::Current())
        if (auto* ui = e->FindSystem<UiSystem>()) ui->UpdateLayout(true);
}

void Canvas::OnEnable() {
    if (Engine* e = Engine::Current()) e->System<UiSystem>().Register(this);
}

void Canvas::OnDisable() {
    if (Engine* e = Engine::Current())
        if (auto* ui = e->FindSystem<UiSystem>()) ui->Unregister(this);
}

} // namespace engine
