/*
 * Keeps each fixture's result as eight separate integers in the main key-value store: runs,
 * wickets and balls for two sides, plus who batted first and the ball quota. The quota key doubles
 * as the marker that a fixture was recorded, so reading tests it before anything else. Values are
 * checked as a set on the way out, and one bad value drops the whole fixture.
 */
#include "game/scoring/TournamentScores.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {
engine::KeyValueStore& S() { return engine::KeyValueStore::Main(); }
// Side 2 of fixture 7 gives "TournamentRuns2_7". Changing the format orphans scores already
// stored.
std::string Key(const char* what, int side, int fixture) {
    return std::string("Tournament") + what + std::to_string(side) + "_" + std::to_string(fixture);
}
std::string QuotaKey(int fixture) { return "TournamentQuota_" + std::to_string(fixture); }
std::string FirstKey(int fixture) { return "TournamentBattedFirst_" + std::to_string(fixture); }
} // namespace

void TournamentScores::Record(int fixture, const InningsScore& side1, const InningsScore& side2, int battedFirst,
                              int quotaBalls) {
    const InningsScore* sides[] = {&side1, &side2};
    for (int s = 1; s <= 2; ++s) {
        S().SetInt(Key("Runs", s, fixture), sides[s - 1]->runs);
        S().SetInt(Key("Wickets", s, fixture), sides[s - 1]->wickets);
        S().SetInt(Key("Balls", s, fixture), sides[s - 1]->balls);
    }
    // Anything other than 2 is stored as side 1, and Read applies the same rule.
    S().SetInt(FirstKey(fixture), battedFirst == 2 ? 2 : 1);
    S().SetInt(QuotaKey(fixture), quotaBalls);
}

std::optional<TournamentScores::Fixture> TournamentScores::Read(int fixture) {
    if (!S().HasKey(QuotaKey(fixture))) return std::nullopt;
    Fixture f;
    f.quotaBalls = S().GetInt(QuotaKey(fixture), 0);
    f.battedFirst = S().GetInt(FirstKey(fixture), 1) == 2 ? 2 : 1;
    InningsScore* sides[] = {&f.side1, &f.side2};
    for (int s = 1; s <= 2; ++s) {
        // The default of -1 makes a missing value fail the check below instead of passing as a
        // real score of 0.
        sides[s - 1]->runs = S().GetInt(Key("Runs", s, fixture), -1);
        sides[s - 1]->wickets = S().GetInt(Key("Wickets", s, fixture), -1);
        sides[s - 1]->balls = S().GetInt(Key("Balls", s, fixture), -1);
    }
    // With a quota of 120 balls, 120 balls faced passes and 121 fails; wickets may run from 0 to
    // 10.
    const auto sane = [&](const InningsScore& i) {
        return i.runs >= 0 && i.wickets >= 0 && i.wickets <= kAllOut && i.balls >= 0 && i.balls <= f.quotaBalls;
    };
    if (f.quotaBalls <= 0 || !sane(f.side1) || !sane(f.side2)) {
        engine::Log::Error("Tournament: the stored scores of fixture " + std::to_string(fixture) +
                           " make no sense; the table leaves them out");
        return std::nullopt;
    }
    return f;
}

// Must remove the same eight keys that Record writes; a field added there needs deleting here too.
void TournamentScores::Clear(int fixture) {
    for (int s = 1; s <= 2; ++s)
        for (const char* what : {"Runs", "Wickets", "Balls"}) S().DeleteKey(Key(what, s, fixture));
    S().DeleteKey(FirstKey(fixture));
    S().DeleteKey(QuotaKey(fixture));
}

// With a quota of 120, a side all out after 90 balls counts 120, while one that is 8 down after 90
// counts 90.
int TournamentScores::BallsForRate(const InningsScore& innings, int quotaBalls) {
    return innings.wickets >= kAllOut ? quotaBalls : innings.balls;
}
