// The match-file reader under bad input: every refusal names the file, the place and the value,
// and nothing out of range or of the wrong type is ever read as a number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "game/replay/CricsheetReader.h"
#include "game/replay/ReplayDriver.h"
#include "ReplayTestSupport.h"

using namespace replaytest;
namespace fs = std::filesystem;

namespace {

// Two overs of Reds with a dismissal, and a one-over chase by Blues.
json BaseFile() {
    // The tables below edit this innings by position, so the order is fixed: index 1 is the four,
    // index 2 the wide and index 3 the dismissal. Inserting or moving an entry shifts the places
    // named in the expected refusals. The over has seven deliveries because the wide is not a
    // legal ball.
    std::vector<json> first = {Delivery("R1", "R2", "B1", 1), Delivery("R2", "R1", "B1", 4),
                               Delivery("R2", "R1", "B1", 0, {{"wides", 1}}),
                               Delivery("R2", "R1", "B1", 0, json::object(), Wicket("bowled", "R2")),
                               Delivery("R3", "R1", "B1", 2), Delivery("R3", "R1", "B1", 0),
                               Delivery("R1", "R3", "B1", 6)};
    // R1 hit the six that ended the first over, so R3 starts this one on strike, and each single
    // swaps the two: R3 faces when i is even, R1 when it is odd.
    for (int i = 0; i < 6; ++i) first.push_back(Delivery(i % 2 ? "R1" : "R3", i % 2 ? "R3" : "R1", "B2", 1));
    // The chase is there so that edits have a second innings to break; two balls are enough for
    // that.
    std::vector<json> second = {Delivery("U1", "U2", "R5", 1), Delivery("U2", "U1", "R5", 0)};
    json m = Match({Innings("Reds", first), Innings("Blues", second)}, 2);
    // The doubled braces matter: a list made up of key and value pairs becomes a JSON object,
    // while a single `{"runs", 12}` would become an array of two elements.
    m["info"]["outcome"] = {{"winner", "Reds"}, {"by", {{"runs", 12}}}};
    return m;
}

// One way to spoil the base file, with the exact refusal it must bring. Each case makes a single
// edit, so the message can only be about that edit.
struct BadInput {
    const char* name;
    // Changes the file in place through the reference; each test passes in its own new base file,
    // so no edit reaches another case.
    std::function<void(json&)> edit;
    std::string error;  // after "match: "
};
// GoogleTest finds this overload by argument lookup, so it has to sit in the same namespace as the
// type. Without it, a failing case would be printed as raw bytes instead of its name.
void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

// Goes through text, as a file on disk would, and gives back the reader's message. The name
// "match" passed to Parse is what the expected lines start with.
std::string Refusal(const json& file) {
    std::string error;
    auto m = CricsheetReader::Parse(file.dump(), "match", error);
    // A file that is wrongly read yields the word "accepted", so the comparison fails with a clear
    // text rather than an empty one.
    return m ? std::string("accepted") : error;
}

// The place of DELIVERY(0, 0, 1) as the reader words it: innings and deliveries count from 1,
// while the first over is 0. The table wraps it in std::string because two character pointers
// cannot be added.
const char* const kD2 = "innings 1, over 0, delivery 2: ";

// Holds no state; it only ties the suite name to its parameter type.
class ReaderRefuses : public ::testing::TestWithParam<BadInput> {};

} // namespace

// Guards the refusal table: if the unedited file did not parse, a refusal there could come from
// the base and not from the edit.
TEST(ReaderInput, TheBaseFileIsRead) {
    std::string error;
    auto m = CricsheetReader::Parse(BaseFile().dump(), "match", error);
    // Has to be an ASSERT, as the lines below dereference the result.
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->innings.size(), 2u);
    EXPECT_EQ(m->overs, 2);
    // The innings add up to 20 and 1, so 12 can only come from the stated outcome and not from the
    // scores.
    EXPECT_EQ(*m->outcome.byRuns, 12);
}

