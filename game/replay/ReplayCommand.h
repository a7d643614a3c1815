#pragma once

// `korvalen replay FILE.json [--json]`: replays a Cricsheet match through the game's scorecards
// and prints both innings' cards, totals, overs, the result with its margin, and every place the
// game could not represent the file. With --json the same as one JSON object. `--export OUT.json`
// also writes the innings as the scoring engine scored them, in Cricsheet JSON.
// argv[0] is "replay". Returns 0 on success, 2 on bad arguments, 1 on an unreadable file.
int RunReplayCommand(int argc, char** argv);
