#pragma once
#include <cstdint>
#include <string>

// One player of the fielding side for one innings; the bowling scorecard keeps eleven of them.
struct BowlerStats {
    std::string _type;  // kept for the data layout; nothing writes it
    bool _out = false;  // has bowled his limit of overs
    int32_t _runs = 0;  // conceded
    int32_t _balls = 0; // legal balls bowled
    int32_t _wickets = 0;
};
