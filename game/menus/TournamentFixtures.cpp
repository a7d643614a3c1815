/*
 * Runs the tournament matches the player does not take part in and describes all fixtures in text.
 * DecideOtherGroupMatches stores who meets whom, PlayDue simulates those matches once the player's
 * matching fixture has a result, and Winner, ResultLine and ScoreLine read the outcome back.
 * Winners of the player's own fixtures come from TournamentStore, the others from a winner key
 * written here, so callers should ask Winner instead of reading either source directly.
 */
#include "game/menus/TournamentFixtures.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/Team.h"
#include "game/data/Teams.h"
#include "game/data/Wording.h"
#include "game/menus/HeadlessFixture.h"
#include "game/menus/StoredIndex.h"
#include "game/menus/TournamentStore.h"
#include "game/scoring/TournamentScores.h"

using engine::KeyValueStore;

namespace {
KeyValueStore& S() { return KeyValueStore::Main(); }
constexpr const char* kSeedKey = "TournamentSeed";
std::string WinnerKey(int fixture) { return StoredIndex::Key("TournamentWinner_", fixture); }
// These fixtures take their winner from TournamentStore::Result; any other number, such as 4, goes
// through WinnerKey.
bool PlayersFixture(int fixture) { return fixture == 0 || fixture == 1 || fixture == 2 || fixture == 3 || fixture == 5; }
Team* TeamOf(int team) { return team >= 0 && Teams::instance ? Teams::instance->TeamAt(team) : nullptr; }
std::string NameOf(int team) {
    Team* t = TeamOf(team);
    return t ? t->_teamName : std::string("?");
}
int StrengthOf(int team) {
    Team* t = TeamOf(team);
    return t ? t->_Strength : 70;
}
} // namespace

std::pair<int, int> TournamentFixtures::OtherGroupPlaces(int round) {
    // Each round the two teams the player is not meeting play each other.
    static constexpr std::pair<int, int> kPlaces[kGroupRounds] = {{2, 3}, {1, 3}, {1, 2}};
    return kPlaces[round < 0 || round >= kGroupRounds ? 0 : round];
}

std::vector<int> TournamentFixtures::GroupFixtures() {
    std::vector<int> out;
    for (int r = 0; r < kGroupRounds; ++r) {
        // The order matters: ShowGroups works out the round number from these pairs.
        out.push_back(r);
        out.push_back(OtherGroupMatch(r));
    }
    return out;
}

void TournamentFixtures::DecideOtherGroupMatches() {
    const auto order = TournamentStore::Order();
    for (int r = 0; r < kGroupRounds; ++r) {
        const auto [a, b] = OtherGroupPlaces(r);
        // For round 1 the teams at places 1 and 3 of the order become the two sides.
        S().SetInt(StoredIndex::Key("T1_", OtherGroupMatch(r)), TournamentStore::At(order, a));
        S().SetInt(StoredIndex::Key("T2_", OtherGroupMatch(r)), TournamentStore::At(order, b));
    }
}

int TournamentFixtures::Side(int side, int fixture) { return TournamentStore::Side(side, fixture); }

int TournamentFixtures::Winner(int fixture) {
    if (PlayersFixture(fixture)) {
        const int r = TournamentStore::Result(fixture);
        // A result of 1 means side 1 won and 0 means side 2 did; anything else counts as
        // undecided.
        return r == 1 ? Side(1, fixture) : r == 0 ? Side(2, fixture) : -1;
    }
    if (!S().HasKey(WinnerKey(fixture))) return -1;
    const int w = S().GetInt(WinnerKey(fixture), -1);
    // A stored winner that is no longer one of the fixture's sides is ignored, so the fixture
    // counts as undecided.
    return w == Side(1, fixture) || w == Side(2, fixture) ? w : -1;
}

