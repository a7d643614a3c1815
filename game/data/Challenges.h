#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The goal of a challenge.
enum class challengeType : int32_t {
    ScoreRuns = 0,
    HitBoundaries = 1,
    HitSixes = 2,
    HitFours = 3,
    TakeWickets = 4,
    RestrictRuns = 5,
};

std::string_view ToString(challengeType v);
std::optional<challengeType> ParseChallengeType(std::string_view name);

struct challengeStats {
    challengeType _myChallenge = challengeType::ScoreRuns;
    int32_t _target = 1;
    int32_t overs = 1;
    int32_t _prize = 100;
};

// The allowed range of each authored number (the asset checker holds the same ones). An entry
// with a number outside its range is replaced by the built-in challenge of its number.
struct ChallengeLimits {
    int maxOvers = 20;       // `overs`: the longest innings the match settings offer
    int maxTarget = 1000;    // `_target`: runs or boundaries; far beyond any innings
    int maxWickets = 10;     // `_target` of TakeWickets: a side has ten wickets
    int maxPrize = 100000;   // `_prize` in coins: keeps the coin total far from overflowing
};

// The ordered challenge list; a challenge's number is its index (shown as index + 1).
class Challenges {
public:
    std::vector<challengeStats> _challengeStats;

    // The next-challenge action steps through index 49, so fewer entries cannot be played.
    static constexpr size_t kMinimumCount = 50;
    static constexpr ChallengeLimits kLimits{};

    // Reads and validates a challenge file. Bad entries are skipped with an error line naming the
    // file, the entry and the field; a list that ends up short is padded from the built-in list
    // so that every index the match flow may pick exists.
    static Challenges Load(const std::filesystem::path& file);
    // A playable built-in list of kMinimumCount challenges.
    static Challenges Fallback();
    // The process-wide list, loaded from assets/challenges.json on first use.
    static const Challenges& Shared();
    // Forgets the shared list so the next Shared() loads again (tests).
    static void ResetShared();

    // How many challenges the player has completed in order ("challengesCompleted"): the next one
    // is open. A stored count outside 0..kMinimumCount is clamped with an error line, so a bad
    // value can neither lock the first challenge nor open them all.
    static int CompletedCount();
};
