/*
 * Picks a crowd frame from the unscaled clock and shows it by sliding the material's texture
 * sideways.
 */
#include "game/demo/DemoCrowdWave.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

using namespace engine;

void DemoCrowdWave::Update() {
    auto* r = gameObject()->GetComponent<MeshRenderer>();
    if (!r || framesAcross < 1 || secondsPerFrame <= 0.0f) return;
    const long frame = static_cast<long>(Time::unscaledTime / secondsPerFrame) + startFrame;
    // With 4 frames across, frame 6 wraps to 2 and gives an offset of 0.5.
    if (Material* m = r->GetMaterial(0)) m->mainTextureOffset.x = static_cast<float>(frame % framesAcross) / framesAcross;
}
