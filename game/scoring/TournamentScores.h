#pragma once
#include <optional>

// One side's innings of a tournament fixture.
struct InningsScore {
    int runs = 0;
    int wickets = 0;
    int balls = 0;  // legal balls faced
};

// The two innings of each tournament fixture, kept in the store so the groups table can add up
// played, won, lost, points and net run rate after a restart. The match flow records the
// player's fixtures; the computer's fixtures are recorded when they are played headless.
// Side 1 is the fixture's "T1_" team, side 2 its "T2_" team.
class TournamentScores {
public:
    static constexpr int kAllOut = 10;

    // Writes both innings, the side that batted first (1 or 2) and the balls each side was
    // allowed (the match's overs times six). Does not save: the caller saves with the result it
    // writes beside them.
    static void Record(int fixture, const InningsScore& side1, const InningsScore& side2, int battedFirst,
                       int quotaBalls);
    // Both innings, when the fixture was recorded (and its stored values make sense).
    struct Fixture {
        InningsScore side1, side2;
        int battedFirst = 1;
        int quotaBalls = 0;
    };
    static std::optional<Fixture> Read(int fixture);
    static void Clear(int fixture);
    // The balls an innings counts for net run rate: a side bowled out is charged its whole quota.
    static int BallsForRate(const InningsScore& innings, int quotaBalls);
};
