/*
 * Puts the match settings back to their start values and looks up the fixed rows for modes and
 * tournament matches. Both lookups compare the stored value, not the row's position, and return a
 * pointer into a constant table, so a row lasts for the whole run and is never freed by the
 * caller.
 */
#include "game/data/AppController.h"

#include <array>

// Repeats the header's initialisers by hand; a setting added there needs a line here too, or its
// old value survives the reset.
void AppController::ResetToDefaults() {
    T1 = 0;
    T2 = 1;
    mode = kQuickPlay;
    _tournamentmatchID = 0;
    matchPrize = 0;
    betAmount = 0;
    overs = 1;
    stadium = 0;
    pitch = 0;
    OpenTournament = false;
    showRateUs = false;
    askedForTrainings = false;
    trainingtype = 0;
    challenge = 0;
    _thisChallenge = challengeType::ScoreRuns;
    challengeTarget = 1;
}

namespace {

constexpr std::array<GameModeInfo, 5> kModes{{
    {AppController::kQuickPlay, "QUICK PLAY", true, 2},
    {AppController::kTournament, "TOURNAMENT", true, 2},
    {AppController::kBeatYourBest, "BEAT YOUR BEST", false, 1},
    {AppController::kPractice, "PRACTICE", false, 0},
    {AppController::kChallenge, "CHALLENGE", false, 1},
}};

constexpr std::array<TournamentMatchInfo, 6> kTournamentMatches{{
    {AppController::kGroupMatch1, "GROUP STAGE", 1, -1, 1000, true},
    {AppController::kGroupMatch2, "GROUP STAGE", 1, -1, 1000, true},
    {AppController::kGroupMatch3, "GROUP STAGE", 1, -1, 1000, true},
    {AppController::kSemiFinal, "Semi Final", 0, 0, 2000, true},
    {AppController::kOtherSemiFinal, "", 0, 0, 0, false},
    {AppController::kFinal, "GRAND FINAL", 2, 1, 10000, true},
}};

} // namespace

const GameModeInfo* FindGameMode(int32_t mode) {
    for (const auto& m : kModes)
        if (m.value == mode) return &m;
    return nullptr;
}

const TournamentMatchInfo* FindTournamentMatch(int32_t id) {
    for (const auto& m : kTournamentMatches)
        if (m.id == id) return &m;
    return nullptr;
}
