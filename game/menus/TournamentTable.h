#pragma once
#include <string>
#include <vector>

// The player's group as a points table, added up from the stored results and scores of the
// group's fixtures: two points a win, ties on points split by net run rate, then by place.
class TournamentTable {
public:
    static constexpr int kPointsPerWin = 2;
    struct Row {
        int team = -1;
        int place = 0;  // in the tournament order
        int played = 0, won = 0, lost = 0, points = 0;
        int runsFor = 0, ballsFaced = 0, runsAgainst = 0, ballsBowled = 0;
        // Runs per over scored less runs per over conceded.
        double NetRunRate() const;
    };
    // The group's teams, best first.
    static std::vector<Row> Standings();
    // "+1.250", "-0.500", "0.000" (three decimals, a sign unless zero).
    static std::string RateText(double rate);
};
