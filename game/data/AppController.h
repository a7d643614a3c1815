#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "game/data/Challenges.h"

// The match settings: static fields written by the menus before the match scene loads and read
// by the match scene. They live for the run of the application and are never stored; each keeps
// the last value written (a tournament match keeps whatever overs were last chosen).
class AppController : public engine::Component {
public:
    // Values of `mode`.
    static constexpr int32_t kQuickPlay = 0;
    static constexpr int32_t kTournament = 1;
    static constexpr int32_t kBeatYourBest = 2;
    static constexpr int32_t kPractice = 3;
    static constexpr int32_t kChallenge = 4;

    // Values of `_tournamentmatchID`.
    static constexpr int32_t kGroupMatch1 = 0;
    static constexpr int32_t kGroupMatch2 = 1;
    static constexpr int32_t kGroupMatch3 = 2;
    static constexpr int32_t kSemiFinal = 3;
    static constexpr int32_t kOtherSemiFinal = 4;  // stored, never played
    static constexpr int32_t kFinal = 5;

    static inline int32_t T1 = 0;  // the player's team, always
    static inline int32_t T2 = 1;  // the computer's team
    static inline int32_t mode = 0;
    static inline int32_t _tournamentmatchID = 0;
    static inline double matchPrize = 0;
    static inline double betAmount = 0;
    static inline int32_t overs = 1;
    static inline int32_t stadium = 0;
    static inline int32_t pitch = 0;
    static inline bool OpenTournament = false;
    static inline bool showRateUs = false;
    // The menu has suggested practice in this run of the app (it asks once a run at most).
    static inline bool askedForTrainings = false;
    static inline int32_t trainingtype = 0;  // 0 batting practice, 1 bowling practice
    static inline int32_t challenge = 0;
    static inline challengeType _thisChallenge = challengeType::ScoreRuns;
    static inline int32_t challengeTarget = 1;

    // Whether a team is the player's side. Everything that credits the player (career
    // statistics, prizes) must ask this rather than assume the batting side is the player's:
    // in a challenge the computer may bat.
    static bool IsPlayersTeam(int32_t teamID) { return teamID == T1; }

    // The application-start values (tests).
    static void ResetToDefaults();
};

// One row of the mode table.
struct GameModeInfo {
    int32_t value;
    std::string_view name;
    bool toss;         // a toss decides who bats
    int32_t innings;   // innings played in the match scene (0: the practice scene instead)
};
// The row for a `mode` value, or nullptr for a value no menu writes.
const GameModeInfo* FindGameMode(int32_t mode);

// One row of the tournament match table.
struct TournamentMatchInfo {
    int32_t id;
    std::string_view label;  // mode label shown in the match scene
    int32_t stadium;
    int32_t pitch;           // -1: a random pitch 0..2
    double prize;
    bool played;             // the other semi-final is only stored, never played
};
// The row for a `_tournamentmatchID`, or nullptr when out of range.
const TournamentMatchInfo* FindTournamentMatch(int32_t id);
