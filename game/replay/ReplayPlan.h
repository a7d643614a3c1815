#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/TeamsData.h"
#include "game/replay/CricsheetMatch.h"
#include "game/replay/DeliveryMapper.h"
#include "game/replay/ReplayReport.h"

struct PlannedDelivery {
    int over = 0;  // file's over (0-based)
    int ball = 0;  // 1-based position in the file's over
    MappedDelivery mapped;
};

struct PlannedInnings {
    int battingTeam = 0;  // team index in the plan (0 or 1)
    int bowlingTeam = 1;
    bool superOver = false;
    // Overs per innings to give the scoring engine: the scheduled overs, or more when the file's
    // innings holds more legal balls than that (an over that ran long), so every delivery is played.
    int gameOvers = 20;
    bool chasing = false;  // the second regular innings
    std::vector<PlannedDelivery> deliveries;
};

// A team as the game sees it: exactly eleven players in batting order (first appearance at the
// crease, then bowlers who did not bat, then the rest of the listed players).
struct PlannedTeam {
    std::string name;
    std::vector<std::string> players;     // 11 names
    std::vector<bool> bowls;              // per slot: bowled in the match
    std::vector<bool> bats;               // per slot: batted
    std::map<std::string, int> slotOf;    // every name seen, including overflow mapped to a slot
};

// A Cricsheet match turned into what the replay feeds the game: the two elevens and, per innings,
// the mapped deliveries, with every approximation listed.
struct ReplayPlan {
    PlannedTeam teams[2];
    std::vector<PlannedInnings> innings;
    std::vector<Approximation> approximations;  // mapping and structure, in file order

    static ReplayPlan Build(const CricsheetMatch& match);

    int SlotOf(int team, const std::string& name) const;
    // Team data for the game: team 0 and team 1 with their elevens, TeamID equal to the index.
    std::unique_ptr<TeamsData> MakeTeamsData() const;
};
