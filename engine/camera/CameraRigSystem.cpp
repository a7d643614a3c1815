/*
 * Virtual cameras and brains enter and leave two lists of references here, and once a frame the
 * active brains are advanced. The live shot is worked out from the list on each request, so a
 * changed priority counts at the next query. Entries whose object is gone are skipped when read
 * and dropped by the next removal from that list.
 */
#include "engine/camera/CameraRigSystem.h"

#include <algorithm>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

CameraRigSystem& CameraRigSystem::Get() { return Engine::Get().System<CameraRigSystem>(); }

template <class T>
static void AddUnique(std::vector<Ref<T>>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
static void RemoveAndPrune(std::vector<Ref<T>>& list, T* item) {
    list.erase(std::remove_if(list.begin(), list.end(), [item](const Ref<T>& r) { return !r || r == item; }),
               list.end());
}

void CameraRigSystem::Add(VirtualCamera* v) { AddUnique(cameras_, v); }
void CameraRigSystem::Remove(VirtualCamera* v) { RemoveAndPrune(cameras_, v); }
void CameraRigSystem::Add(CameraBrain* b) { AddUnique(brains_, b); }
void CameraRigSystem::Remove(CameraBrain* b) { RemoveAndPrune(brains_, b); }

VirtualCamera* CameraRigSystem::LiveCamera() const {
    VirtualCamera* best = nullptr;
    for (const auto& r : cameras_) {
        VirtualCamera* v = r.Get();
        if (!v || !v->isLive()) continue;
        // With priorities 10, 10 and 5 and activation orders 3, 7 and 9, the second camera wins.
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activationOrder() > best->activationOrder()))
            best = v;
    }
    return best;
}

void CameraRigSystem::AfterLateUpdate() {
    // Loops over a copy, so brains added or removed during an update cannot invalidate the
    // iteration.
    auto brains = brains_;
    for (auto& r : brains)
        if (CameraBrain* b = r.Get(); b && b->isActiveAndEnabled())
            b->ManualUpdate(b->ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime);
}

} // namespace engine
