#pragma once
#include <string>
#include <vector>

#include "game/data/BallData.h"
#include "game/replay/CricsheetMatch.h"

// One file delivery as this game would have recorded it: the finished BallData record the ball
// hands to the scoring engine, and who the striker, non-striker and bowler were.
struct MappedDelivery {
    BallData record;
    std::string striker;
    std::string nonStriker;
    std::string bowler;
    // Whether the scorecards count it towards the over (no no-ball, no wide untouched by the bat).
    bool legal = true;
    // The player the game dismisses on this delivery (empty for none).
    std::string dismissed;
    // Where the game cannot say what the file says: what was done instead, one line each.
    std::vector<std::string> approximations;
};

// Maps a file delivery to the game's record. Runs off the bat become a boundary (4 or 6 without
// `non_boundary`) or runs completed by running; wides and no-balls carry their one-run extra;
// byes, leg-byes and the runs beyond a wide's first are run (or reach the rope) without the bat,
// which the game credits to the striker. Dismissals the game lacks become the nearest it has,
// and every such departure is listed in `approximations`, never silently.
class DeliveryMapper {
public:
    static MappedDelivery Map(const CricsheetDelivery& d);

    // Inverse for export: the file delivery a finished record stands for. Runs the game credits
    // to the batter off a delivery the bat never touched are written as byes.
    static CricsheetDelivery Unmap(const BallData& record, const std::string& striker, const std::string& nonStriker,
                                   const std::string& bowler);
};
