#include "game/menus/Loading.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/menus/ModeHooks.h"

#include <algorithm>
#include <fmt/format.h>

using namespace engine;

float Loading::Shown(float progress) { return std::clamp(progress / 0.9f, 0.0f, 1.0f); }

void Loading::LoadNewScene(int scenetoLoad) {
    if (loading_) {
        // A second press while a scene is coming in would start a second load of another scene.
        Log::Error(fmt::format("Loading: scene {} asked for while a load is under way; ignored", scenetoLoad));
        return;
    }
    if (!SceneManager::IsRegistered(scenetoLoad)) {
        Log::Error(fmt::format("Loading: no scene {} to load; staying here", scenetoLoad));
        return;
    }
    StartRoutine(loadNewScene(scenetoLoad));
}

Routine Loading::loadNewScene(int sceneNum) {
    loading_ = true;
    if (LoadingPanel) LoadingPanel->SetActive(true);
    // Real seconds: a scene left while frozen (a paused match, practice before its start) still
    // changes.
    co_await WaitForSecondsRealtime(waitTime);
    op_ = SceneManager::LoadSceneAsync(sceneNum);
    op_->allowSceneActivation = false;
    while (!op_->isDone) {
        const float p = Shown(op_->progress);
        if (sliderBar) sliderBar->SetFillAmount(p);
        if (loadingText) loadingText->SetText(fmt::format("Loading: {:.1f}%", p * 100.0f));
        if (p >= 0.9f && ModeHooks::Current().CanStartGame()) op_->allowSceneActivation = true;
        co_await NextFrame();
    }
}
