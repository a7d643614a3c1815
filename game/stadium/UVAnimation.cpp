#include "game/stadium/UVAnimation.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureFactory.h"

bool UVAnimation::Valid() {
    if (refused_) return false;
    if (textureMatrix.x < 1 || textureMatrix.y < 1 || timeBetweenFrames <= 0) {
        engine::Log::Error(fmt::format("crowd sheet on {} has {}x{} frames every {} s; it stays still", name(),
                                       textureMatrix.x, textureMatrix.y, timeBetweenFrames));
        refused_ = true;
        animateCrowd = false;
        return false;
    }
    return true;
}

namespace {

// The stands' start delays come from a generator of their own: a crowd must not move the game's
// random stream, so a seeded match plays the same with the stands dressed or not. Each stand
// gets its own draw, seeded from the game's seed.
float LookRange(uint32_t& state, float a, float b) {
    engine::ArtRandom rng(state);
    state = rng.Next();
    return rng.Range(a, b);
}

uint32_t gStands = 0;

} // namespace

void UVAnimation::Start() {
    looks_ = uint32_t(engine::Random::CurrentSeed()) * 31u + ++gStands;
    _renderer = gameObject()->GetComponent<engine::MeshRenderer>();
    if (!Valid()) return;
    StartRoutine(Begin());
}

engine::Routine UVAnimation::Begin() {
    co_await engine::WaitForSeconds(LookRange(looks_, minStartDelay, maxStartDelay));
    if (!Valid()) co_return;
    _xOffset = 1.0f / textureMatrix.x;
    _yOffset = 1.0f / textureMatrix.y;
    x_timevalue = timeBetweenFrames * 1000;
    animate = true;
    StartRoutine(Loop());
}

void UVAnimation::Update() {
    if (!animate && animateCrowd && started() && Valid()) {
        animate = true;
        StartRoutine(Loop());
    }
}

engine::Routine UVAnimation::Loop() {
    const int delayMs = int(LookRange(looks_, minStartDelay * 1000, maxStartDelay * 1000));
    co_await engine::WaitForSecondsRealtime(delayMs / 1000.0f);
    engine::Material* mat = _renderer ? _renderer->GetMaterial() : nullptr;
    const float y = mat ? mat->mainTextureOffset.y : 0;
    while (_renderer && animateCrowd) {
        float x = 0;
        for (int j = 0; j < int(textureMatrix.x); ++j) {
            if (mat) mat->mainTextureOffset = {x, y};
            co_await engine::WaitForSecondsRealtime(x_timevalue / 1000.0f);
            x += _xOffset;
            if (x >= 1) x = 0;
        }
        ++rowsPlayed;
    }
    animate = false;
}
