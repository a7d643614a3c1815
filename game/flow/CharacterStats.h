#pragma once
#include "engine/core/Component.h"

class PlayerStats;

// The appearance binder of a character rig: it dresses the rig as the player assigned to it.
// Until the rigs exist, dressing only records which player the rig shows.
class CharacterStats : public engine::Component {
public:
    PlayerStats* _playerStats = nullptr;
    // The player the rig was last dressed as.
    const PlayerStats* dressedAs = nullptr;

    void ApplyPhyisque() { dressedAs = _playerStats; }
    // Re-prints the shirt's back so it reads on a mirrored (left-arm) model.
    void changeBack() {}
};
