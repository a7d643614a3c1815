/*
 * Steps through both stages on timers, then switches to the fixed camera.
 */
#include "game/presentation/WinTeamShow.h"

#include "engine/core/GameObject.h"

void WinTeamShow::OnEnable() {
    // The flag is static, so an earlier ceremony may have left it set.
    ShowEndBox = false;
    StartRoutine(Ceremony());
}

engine::Routine WinTeamShow::Ceremony() {
    if (Stage2) Stage2->SetActive(false);
    if (Stage1) Stage1->SetActive(true);
    co_await engine::WaitForSeconds(firstStage);
    if (Stage1) Stage1->SetActive(false);
    if (Stage2) Stage2->SetActive(true);
    co_await engine::WaitForSeconds(secondStage);
    if (WinFixCam) WinFixCam->SetActive(true);
    ShowEndBox = true;
}