// Each edit breaks one number, type or list of the base file; the refusal is exact.
TEST_P(ReaderRefuses, WithALineNamingFilePlaceAndValue) {
    json file = BaseFile();
    GetParam().edit(file);
    // The whole line is compared, so a change to the reader's wording, its place or its way of
    // printing a value has to be made in the table too.
    EXPECT_EQ(Refusal(file), "match: " + GetParam().error);
}

// Expands to a path starting at `f`, so every lambda that uses it must call its parameter `f`. The
// indexes count from 0, unlike the messages: DELIVERY(0, 0, 3) is reported as delivery 4. A
// missing key is added on assignment, which is how the `game` case puts in a field the base lacks.
#define DELIVERY(i, o, b) f["innings"][i]["overs"][o]["deliveries"][b]
// The large values show that the range is checked before a number is narrowed. Cut to 32 bits,
// 3000000000 would turn into -1294967296 and 10000000000 into 1410065408, and the message would
// show the wrong figure. The 20-digit text is too big even for 64 bits. Case names become test
// names, so they must be unique and contain only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReaderRefuses,
    ::testing::Values(
        BadInput{"HugeBatterRuns", [](json& f) { DELIVERY(0, 0, 1)["runs"]["batter"] = 3000000000u; },
                 std::string(kD2) + "`runs.batter`: 3000000000 is out of range 0..20"},
        BadInput{"NegativeBatterRuns", [](json& f) { DELIVERY(0, 0, 1)["runs"]["batter"] = -2; },
                 std::string(kD2) + "`runs.batter`: -2 is out of range 0..20"},
        BadInput{"RunsOneOverTheLimit", [](json& f) { DELIVERY(0, 0, 1)["runs"]["batter"] = 21; },
                 std::string(kD2) + "`runs.batter`: 21 is out of range 0..20"},
        BadInput{"NegativeExtras", [](json& f) { DELIVERY(0, 0, 2)["extras"]["wides"] = -1; },
                 "innings 1, over 0, delivery 3: `extras.wides`: -1 is out of range 0..20"},
        BadInput{"HugeStringExtras", [](json& f) { DELIVERY(0, 0, 2)["extras"]["wides"] = "99999999999999999999"; },
                 "innings 1, over 0, delivery 3: `extras.wides`: \"99999999999999999999\" is out of range 0..20"},
        BadInput{"WordForANumber", [](json& f) { DELIVERY(0, 0, 1)["runs"]["extras"] = "none"; },
                 std::string(kD2) + "`runs.extras`: expected a whole number, found \"none\""},
        BadInput{"FractionForANumber", [](json& f) { DELIVERY(0, 0, 1)["runs"]["total"] = 4.5; },
                 std::string(kD2) + "`runs.total`: expected a whole number, found a fraction 4.5"},
        BadInput{"BooleanForANumber", [](json& f) { DELIVERY(0, 0, 1)["runs"]["batter"] = true; },
                 std::string(kD2) + "`runs.batter`: expected a whole number, found true or false true"},
        BadInput{"ObjectForANumber", [](json& f) { DELIVERY(0, 0, 1)["extras"] = {{"byes", {{"n", 1}}}}; },
                 std::string(kD2) + "`extras.byes`: expected a whole number, found an object {\"n\":1}"},
        BadInput{"RunsNotAnObject", [](json& f) { DELIVERY(0, 0, 1)["runs"] = 4; },
                 std::string(kD2) + "`runs`: expected an object, found a number 4"},
        BadInput{"BatterNotAName", [](json& f) { DELIVERY(0, 0, 1)["batter"] = 7; },
                 std::string(kD2) + "`batter`: expected a string, found a number 7"},
        BadInput{"NonBoundaryNotABoolean", [](json& f) { DELIVERY(0, 0, 1)["runs"]["non_boundary"] = 1; },
                 std::string(kD2) + "`runs.non_boundary`: expected true or false, found a number 1"},
        BadInput{"WicketsNotAList",
                 [](json& f) { DELIVERY(0, 0, 3)["wickets"] = {{"kind", "bowled"}, {"player_out", "R2"}}; },
                 "innings 1, over 0, delivery 4: `wickets`: expected a list of dismissals, found an object "
                 "{\"kind\":\"bowled\",\"player_out\":\"R2\"}"},
        BadInput{"WicketsANumber", [](json& f) { DELIVERY(0, 0, 3)["wickets"] = 1; },
                 "innings 1, over 0, delivery 4: `wickets`: expected a list of dismissals, found a number 1"},
        BadInput{"WicketNotADismissal", [](json& f) { DELIVERY(0, 0, 3)["wickets"] = json::array({"bowled"}); },
                 "innings 1, over 0, delivery 4: `wickets[0]`: expected a dismissal object, found a string \"bowled\""},
        BadInput{"WicketWithoutKind", [](json& f) { DELIVERY(0, 0, 3)["wickets"][0].erase("kind"); },
                 "innings 1, over 0, delivery 4: `wickets[0].kind`: missing: a dismissal must say how the batter was out"},
        BadInput{"WicketWithoutBatter", [](json& f) { DELIVERY(0, 0, 3)["wickets"][0]["player_out"] = ""; },
                 "innings 1, over 0, delivery 4: `wickets[0].player_out`: missing: a dismissal must say who was out"},
        BadInput{"RunningScoreNegative", [](json& f) { DELIVERY(1, 0, 0)["game"] = {{"running_score", -3}}; },
                 "innings 2, over 0, delivery 1: `game.running_score`: -3 is out of range 0..20"},
        BadInput{"HugeScheduledOvers", [](json& f) { f["info"]["overs"] = 2147483648ll; },
                 "info: `overs`: 2147483648 is out of range 1..100"},
        BadInput{"ZeroScheduledOvers", [](json& f) { f["info"]["overs"] = 0; },
                 "info: `overs`: 0 is out of range 1..100"},
        BadInput{"ScheduledOversOnePastTheLimit", [](json& f) { f["info"]["overs"] = 101; },
                 "info: `overs`: 101 is out of range 1..100"},
        BadInput{"ZeroBallsPerOver", [](json& f) { f["info"]["balls_per_over"] = 0; },
                 "info: `balls_per_over`: 0 is out of range 1..12"},
        BadInput{"MarginOverflowing", [](json& f) { f["info"]["outcome"]["by"]["runs"] = -2147483647; },
                 "info: `outcome.by.runs`: -2147483647 is out of range 0..2000"},
        BadInput{"MarginInWicketsPastTen", [](json& f) { f["info"]["outcome"]["by"] = {{"wickets", 11}}; },
                 "info: `outcome.by.wickets`: 11 is out of range 0..10"},
        BadInput{"TeamsNotAList", [](json& f) { f["info"]["teams"] = "Reds"; },
                 "info: `teams`: expected a list of names, found a string \"Reds\""},
        BadInput{"HugeTarget", [](json& f) { f["innings"][1]["target"] = {{"runs", 10000000000ll}}; },
                 "innings 2: `target.runs`: 10000000000 is out of range 0..2000"},
        BadInput{"NegativePenalty", [](json& f) { f["innings"][0]["penalty_runs"] = {{"pre", -5}}; },
                 "innings 1: `penalty_runs.pre`: -5 is out of range 0..100"},
        BadInput{"PenaltyOnePastTheLimit", [](json& f) { f["innings"][0]["penalty_runs"] = {{"post", 101}}; },
                 "innings 1: `penalty_runs.post`: 101 is out of range 0..100"},
        BadInput{"OverNumberNegative", [](json& f) { f["innings"][0]["overs"][1]["over"] = -1; },
                 "innings 1, over entry 1: `over`: -1 is out of range 0..999"},
        BadInput{"SuperOverNotABoolean", [](json& f) { f["innings"][1]["super_over"] = "yes"; },
                 "innings 2: `super_over`: expected true or false, found a string \"yes\""},
        BadInput{"OversNotAList", [](json& f) { f["innings"][1]["overs"] = {{"over", 0}}; },
                 "innings 2: no overs array"},
        BadInput{"NoInnings", [](json& f) { f["innings"] = json::array(); }, "no innings (the match was not played)"},
        BadInput{"InningsNotAList", [](json& f) { f["innings"] = json::object(); }, "no innings array"},
        BadInput{"NotAMatchObject", [](json& f) { f = json::array({1, 2}); }, "expected a match object, found a list"}),
    [](const auto& info) { return std::string(info.param.name); });
