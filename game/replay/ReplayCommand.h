#pragma once
#include <string>

// `korvalen replay FILE.json [--json] [--export OUT.json]`: replays a Cricsheet match through the
// game's scorecards and prints both innings' cards, totals, overs, the result with its margin, and
// every place the game could not represent the file. With `json` the same as one JSON object.
// `exportFile` also gets the innings as the scoring engine scored them, in Cricsheet JSON.
struct ReplayCommandOptions {
    std::string file;
    bool json = false;
    std::string exportFile;
};

// Returns 0 on success, 1 on an unreadable or unwritable file (with an error line).
int RunReplay(const ReplayCommandOptions& options);
