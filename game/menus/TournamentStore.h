#pragma once
#include <vector>

// The tournament's stored state: the order of the teams, the fixtures, the results and the next
// match. Everything the panels show is recomputed from here, so a tournament survives the app
// being closed at any point.
class TournamentStore {
public:
    static constexpr int kMatches = 6;         // three group matches, two semi-finals, the final
    static constexpr int kPositionsUsed = 6;   // the bracket reads positions 0..5
    static constexpr int kOver = 6;            // "NextPlayId" once the final was played

    // The team count of the registry (0 without one).
    static int TeamCount();
    // "TournamentTeam" as an index: -1 when none was chosen or the stored value is no team.
    static int Team();
    // Builds and stores the order: the chosen team first, then every other team in registry order.
    static void DecideGroups();
    // The stored order read back (range-checked).
    static std::vector<int> Order();
    // The team at a position. With fewer teams than the bracket needs, positions past the end
    // wrap over the opponents (one error line per call) so every fixture still has two sides.
    static int At(const std::vector<int>& order, int position);
    static void DecideGroupMatches();
    static void DecideSemiFinals();
    // The final: the player's team against `opponent`, or the team in place 4 when none is given.
    static void DecideGrandFinals(int opponent = -1);
    static int GroupWins();
    static int NextPlayId();
    static int Result(int match);
    // A fixture side ("T1_"/"T2_" + match): a team index, or -1 for an empty slot.
    static int Side(int side, int match);
    static void ResetTournament();
};
