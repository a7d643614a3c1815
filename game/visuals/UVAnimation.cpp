/*
 * Animates a texture laid out as a sheet of frames by stepping the material's horizontal offset
 * one column at a time, while the vertical offset stays as the material had it. Start hands over
 * to Begin, which waits a random delay, derives the column step and frame time, and starts Loop.
 * Loop runs until animateCrowd goes false or the renderer is gone.
 */
#include "game/visuals/UVAnimation.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

bool UVAnimation::Valid() {
    // A refusal is final, so the error is logged once although Update can ask on every frame.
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

void UVAnimation::Start() {
    _renderer = gameObject()->GetComponent<engine::MeshRenderer>();
    if (!Valid()) return;
    StartRoutine(Begin());
}

engine::Routine UVAnimation::Begin() {
    co_await engine::WaitForSeconds(engine::Random::Range(minStartDelay, maxStartDelay));
    // Checked again because the fields may have changed during the wait, and the divisions below
    // need both counts to be at least 1.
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
    const int delayMs = int(engine::Random::Range(minStartDelay * 1000, maxStartDelay * 1000));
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
    // Clearing the flag lets Update start a new Loop when animateCrowd is turned on again.
    animate = false;
}
