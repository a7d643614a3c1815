#pragma once
#include <string>

#include "engine/core/Routine.h"

class ScoreCardManager;

// The show after a four or a six: the innings' boundary tally, then a dance stage or the
// stadium's big screen (with the match camera off while it shows), and for a six the distance.
// Owned by the ScoreCardManager, whose `dancing` flag it keeps while it runs.
class BoundaryShow {
public:
    explicit BoundaryShow(ScoreCardManager& owner) : m_(owner) {}

    engine::Routine Run();
    // What the big screen leads with, if the show puts it up: "SIX!" or "FOUR!".
    void Announce(bool six) { headline_ = six ? "SIX!" : "FOUR!"; }
    // The hit's distance in whole metres, shown until the show ends (and on the big screen).
    void ShowSixDistance(float metres);

private:
    ScoreCardManager& m_;
    std::string headline_;
};
