#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/replay/CricsheetMatch.h"

// The largest numbers a match file may hold. Beyond them a file is refused rather than read: sums
// of such values would overflow the scorecards' counters and print nonsense results.
struct CricsheetReaderLimits {
    int runsPerBall = 20;        // any one runs or extras field of a delivery (real balls stay under 10)
    int ballsPerOver = 12;       // `info.balls_per_over`
    int oversPerInnings = 100;   // `info.overs` and a target's overs
    int overNumber = 999;        // an over's own number, 0-based (a long first-class innings)
    int inningsRuns = 2000;      // a target, and a result's margin in runs
    int penaltyRuns = 100;       // penalty runs awarded before or after an innings
};

// Reads Cricsheet JSON (format versions 1.0.0 and 1.1.0, and the older key names still found in
// archives: `batsman` for the batter, a single `wicket`, fielders listed by name). Fields a scorer
// does not need are ignored. A file that is not JSON, lacks the innings, overs and deliveries
// structure, holds a value of the wrong type or a number outside the limits above is refused with
// one message naming the file, the place (innings, over, delivery, field) and the value.
class CricsheetReader {
public:
    static const CricsheetReaderLimits& Limits();
    static std::optional<CricsheetMatch> Parse(std::string_view text, const std::string& sourceName,
                                               std::string& error);
    static std::optional<CricsheetMatch> ReadFile(const std::filesystem::path& file, std::string& error);
};