void TournamentFixtures::PlayDue(int overs) {
    std::vector<int> due;
    // A match is due when the player has a result for that round and the other match has no
    // winner, so calling this again does not replay decided matches.
    for (int r = 0; r < kGroupRounds; ++r)
        if (TournamentStore::Result(r) >= 0 && Winner(OtherGroupMatch(r)) < 0) due.push_back(OtherGroupMatch(r));
    // The other semi-final also waits until semidecided is at least 1 and fixture 3 has a result.
    if (S().GetInt("semidecided", -1) >= 1 && TournamentStore::Result(3) >= 0 && Winner(kOtherSemiFinal) < 0)
        due.push_back(kOtherSemiFinal);
    if (due.empty()) return;
    // The seed is drawn once and kept until Reset, so later calls in the same tournament share it.
    if (!S().HasKey(kSeedKey)) S().SetInt(kSeedKey, engine::Random::Range(1, 1 << 30));
    const auto seed = static_cast<uint32_t>(S().GetInt(kSeedKey, 1));
    for (int f : due) {
        const int t1 = Side(1, f), t2 = Side(2, f);
        if (t1 < 0 || t2 < 0) {
            engine::Log::Error("Tournament: fixture " + std::to_string(f) + " has no sides; it is not played");
            continue;
        }
        // The seed of a match depends only on the stored seed and the fixture number, not on when
        // or in what order matches are played. The unsigned product may wrap, which is well
        // defined.
        const auto o = HeadlessFixture::Play(StrengthOf(t1), StrengthOf(t2), overs,
                                             seed ^ (static_cast<uint32_t>(f) * 2654435761u));
        // At least one over is recorded: 5 overs give 30 balls, and 0 gives 6.
        TournamentScores::Record(f, o.side1, o.side2, o.battedFirst, std::max(1, overs) * 6);
        S().SetInt(WinnerKey(f), o.winner == 1 ? t1 : t2);
    }
    S().Save();
}

std::string TournamentFixtures::ResultLine(int fixture) {
    const int t1 = Side(1, fixture), t2 = Side(2, fixture);
    if (t1 < 0 || t2 < 0) return {};
    const int w = Winner(fixture);
    if (w < 0) return NameOf(t1) + " v " + NameOf(t2);
    const int l = w == t1 ? t2 : t1;
    std::string line = NameOf(w) + " beat " + NameOf(l);
    if (auto f = TournamentScores::Read(fixture)) {
        const bool winnerIs1 = w == t1;
        const InningsScore& win = winnerIs1 ? f->side1 : f->side2;
        const InningsScore& lose = winnerIs1 ? f->side2 : f->side1;
        // True when the winner batted first, whichever side that is: with battedFirst 2 and side 2
        // winning, both comparisons are false and therefore equal.
        const bool winnerFirst = (f->battedFirst == 1) == winnerIs1;
        if (!winnerFirst)
            line += " by " + Wording::Count(TournamentScores::kAllOut - win.wickets, "wicket", "wickets");
        else if (win.runs > lose.runs)
            line += " by " + Wording::Count(win.runs - lose.runs, "run", "runs");
        else
            line += " on level scores, having batted first";
    }
    return line;
}

std::string TournamentFixtures::ScoreLine(int fixture, int side) {
    auto f = TournamentScores::Read(fixture);
    if (!f) return {};
    const InningsScore& in = side == 1 ? f->side1 : f->side2;
    // Whole overs drop the ball count: 18 balls read "3" and 20 read "3.2".
    const std::string overs = in.balls % 6 == 0 ? std::to_string(in.balls / 6)
                                                : std::to_string(in.balls / 6) + "." + std::to_string(in.balls % 6);
    // A side that is all out shows runs alone; otherwise 45 for 3 reads "45/3".
    const std::string runs = in.wickets >= TournamentScores::kAllOut ? std::to_string(in.runs)
                                                                     : std::to_string(in.runs) + "/" + std::to_string(in.wickets);
    return runs + " (" + overs + (in.balls == 6 ? " over)" : " overs)");
}

void TournamentFixtures::Reset() {
    for (int f = 0; f < TournamentStore::kMatches; ++f) TournamentScores::Clear(f);
    for (int r = 0; r < kGroupRounds; ++r) {
        TournamentScores::Clear(OtherGroupMatch(r));
        S().DeleteKey(WinnerKey(OtherGroupMatch(r)));
    }
    S().DeleteKey(WinnerKey(kOtherSemiFinal));
    // Dropping the seed makes the next tournament draw a new one, so its simulated matches do not
    // start from the old seed.
    S().DeleteKey(kSeedKey);
}
