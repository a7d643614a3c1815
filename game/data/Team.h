#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/data/PlayerStats.h"

// One team as authored. Identified by its index in Teams::_teams, which TeamID always equals.
class Team {
public:
    // The playing eleven in batting order (slots 0..10; slot 0 is labelled captain). The pointers
    // refer to players of this team's CompleteTeamSquad; squad selection rewrites them.
    std::vector<PlayerStats*> _players;
    std::string _teamName = "Team";
    std::string _teamshortName = "Team";
    int32_t TeamID = 0;
    std::string _flag;  // sprite asset names; empty means none
    std::string _logo;
    int32_t _Strength = 70;  // display only
    std::string teamUniform;  // texture asset names
    std::string teamKit;
    engine::Color _teamColor;
    std::string CaptainImg;
};
