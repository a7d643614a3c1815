/*
 * Looks up a player by team and index and dresses a rig as him.
 */
#include "game/flow/ShowPlayer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/flow/CharacterStats.h"
#include "game/match/Teams.h"

void ShowPlayer::UpdateCaptain() {
    CharacterStats* rig = _captain ? _captain.Get() : gameObject()->GetComponent<CharacterStats>();
    if (!rig) return;
    Team* team = Teams::instance ? Teams::instance->TeamAt(_t1ID) : nullptr;
    if (!team) return;
    // Valid indexes run from 0 to size - 1, so 11 is refused in a team of 11.
    if (_playerID < 0 || _playerID >= static_cast<int32_t>(team->_players.size())) {
        engine::Log::Error("ShowPlayer: team " + std::to_string(_t1ID) + " has no player " +
                           std::to_string(_playerID));
        return;
    }
    // Must come before ApplyPhyisque, which reads this field.
    rig->_playerStats = team->_players[_playerID];
    rig->ApplyPhyisque();
}