#undef DELIVERY

// Values exactly at the limits are read; the cases above hold the values one past them.
TEST(ReaderInput, ValuesAtTheLimitsAreRead) {
    // Each field is held to its own limits and not checked against the others: the over number 999
    // is read although 100 overs are scheduled, and twelve balls an over although the overs here
    // have six legal ones.
    json f = BaseFile();
    f["info"]["overs"] = 100;
    f["info"]["balls_per_over"] = 12;
    f["innings"][0]["overs"][0]["deliveries"][1]["runs"]["batter"] = 20;
    f["innings"][0]["overs"][0]["deliveries"][1]["runs"]["total"] = "20";  // a number kept as text
    f["innings"][0]["penalty_runs"] = {{"pre", 100}, {"post", 0}};
    f["innings"][0]["overs"][1]["over"] = 999;
    // 14.3 is a fraction, which `runs.total` would refuse, but the target's overs accept it.
    f["innings"][1]["target"] = {{"runs", 2000}, {"overs", 14.3}};
    // Replaces the whole `by` object, so the margin in runs is gone and only the one in wickets is
    // left to read.
    f["info"]["outcome"]["by"] = {{"wickets", 10}};
    std::string error;
    auto m = CricsheetReader::Parse(f.dump(), "match", error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->overs, 100);
    EXPECT_EQ(m->ballsPerOver, 12);
    EXPECT_EQ(m->innings[0].overs[0].deliveries[1].runsBatter, 20);
    EXPECT_EQ(m->innings[0].overs[0].deliveries[1].runsTotal, 20);
    EXPECT_EQ(m->innings[0].penaltyPre, 100);
    EXPECT_EQ(m->innings[0].overs[1].over, 999);
    EXPECT_EQ(*m->innings[1].targetRuns, 2000);
    // Only the whole overs are kept: 14.3 reads as 14.
    EXPECT_EQ(*m->innings[1].targetOvers, 14);
    EXPECT_EQ(*m->outcome.byWickets, 10);
}

