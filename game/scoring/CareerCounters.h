#pragma once

class Team;

// The player's career batting and bowling counters in the persistent store, kept from every
// delivery a batting scorecard credits.
class CareerCounters {
public:
    // `runs` credited to a batsman off the ball; `total` the innings' runs plus extras after it.
    static void Count(const Team* battingSide, int runs, bool legal, bool four, bool six, bool out, int total);
};
