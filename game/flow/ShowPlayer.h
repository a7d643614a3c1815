#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CharacterStats;

// Dresses and poses a presentation rig as player `_playerID` of team `_t1ID` (the walk-on figure,
// the celebrating batsman, the toss captains).
class ShowPlayer : public engine::Component {
public:
    enum class playerType : int32_t { batsman = 0, bowler = 1 };

    engine::Ref<CharacterStats> _captain;
    int32_t _t1ID = 0;
    int32_t _playerID = 0;
    playerType _type = playerType::batsman;
    int32_t _animationID = 0;

    // Assigns the player to the rig (the one on this object when `_captain` is not set) and
    // dresses it. An unknown team or player is reported and leaves the rig as it was.
    void UpdateCaptain();
};
