#pragma once
#include <string>
#include <vector>

// Every fixture of the tournament, the player's and the computer's. The player plays matches
// 0, 1 and 2 in his group, then his semi-final (3) and the final (5). The computer's fixtures are
// played headless as the player's matches come in: in each group round the other two teams of
// the group meet (fixtures 10, 11, 12), and the other semi-final (4) is played beside the
// player's, its winner going through to the final.
class TournamentFixtures {
public:
    static constexpr int kOtherSemiFinal = 4;
    static constexpr int kGroupRounds = 3;
    static constexpr int kGroupSize = 4;  // the player's team and the teams in places 1, 2 and 3

    // The computer's group fixture played in the same round as the player's group match `round`.
    static int OtherGroupMatch(int round) { return 10 + round; }
    // The places in the tournament order of the sides of fixture `OtherGroupMatch(round)`.
    static std::pair<int, int> OtherGroupPlaces(int round);
    // The group fixtures in the order they are played: the player's, then the computer's, round by round.
    static std::vector<int> GroupFixtures();

    // Writes the sides of the computer's group fixtures from the stored order.
    static void DecideOtherGroupMatches();
    // Plays every computer fixture whose round the player has finished and that has no result yet,
    // and saves. `overs` is the tournament's match length.
    static void PlayDue(int overs);
    // The winning team of a fixture, or -1 while it is unplayed.
    static int Winner(int fixture);
    // The teams of a fixture's two sides (-1 for an empty slot).
    static int Side(int side, int fixture);
    // "Arden beat Solvane by 12 runs", or the fixture itself ("Arden v Solvane") while unplayed.
    static std::string ResultLine(int fixture);
    // "54/3 (5 overs)" for a side's innings, or empty when the fixture has no scores.
    static std::string ScoreLine(int fixture, int side);
    // Forgets the computer's results, every fixture's scores and the seed (a new tournament).
    static void Reset();
};
