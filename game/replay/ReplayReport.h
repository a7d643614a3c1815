#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The figures of a replayed match as the game's scorecards show them.
struct BattingRow {
    std::string name;
    std::string status;  // "NOT OUT", "C", "B", "LBW", "Run out"
    std::string bowler;  // bowler in charge at the dismissal
    int runs = 0;
    int balls = 0;
    int fours = 0;
    int sixes = 0;
    bool out = false;
};

struct BowlingRow {
    std::string name;
    int balls = 0;  // legal balls
    int runs = 0;
    int wickets = 0;
    std::string overs;  // "O.B"
};

struct InningsReport {
    std::string team;
    bool superOver = false;
    int runs = 0;
    int wickets = 0;
    int legalBalls = 0;
    std::string overs;  // "O.B"
    int extras = 0;
    int fours = 0;
    int sixes = 0;
    std::vector<BattingRow> batting;  // batting order
    std::vector<BowlingRow> bowling;  // order of first over
};

struct ResultReport {
    std::string winner;  // empty when no result can be computed
    std::string margin;  // the game's own text, e.g. "10 Runs", "7 Wickets"
};

// Something the game could not represent and how it was mapped instead.
struct Approximation {
    int innings = 0;  // 1-based
    int over = 0;     // 0-based, as in the file
    int ball = 0;     // 1-based position of the delivery in the file's over (0: the innings as a whole)
    std::string what;
};

struct ReplayReport {
    std::vector<InningsReport> innings;
    ResultReport result;
    std::vector<Approximation> approximations;

    // Decides the result from the first two regular innings (super overs never decide it here)
    // and puts the approximations in match order.
    void Conclude();

    nlohmann::json ToJson() const;
    std::string ToText() const;
};

// "O.B" from legal balls.
std::string OversText(int legalBalls);

// The match result as the match flow decides it from the two regular innings: the chasing side
// wins by its wickets in hand once its total reaches the target (first innings + 1), otherwise
// the side batting first wins by target - total - 1 runs.
ResultReport GameResult(const InningsReport& first, const InningsReport& second);
