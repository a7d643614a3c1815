/*
 * Marks the bowler ready and reloads his type, force and swing when enabled and on each OnNewBall.
 */
#include "game/flow/Bowler.h"

#include "engine/core/GameObject.h"
#include "game/flow/BowlingUiManager.h"
#include "game/flow/CharacterStats.h"

void Bowler::OnEnable() {
    newBall_ = BowlingUiManager::OnNewBall.Add([this] { CheckBowler(); });
    CheckBowler();
}

// The handler captures this, so it must not outlast the enabled state.
void Bowler::OnDisable() { BowlingUiManager::OnNewBall.Remove(newBall_); }

void Bowler::CheckBowler() {
    _bowlerReady = true;
    auto* rig = gameObject()->GetComponent<CharacterStats>();
    // Without a rig or player he keeps his previous values.
    if (rig && rig->_playerStats) {
        _mBolwertype = rig->_playerStats->_mBolwertype;
        maxF = static_cast<float>(rig->_playerStats->bowlingForce);
        RightSwing = rig->_playerStats->RightSwing;
        LeftSwing = rig->_playerStats->LeftSwing;
    }
}