// Carries raw text rather than an edit, since a json object always dumps to well-formed JSON and
// could not produce these inputs.
struct BadText {
    const char* name;
    std::string text;
    // Follows the "match: " prefix, which the test adds.
    std::string error;
};
void PrintTo(const BadText& c, std::ostream* os) { *os << c.name; }

// A suite of its own, because a parameterised fixture has a single parameter type.
class ReaderRefusesText : public ::testing::TestWithParam<BadText> {};

// Malformed JSON says where it broke, counted as an editor counts: lines and columns from 1.
TEST_P(ReaderRefusesText, SayingWhere) {
    std::string error;
    EXPECT_FALSE(CricsheetReader::Parse(GetParam().text, "match", error));
    EXPECT_EQ(error, "match: " + GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReaderRefusesText,
    ::testing::Values(BadText{"MissingValue", "{\n  \"innings\": [\n    {,\n", "malformed JSON at line 3, column 6"},
                      BadText{"StrayComma", "{\"innings\": [1,]}", "malformed JSON at line 1, column 16"},
                      BadText{"CutShort", "{\"info\": {}, \"innings\": [", "malformed JSON at line 1, column 26"},
                      BadText{"Empty", "", "empty file"},
                      BadText{"OnlyWhiteSpace", " \n\t\n", "holds only white space"}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder, an empty file and a device each get their own message.
TEST(ReaderInput, FolderEmptyFileAndDevice) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("korvalen_reader_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path empty = dir / "empty.json";
    // Opening the stream creates the file and closing it at once leaves it at zero bytes.
    std::ofstream(empty).close();
    std::string error;
    EXPECT_FALSE(CricsheetReader::ReadFile(dir, error));
    EXPECT_EQ(error, dir.string() + ": is a folder, not a file");
    EXPECT_FALSE(CricsheetReader::ReadFile(empty, error));
    EXPECT_EQ(error, empty.string() + ": empty file");
    // Reading this device gives no bytes, just like the empty file, yet the message must differ
    // because it is not a regular file.
    EXPECT_FALSE(CricsheetReader::ReadFile("/dev/null", error));
    EXPECT_EQ(error, "/dev/null: not a regular file, and nothing could be read from it");
    EXPECT_FALSE(CricsheetReader::ReadFile(dir / "missing.json", error));
    EXPECT_EQ(error, (dir / "missing.json").string() + ": cannot be opened");
    // The checks above are all EXPECTs, so a failed one does not skip this clean-up.
    fs::remove_all(dir);
}

// Archives still hold files with the older key names: the batter as `batsman` (at the delivery
// and in its runs), one `wicket` object instead of a list, fielders listed by name. They read
// as the current layout does and replay to the same cards.
TEST(ReaderInput, OlderKeyNamesReadAsTheCurrentOnes) {
    json current = BaseFile();
    // Turns the bowled dismissal into a catch, because only a dismissal with a fielder can show
    // that both ways of listing fielders read alike.
    current["innings"][0]["overs"][0]["deliveries"][3]["wickets"] =
        json::array({{{"kind", "caught"}, {"player_out", "R2"}, {"fielders", json::array({{{"name", "U4"}}})}}});
    // A deep copy, so rewriting the keys leaves `current` as it was.
    json older = current;
    for (auto& in : older["innings"])
        for (auto& o : in["overs"])
            for (auto& d : o["deliveries"]) {
                d["batsman"] = d["batter"];
                d.erase("batter");
                d["runs"]["batsman"] = d["runs"]["batter"];
                d["runs"].erase("batter");
                // Without this test, `d["wickets"]` would add the key to deliveries that have no
                // dismissal, and they would end up with an empty `wicket`.
                if (d.contains("wickets")) {
                    // Copied out before the list is erased; the base file has no more than one
                    // dismissal on a ball, so the first is all there is.
                    json w = d["wickets"][0];
                    w["fielders"] = json::array({"U4"});
                    d["wicket"] = w;
                    // With the list gone, the reader can find the dismissal only under the older
                    // key.
                    d.erase("wickets");
                }
            }
    std::string error;
    auto a = CricsheetReader::Parse(current.dump(), "current", error);
    ASSERT_TRUE(a) << error;
    auto b = CricsheetReader::Parse(older.dump(), "older", error);
    ASSERT_TRUE(b) << error;
    // Index 1 is the four hit by R2, which checks both renamed keys: the batter's name and the
    // runs off the bat.
    const CricsheetDelivery& four = b->innings[0].overs[0].deliveries[1];
    EXPECT_EQ(four.batter, "R2");
    EXPECT_EQ(four.runsBatter, 4);
    const CricsheetDelivery& out = b->innings[0].overs[0].deliveries[3];
    ASSERT_EQ(out.wickets.size(), 1u);
    EXPECT_EQ(out.wickets[0].kind, "caught");
    EXPECT_EQ(out.wickets[0].player_out, "R2");
    EXPECT_EQ(out.wickets[0].fielders, std::vector<std::string>{"U4"});

    engine::Log::SetConsoleEnabled(false);
    const ReplayReport ra = ReplayDriver::Run(*a), rb = ReplayDriver::Run(*b);
    // No ASSERT stands between switching the console off and on, so a failure cannot leave it off
    // for later tests.
    engine::Log::SetConsoleEnabled(true);
    // The two matches were parsed under different names, so the reports can be equal only if that
    // name is not part of them.
    EXPECT_EQ(ra.ToJson(), rb.ToJson());
    // The first over gives 1 + 4 + 1 + 0 + 2 + 0 + 6 = 14, the wide included, and the six singles
    // of the second make 20.
    EXPECT_EQ(rb.innings[0].runs, 20);
    EXPECT_EQ(rb.innings[0].wickets, 1);
}
