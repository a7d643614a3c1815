/*
 * Checks how Challenges::Load reads a challenge list and what it puts in place of bad input. List
 * builds a JSON text of n equal entries and lets a case edit it; the test writes that text to a
 * temporary file, loads it, and compares the entries and the captured error lines. Position
 * matters throughout: a bad entry gives way to the built-in one with the same index, and a list
 * that is too short is filled up from the built-in challenges.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/data/Challenges.h"

namespace fs = std::filesystem;
using nlohmann::json;

TEST(Challenges, ShippedListHasFiftyValidEntries) {
    engine::LogCapture log;
    Challenges c = Challenges::Load(fs::path(KORVALEN_SOURCE_DIR) / "assets" / "challenges.json");
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    // A wrong size ends the test here, before the indexed reads below could run past the end.
    ASSERT_EQ(c._challengeStats.size(), 50u);
    EXPECT_EQ(c._challengeStats[0]._myChallenge, challengeType::ScoreRuns);
    EXPECT_EQ(c._challengeStats[0]._target, 6);
    EXPECT_EQ(c._challengeStats[2]._myChallenge, challengeType::TakeWickets);
    EXPECT_EQ(c._challengeStats[4]._myChallenge, challengeType::RestrictRuns);
}

// One broken list: `text` is the whole file content and `errorPart` is a piece of the line the
// loader must log for it. `name` also becomes part of the test name and of the temporary file
// name, so it has to be unique and hold only letters, digits or underscores.
struct ChallengeCase {
    const char* name;
    std::string text;
    const char* errorPart;
};

class ChallengesBroken : public ::testing::TestWithParam<ChallengeCase> {};

// Challenge numbers are positions, so a broken list must still offer every index the match
// flow can pick, and a bad entry keeps its place.
TEST_P(ChallengesBroken, StaysPlayableWithAnError) {
    // The errors are expected, so they are kept off the console; the LogCapture still receives
    // them.
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    fs::path file = fs::temp_directory_path() / ("korvalen_challenges_" + std::string(GetParam().name) + ".json");
    std::ofstream(file) << GetParam().text;
    Challenges c = Challenges::Load(file);
    // The file can go as soon as Load has returned, since the checks below use only `c`, the log
    // and the path text.
    fs::remove(file);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_GE(c._challengeStats.size(), Challenges::kMinimumCount);
    for (const auto& s : c._challengeStats) {
        EXPECT_GE(s._target, 1);
        EXPECT_GE(s.overs, 1);
    }
    bool found = false;
    // The line must begin with the file path, hence the comparison with 0, while the expected part
    // may stand anywhere in it. Other lines may be logged as well; one match is enough.
    for (const auto& e : log.Errors()) found |= e.find(file.string()) == 0 && e.find(GetParam().errorPart) != std::string::npos;
    EXPECT_TRUE(found) << (log.Errors().empty() ? "no error" : log.Errors().front());
}

// Gives the text of a list with n identical valid HitSixes entries, changed by `edit` if one is
// passed. The edit works on the JSON tree before it is dumped, so it can store wrong types or
// numbers wider than int. For example, 4294967297 is 2^32 + 1 and would turn into a valid 1 over
// if it were cut to 32 bits.
static std::string List(int n, const std::function<void(json&)>& edit = {}) {
    json list = json::array();
    for (int i = 0; i < n; ++i) list.push_back({{"_myChallenge", "HitSixes"}, {"_target", 2}, {"overs", 3}, {"_prize", 500}});
    json root = {{"_challengeStats", list}};
    if (edit) edit(root);
    return root.dump();
}

// In the malformed case the text "[{" ends after two characters, so the parser reports column 3.
// The indices in the messages count from 0, the same as in the edits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChallengesBroken,
    ::testing::Values(
        ChallengeCase{"Malformed", "[{", "malformed JSON at line 1, column 3; using the built-in challenges"},
        ChallengeCase{"Short", List(12), "has 12 challenges, needs 50; the rest are built-in"},
        ChallengeCase{"UnknownGoal", List(50, [](json& r) { r["_challengeStats"][7]["_myChallenge"] = "HitFives"; }),
                      "challenge 7 `_myChallenge`: unknown value \"HitFives\""},
        ChallengeCase{"ZeroOvers", List(50, [](json& r) { r["_challengeStats"][3]["overs"] = 0; }),
                      "challenge 3 `overs`: 0 is below 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Challenges, BadEntryIsReplacedInPlace) {
    engine::Log::SetConsoleEnabled(false);
    fs::path file = fs::temp_directory_path() / "korvalen_challenges_inplace.json";
    std::ofstream(file) << List(50, [](json& r) { r["_challengeStats"][7]["_target"] = "six"; });
    Challenges c = Challenges::Load(file);
    fs::remove(file);
    engine::Log::SetConsoleEnabled(true);
    ASSERT_EQ(c._challengeStats.size(), 50u);
    // Entries 6 and 8 still hold the goal List wrote, which shows that the bad entry 7 was neither
    // removed nor shifted its neighbours.
    EXPECT_EQ(c._challengeStats[6]._myChallenge, challengeType::HitSixes);
    EXPECT_EQ(c._challengeStats[8]._myChallenge, challengeType::HitSixes);
    EXPECT_EQ(c._challengeStats[7]._myChallenge, Challenges::Fallback()._challengeStats[7]._myChallenge);
}

TEST(Challenges, GoalNamesRoundTrip) {
    // Relies on the six goals having the values 0 to 5 without a gap.
    for (int i = 0; i < 6; ++i) {
        auto t = static_cast<challengeType>(i);
        EXPECT_EQ(ParseChallengeType(ToString(t)), t);
    }
    // Names are matched with their case: a small first letter gives no value.
    EXPECT_FALSE(ParseChallengeType("scoreRuns"));
}

// One past each limit: the entry is replaced by the built-in one of its number, with a line that
// names the file, the challenge, the field and the value.
INSTANTIATE_TEST_SUITE_P(
    OnePastTheLimit, ChallengesBroken,
    ::testing::Values(
        ChallengeCase{"FortyNine", List(49), "has 49 challenges, needs 50; the rest are built-in"},
        ChallengeCase{"OversAbove", List(50, [](json& r) { r["_challengeStats"][3]["overs"] = 21; }),
                      "challenge 3 `overs`: 21 is above 20"},
        ChallengeCase{"OversPastTheIntRange",
                      List(50, [](json& r) { r["_challengeStats"][3]["overs"] = 4294967297ll; }),
                      "challenge 3 `overs`: 4294967297 is above 20"},
        ChallengeCase{"TargetBelow", List(50, [](json& r) { r["_challengeStats"][9]["_target"] = 0; }),
                      "challenge 9 `_target`: 0 is below 1"},
        ChallengeCase{"TargetAbove", List(50, [](json& r) { r["_challengeStats"][9]["_target"] = 1001; }),
                      "challenge 9 `_target`: 1001 is above 1000"},
        ChallengeCase{"ElevenWickets",
                      List(50,
                           [](json& r) {
                               // List writes HitSixes, for which 11 would be allowed, so the goal
                               // is changed too: the limit of 10 belongs to TakeWickets, while the
                               // general one is 1000.
                               r["_challengeStats"][2]["_myChallenge"] = "TakeWickets";
                               r["_challengeStats"][2]["_target"] = 11;
                           }),
                      "challenge 2 `_target`: 11 is above 10"},
        ChallengeCase{"PrizeBelow", List(50, [](json& r) { r["_challengeStats"][5]["_prize"] = 0; }),
                      "challenge 5 `_prize`: 0 is below 1"},
        ChallengeCase{"PrizeAbove", List(50, [](json& r) { r["_challengeStats"][5]["_prize"] = 100001; }),
                      "challenge 5 `_prize`: 100001 is above 100000"},
        ChallengeCase{"PrizePastTheIntRange",
                      List(50, [](json& r) { r["_challengeStats"][5]["_prize"] = -2147483649ll; }),
                      "challenge 5 `_prize`: -2147483649 is below 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Exactly at each limit: read as written, without an error line.
TEST(Challenges, ValuesAtTheLimitsAreReadAsWritten) {
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    fs::path file = fs::temp_directory_path() / "korvalen_challenges_limits.json";
    std::ofstream(file) << List(50, [](json& r) {
        auto& l = r["_challengeStats"];
        // Entry 0 takes the lowest value of each number, entry 1 the highest, and entry 2 the
        // wicket goal's own highest target of 10.
        l[0] = {{"_myChallenge", "ScoreRuns"}, {"_target", 1}, {"overs", 1}, {"_prize", 1}};
        l[1] = {{"_myChallenge", "ScoreRuns"}, {"_target", 1000}, {"overs", 20}, {"_prize", 100000}};
        l[2] = {{"_myChallenge", "TakeWickets"}, {"_target", 10}, {"overs", 20}, {"_prize", 100}};
    });
    Challenges c = Challenges::Load(file);
    fs::remove(file);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    ASSERT_EQ(c._challengeStats.size(), 50u);
    const auto& s = c._challengeStats;
    EXPECT_EQ(std::make_tuple(s[0]._target, s[0].overs, s[0]._prize), std::make_tuple(1, 1, 1));
    EXPECT_EQ(std::make_tuple(s[1]._target, s[1].overs, s[1]._prize), std::make_tuple(1000, 20, 100000));
    EXPECT_EQ(std::make_tuple(s[2]._myChallenge, s[2]._target), std::make_tuple(challengeType::TakeWickets, 10));
}
