#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

// What `korvalen sim --match` was asked to play.
struct SimMatchOptions {
    int overs = 2;
    uint64_t seed = 1;
    int teamA = 0, teamB = 1;   // the first is the player's side (the computer plays it too)
    int stadium = 0, pitch = 1;
    int matches = 1;            // more than one: a table of rates instead of the ball-by-ball log
    std::string exportFile;     // the (first) match as Cricsheet JSON
    double frameSeconds = 1.0 / 60.0;
    // The player's side is left to the player's controls: the autopilot presses bowl, and nobody
    // swipes when the player bats (the flow of a match the player plays, without the player).
    bool playerControls = false;
};

// Plays whole matches headless through the real match scene, the computer on both sides, on the
// virtual clock. Same options, same bytes. Returns 0, or 1 when a match stalled.
int RunSimMatch(const SimMatchOptions& options, std::ostream& out);
