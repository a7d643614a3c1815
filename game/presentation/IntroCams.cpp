/*
 * Runs a timed sequence of three cameras as a routine tied to the component being enabled. Earlier
 * cameras stay enabled, so the handover rests on rising priorities.
 */
#include "game/presentation/IntroCams.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"

namespace {

void Live(const engine::Ref<engine::VirtualCamera>& cam, int priority) {
    if (!cam) return;
    cam->priority = priority;
    cam->gameObject()->SetActive(true);
    cam->SetEnabled(true);
}

} // namespace

void IntroCams::OnEnable() { StartRoutine(Run()); }

void IntroCams::OnDisable() {
    StopAllRoutines();
    for (auto* cam : {_cams.Get(), _t1cam.Get(), _t2cam.Get()})
        if (cam) cam->SetEnabled(false);
}

// With the default settings the first team takes over at 18 s and the second at 18 + 15 = 33 s.
// Nothing is switched off at the end; the last camera stays on until OnDisable.
engine::Routine IntroCams::Run() {
    Live(_cams, settings.widePriority);
    co_await engine::WaitForSeconds(settings.wideSeconds);
    if (_t1Ref) _t1Ref->SetActive(true);
    Live(_t1cam, settings.firstPriority);
    co_await engine::WaitForSeconds(settings.firstSeconds);
    if (_t2Ref) _t2Ref->SetActive(true);
    Live(_t2cam, settings.secondPriority);
    co_await engine::WaitForSeconds(settings.secondSeconds);
}
