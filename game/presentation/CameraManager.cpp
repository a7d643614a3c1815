/*
 * Decides the view by enabling and disabling virtual cameras that carry different priorities. Each
 * frame Update compares the wanted target with what vcam looks at and calls UpdateCam on a change,
 * which turns on either vcam or bcam and turns off the other. Requested shots live in holds_:
 * Request adds an entry, Release or a run-out timer removes one, and Refresh then recomputes the
 * shot cameras from that list.
 */
#include "game/presentation/CameraManager.h"

#include <algorithm>
#include <string>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/delivery/Ball.h"

void CameraManager::Awake() {
    if (!instance) instance = this;
}

void CameraManager::OnDestroy() {
    // Only the manager that claimed the instance clears it, so destroying a duplicate leaves the
    // first one registered.
    if (instance.Get() == this) instance = nullptr;
}

void CameraManager::Start() {
    if (vcam) vcam->priority = settings.followPriority;
    if (bcam) bcam->priority = settings.bowlingPriority;
    // Shots asked for while the scene was being built stay on.
    for (int i = 0; i < kShots; ++i)
        if (shots[i]) {
            // Priorities are copied from settings here only; a later change to settings does not
            // reach the cameras.
            shots[i]->priority = settings.priorities[i];
            shots[i]->SetEnabled(ActiveRequests(static_cast<Shot>(i)) > 0);
        }
    _followRef = _wicket;
    UpdateCam(_wicket.Get());
}

void CameraManager::Update() {
    // The ball is followed from the moment it leaves the bat until its delivery is over.
    Ball* ball = Ball::_ball.Get();
    engine::GameObject* target = _wicket.Get();
    if (ball && ball->_balldata.hitbyBat && !ball->_balldata.ballFinished) target = ball->gameObject();
    const engine::GameObject* looking = vcam ? vcam->lookAt.Get() : nullptr;
    if (target != looking) UpdateCam(target);

    bool ended = false;
    Blend endBlend = Blend::Cut;
    const float dt = engine::Time::deltaTime;
    for (Hold& h : holds_) {
        if (!h.timed) continue;
        h.remaining -= dt;
        if (h.remaining <= 0.0f) {
            ended = true;
            // If several requests run out in one frame, the last in holds_ sets the blend: a Cut
            // followed by an Ease gives an Ease.
            endBlend = h.blend;
        }
    }
    if (ended) {
        // Erasing waits until the loop is over, because it would invalidate the loop's iterators.
        // The timed test keeps until-released requests, whose remaining is 0 or less from the
        // start.
        holds_.erase(std::remove_if(holds_.begin(), holds_.end(), [](const Hold& h) { return h.timed && h.remaining <= 0.0f; }),
                     holds_.end());
        Refresh(endBlend);
    }
}

void CameraManager::UpdateCam(engine::GameObject* target) {
    const bool following = target && target != _wicket.Get();
    _followRef = target;
    if (vcam) {
        vcam->follow = target;
        vcam->lookAt = target;
    }
    // Leaving a requested shot alone: only the match pair changes here.
    if (brain && holds_.empty()) {
        // While a request is held this is skipped, so the brain keeps the blend Refresh set for
        // it.
        brain->defaultBlend.style = settings.followBlend;
        brain->defaultBlend.duration = settings.easeSeconds;
    }
    if (vcam) vcam->SetEnabled(following);
    if (bcam) bcam->SetEnabled(!following);
}

int CameraManager::Request(Shot shot, float seconds, Blend blend) {
    const int i = static_cast<int>(shot);
    if (i < 0 || i >= kShots || !shots[i]) {
        engine::Log::Error("CameraManager: no camera for shot " + std::to_string(i) + "; the view stays as it is");
        return 0;
    }
    // Handles count up from 1, which leaves 0 free to mean a refused request.
    const int handle = nextHandle_++;
    holds_.push_back(Hold{handle, shot, seconds, seconds > 0.0f, blend});
    Refresh(blend);
    return handle;
}

void CameraManager::Release(int handle) {
    auto it = std::find_if(holds_.begin(), holds_.end(), [&](const Hold& h) { return h.handle == handle; });
    if (it == holds_.end()) return;
    // Copied before the erase, which invalidates the iterator.
    const Blend blend = it->blend;
    holds_.erase(it);
    Refresh(blend);
}

// Counting, rather than keeping a flag, lets requests overlap: with two Toss holds, releasing one
// leaves a count of 1 and the camera stays enabled.
int CameraManager::ActiveRequests(Shot shot) const {
    return static_cast<int>(std::count_if(holds_.begin(), holds_.end(), [&](const Hold& h) { return h.shot == shot; }));
}

void CameraManager::SetBlend(Blend blend) {
    if (!brain) return;
    brain->defaultBlend.style = blend == Blend::Cut ? engine::CameraBlendStyle::Cut : engine::CameraBlendStyle::EaseInOut;
    brain->defaultBlend.duration = blend == Blend::Cut ? 0.0f : settings.easeSeconds;
}

void CameraManager::Refresh(Blend blend) {
    SetBlend(blend);
    for (int i = 0; i < kShots; ++i)
        if (shots[i]) shots[i]->SetEnabled(ActiveRequests(static_cast<Shot>(i)) > 0);
}
