#pragma once
#include <vector>

#include "game/data/PlayerStats.h"

// A team's whole pool of players, the eleven and the substitutes, indexed by playerId. The player
// objects are owned by the loaded team data (TeamsData) and shared with Team::_players.
class CompleteTeamSquad {
public:
    std::vector<PlayerStats*> _players;
};
