#include "game/menus/GraphicsQuality.h"

#include "engine/core/Engine.h"
#include "engine/device/Quality.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

namespace {
// Very low, low, medium, high. A phone's screen is often over a thousand pixels high, which a
// phone's browser cannot fill sixty times a second: below high the 3D views are capped, and in a
// browser the whole canvas too (the browser scales it up; 720 rows still read well on a phone,
// and a canvas as high as the scene needs no scaling pass of its own).
const QualityProfile kProfiles[] = {
    {160.0f, true, 0.25f, 0.25f, 250.0f, 480, 600},
    {110.0f, true, 0.5f, 0.5f, 400.0f, 600, 720},
    {70.0f, true, 0.8f, 1.0f, 600.0f, 720, 720},
    {0.0f, false, 1.0f, 1.5f, 800.0f, 0, 0},
};
constexpr int kCount = static_cast<int>(std::size(kProfiles));
} // namespace

const QualityProfile& GraphicsQuality::Profile(int level) { return kProfiles[std::clamp(level, 0, kCount - 1)]; }

const QualityProfile& GraphicsQuality::Current() { return Profile(engine::Quality::Level()); }

void GraphicsQuality::Apply(int level) {
    engine::Quality::SetLevel(level);
    if (auto* e = engine::Engine::Current()) ApplyTo(e->System<engine::RenderSystem>());
}

void GraphicsQuality::ApplyTo(engine::RenderSystem& renderer) {
    const QualityProfile& p = Current();
    renderer.lowDetailPixels = p.lowDetailPixels;
    renderer.batchCharacters = p.batchCharacters;
    renderer.maxSceneHeight = p.maxSceneHeight;
    renderer.maxScreenHeight = p.maxScreenHeight;
}

int GraphicsQuality::ScaledBurst(int count) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(count) * Current().particleScale)));
}
