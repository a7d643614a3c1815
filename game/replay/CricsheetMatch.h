#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

// A ball-by-ball match in the Cricsheet JSON layout, reduced to what a scorer needs. Plain data:
// read by CricsheetReader, written by CricsheetWriter.
struct CricsheetWicket {
    std::string kind;  // "caught", "bowled", "lbw", "run out", "stumped", ...
    std::string player_out;
    std::vector<std::string> fielders;
};

struct CricsheetDelivery {
    std::string batter;
    std::string bowler;
    std::string non_striker;
    int runsBatter = 0;
    int runsExtras = 0;
    int runsTotal = 0;  // as stated in the file; the scorer never uses it
    bool nonBoundary = false;  // a 4 or 6 that was run
    int wides = 0;
    int noballs = 0;
    int byes = 0;
    int legbyes = 0;
    int penalty = 0;
    std::vector<CricsheetWicket> wickets;
    // Facts this game records that the Cricsheet fields cannot carry, written by the export under
    // "game" so that a replay of an exported innings reproduces its scorecards exactly. Other
    // readers ignore the key.
    bool gameBatTouched = false;            // the bat touched a delivery that scored nothing off it
    std::optional<int> gameRunningScore;    // runs run recorded on a run-out delivery
};

struct CricsheetOver {
    int over = 0;  // 0-based, as in the file
    std::vector<CricsheetDelivery> deliveries;
};

struct CricsheetInnings {
    std::string team;
    bool superOver = false;
    std::vector<CricsheetOver> overs;
    std::optional<int> targetRuns;
    std::optional<int> targetOvers;
    int penaltyPre = 0;
    int penaltyPost = 0;
    std::map<int, int> miscountedOvers;  // over -> legal balls the umpire allowed

    int LegalBalls() const;
};

struct CricsheetOutcome {
    std::string winner;  // empty for a tie or no result
    std::string result;  // "tie", "no result", or empty
    std::optional<int> byRuns;
    std::optional<int> byWickets;
    std::string method;  // "D/L", "Awarded", ...
    std::string eliminator;  // super-over winner of a tie
};

struct CricsheetMatch {
    int ballsPerOver = 6;
    std::optional<int> overs;  // scheduled overs per innings
    std::string matchType;
    std::vector<std::string> teams;
    std::map<std::string, std::vector<std::string>> players;  // team -> names, as listed
    CricsheetOutcome outcome;
    std::vector<CricsheetInnings> innings;
};
