#include "game/stadium/AudienceOptimizer.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/AppController.h"
#include "game/stadium/UVAnimation.h"

void AudienceOptimizer::CollectCrowd() {
    _crowd.clear();
    if (_stadium.empty()) {
        // A ground without stadium objects still has its stands: every crowd in the scene is it.
        if (engine::Engine* e = engine::Engine::Current())
            for (auto& o : e->activeScene().objects())
                for (UVAnimation* crowd : o->GetComponents<UVAnimation>()) _crowd.push_back(crowd);
        return;
    }
    const int s = AppController::stadium;
    if (s < 0 || s >= int(_stadium.size()) || !_stadium[size_t(s)]) return;
    _crowd = _stadium[size_t(s)]->GetComponentsInChildren<UVAnimation>(true);
}

void AudienceOptimizer::Start() {
    CollectCrowd();
    StartRoutine(CheckFPS());
}

engine::Routine AudienceOptimizer::CheckFPS() {
    int taken = 0;
    while (taken < samples) {
        co_await engine::WaitForSeconds(sampleEvery);
        const float dt = engine::Time::unscaledDeltaTime;
        // A frame of no time (a paused or stalled clock) says nothing about the device.
        if (dt <= 0) continue;
        count = float(int(1.0f / dt));
        _totalsum += int(count);
        ++taken;
    }
    _avereageFps = _totalsum / samples;
    engine::Log::Info(fmt::format("Crowd: {} frames per second on average{}", _avereageFps,
                                  _avereageFps < minimumFps ? "; the crowd stops moving to spare the device" : ""));
    optimizing = false;
}

void AudienceOptimizer::FixedUpdate() {
    if (!optimizing && !stilled_ && _avereageFps < minimumFps) StartRoutine(ChangeCrowdAnimation(stillAfter, false));
}

engine::Routine AudienceOptimizer::ChangeCrowdAnimation(float wait, bool animate) {
    optimizing = true;
    stilled_ = true;
    co_await engine::WaitForSeconds(wait);
    // Looked for again now: the stadium shown after the start has its own stands.
    CollectCrowd();
    for (UVAnimation* crowd : _crowd) {
        if (!crowd) continue;
        crowd->animateCrowd = animate;
        engine::Destroy(crowd);
        co_await engine::NextFrame();
    }
    _crowd.clear();
    optimizing = false;
}
