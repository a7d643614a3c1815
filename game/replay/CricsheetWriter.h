#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "game/replay/CricsheetMatch.h"

// Writes a match back in the Cricsheet JSON layout (format version 1.1.0): meta, the info this
// game knows (teams, players, overs, outcome) and every innings ball by ball.
class CricsheetWriter {
public:
    static nlohmann::json ToJson(const CricsheetMatch& match);
    static std::string ToText(const CricsheetMatch& match);
};
