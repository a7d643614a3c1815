#pragma once
#include <cstdint>
#include <string>

// One batting position of one innings; the batting scorecard keeps eleven of them.
struct BatsmanStats {
    std::string _status;      // "" not in yet, "NOT OUT", or "C", "B", "LBW", "Run out"
    std::string _bowlername;  // bowler in charge at the dismissal
    bool _out = false;
    int32_t _runs = 0;
    int32_t _balls = 0;
    int32_t _4s = 0;
    int32_t _6s = 0;
    // Milestones already celebrated.
    bool Fifty = false;
    bool Hundred = false;
    bool OneFifty = false;
    bool DoubleCentury = false;
};
