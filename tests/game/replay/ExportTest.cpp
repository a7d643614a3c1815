/*
 * Checks that a match exported as Cricsheet JSON still carries what the scoring engine scored. Two
 * tests share one route: PlayAndExport plays seeded random deliveries, a callback copies the live
 * cards as an innings ends, and the JSON text is returned after both. One replays that text and
 * compares full cards; the other adds up the raw JSON fields and compares totals. A third,
 * parameterised test sends small built files through RunReplay and compares the list of innings.
 * The first two replace the main key-value store and the shared teams, and put them back at the
 * end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/KeyValueStore.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/data/AppController.h"
#include "game/data/TeamsData.h"
#include "game/replay/CricsheetReader.h"
#include "game/replay/CricsheetWriter.h"
#include "game/replay/InningsRecorder.h"
#include "game/replay/ReplayCommand.h"
#include "game/replay/ReplayDriver.h"
#include "game/scoring/BattingScorecard.h"
#include "game/scoring/BowlingScoreCard.h"
#include "game/scoring/ScoringFixture.h"
#include "ReplayTestSupport.h"
#include "game/events/DeliveryEvents.h"

namespace {

using Delivery = ScoringFixture::Delivery;
using Dismissal = Delivery::Dismissal;

// Deliveries as the field produces them, drawn with weights.
const Delivery kKinds[] = {
    {},                                   // dot off the bat
    {.offBat = false},                    // left alone
    {.runsRun = 1},
    {.runsRun = 1},
    {.runsRun = 2},
    {.runsRun = 3},
    {.boundary = 4},
    {.boundary = 6},
    {.runsRun = 1, .offBat = false},      // a leg-bye
    {.boundary = 4, .offBat = false},     // four byes
    {.offBat = false, .wide = true},
    {.runsRun = 1, .offBat = false, .wide = true},
    {.boundary = 4, .offBat = false, .wide = true},
    {.noBall = true},
    {.runsRun = 2, .noBall = true},
    {.boundary = 6, .noBall = true},
    {.offBat = false, .dismissal = Dismissal::Bowled},
    {.dismissal = Dismissal::Caught},
    {.offBat = false, .dismissal = Dismissal::Lbw},
    {.dismissal = Dismissal::RunOut},
    {.runsRun = 1, .dismissal = Dismissal::RunOut},
    {.offBat = false, .wide = true, .dismissal = Dismissal::RunOut},
    {.offBat = false, .noBall = true, .dismissal = Dismissal::Bowled},  // not out off a no-ball
};

// Common form for a live scorecard and a replayed one, so that both sides compare with plain ==.
// Figures are keyed by player name, so batting order is not compared.
struct CardFigures {
    int runs = 0, wickets = 0, legal = 0, extras = 0;
    std::map<std::string, std::vector<std::string>> batters;  // name -> figures
    std::map<std::string, std::vector<int>> bowlers;
};

// Player i of a team owns row i of the card, which is how a row gets its name. UpdateUI runs
// before any figure is read, hence the non-const batting card.
CardFigures Read(const Team& batting, const Team& fielding, BattingScorecard& bat, const BowlingScoreCard& bowl) {
    bat.UpdateUI();
    CardFigures f{bat._tscore, bat._wickets, static_cast<int>(bat._overballs), bat.extras, {}, {}};
    for (int i = 0; i < 11; ++i) {
        const BatsmanStats& b = bat._batsmanstats[i];
        // An empty status leaves the player out. FromReport applies no such filter, so the
        // report's batting rows must already be the same set of players.
        if (!b._status.empty())
            f.batters[batting._players[i]->_playerName] = {b._status, b._bowlername, std::to_string(b._runs),
                                                           std::to_string(b._balls), std::to_string(b._4s),
                                                           std::to_string(b._6s)};
        const BowlerStats& w = bowl._bowlerstats[i];
        // A bowler who sent down nothing but wides has no legal ball yet has conceded runs, so
        // balls alone would lose him. FromReport uses the same condition.
        if (w._balls > 0 || w._runs > 0) f.bowlers[fielding._players[i]->_playerName] = {w._balls, w._runs, w._wickets};
    }
    return f;
}

// The figures must go in the order Read uses (status, bowler, runs, balls, fours, sixes), since
// the vectors are compared position by position.
CardFigures FromReport(const InningsReport& in) {
    CardFigures f{in.runs, in.wickets, in.legalBalls, in.extras, {}, {}};
    for (const auto& b : in.batting)
        f.batters[b.name] = {b.status, b.bowler, std::to_string(b.runs), std::to_string(b.balls),
                             std::to_string(b.fours), std::to_string(b.sixes)};
    for (const auto& b : in.bowling)
        if (b.balls > 0 || b.runs > 0) f.bowlers[b.name] = {b.balls, b.runs, b.wickets};
    return f;
}

// Plays a 5-over match of random deliveries on the scoring rig with the game's own rules
// choosing strike and bowlers, hands each finished innings to `innings`, and returns what the
// scoring engine scored as Cricsheet JSON.
std::string PlayAndExport(uint32_t seed, const std::function<void(ScoringFixture&, int inning, int bat)>& innings) {
    // The store and the teams are process-wide, so they are renewed on each call, before the
    // engine and the rig are built; one seed's match then starts from the same teams as the next.
    engine::KeyValueStore::SetMain(engine::KeyValueStore::InMemory());
    TeamsData::SetShared(TeamsData::Fallback());
    engine::Engine engine;
    engine::Random::Seed(seed);
    ScoringFixture rig(engine);
    // Attached before the first innings starts and read once after the second, so one recorder
    // covers the whole match. Declared after the rig, it is also destroyed before the scoring
    // object it points to.
    InningsRecorder recorder(&rig.scoring());
    for (int inning = 1; inning <= 2; ++inning) {
        const int bat = inning == 1 ? 0 : 1;
        rig.StartInnings(inning, bat, 1 - bat, 5);
        // Five overs are 30 legal balls, and wides and no-balls come on top, so the count of
        // deliveries is not known beforehand. The cap of 200 keeps the loop finite.
        for (int guard = 0; guard < 200; ++guard) {
            // An entry's weight is the number of times it is listed: the plain single stands there
            // twice, the three once. The index must stay below the array's size.
            BallData b = ScoringFixture::Record(kKinds[engine::Random::Range(0, std::size(kKinds))]);
            DeliveryEvents::OnThrowBall.Raise();
            rig.Deliver(b);
            const auto outcome = rig.RunUntilNextBall();
            if (outcome == ScoringFixture::Outcome::Stalled) {
                // ASSERT macros need a function returning void, so the failure is recorded here
                // and an empty text returned. The innings callback is skipped, leaving the caller
                // with fewer than two cards.
                ADD_FAILURE() << "the innings stalled (seed " << seed << ", innings " << inning << ")";
                return {};
            }
            if (outcome == ScoringFixture::Outcome::InningsOver) break;
        }
        // The rig lives only until this function returns, so the callback has to copy what it
        // needs from the cards.
        innings(rig, inning, bat);
    }
    return CricsheetWriter::ToText(recorder.ToMatch(5));
}

} // namespace

// Plays a 5-over match with the game's own rules choosing strike and bowlers, writes what the
// scoring engine scored as Cricsheet JSON, replays that file and expects the very same cards.
TEST(Export, ReplayingAnExportedMatchReproducesItsScorecards) {
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    AppController::ResetToDefaults();
    std::vector<CardFigures> original;
    std::string text;
    for (uint32_t seed : {3u, 11u}) {
        // Both seeds share this vector; without clearing it, the second seed would end with four
        // cards and fail the size check below.
        original.clear();
        text = PlayAndExport(seed, [&](ScoringFixture& rig, int inning, int bat) {
            const TeamsData& t = TeamsData::Shared();
            original.push_back(Read(*t._teams[bat], *t._teams[1 - bat], rig.batting(inning), rig.bowling(inning)));
        });
        ASSERT_EQ(original.size(), 2u);
        // Enough happened to be worth comparing: a full or all-out first innings and a chase.
        EXPECT_TRUE(original[0].legal == 30 || original[0].wickets == 10);
        EXPECT_GT(original[1].legal, 0);
        EXPECT_GE(original[0].batters.size() + original[1].batters.size(), 6u);
        std::string error;
        auto parsed = CricsheetReader::Parse(text, "export", error);
        ASSERT_TRUE(parsed) << error;
        ReplayReport replay = ReplayDriver::Run(*parsed);
        ASSERT_EQ(replay.innings.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " innings " + std::to_string(i + 1));
            const CardFigures again = FromReport(replay.innings[i]);
            EXPECT_EQ(again.runs, original[i].runs);
            EXPECT_EQ(again.wickets, original[i].wickets);
            EXPECT_EQ(again.legal, original[i].legal);
            EXPECT_EQ(again.extras, original[i].extras);
            EXPECT_EQ(again.batters, original[i].batters);
            EXPECT_EQ(again.bowlers, original[i].bowlers);
        }
    }
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    engine::Log::SetConsoleEnabled(true);
    TeamsData::ResetShared();
    engine::KeyValueStore::SetMain(nullptr);
}

namespace {

// What any reader of the exported file sees from its standard fields alone, innings by innings
// (the private "game" key ignored): the total, the wides and no-balls (the game's extras: one run
// each, the rest credited to the batter), legal balls, wickets and each bowler's legal balls.
struct StandardCounts {
    // Here extras counts illegal deliveries, not the runs they brought, while those runs are all
    // in runs.
    int runs = 0, extras = 0, legal = 0, wickets = 0;
    std::map<std::string, int> bowlerBalls;
    bool operator==(const StandardCounts&) const = default;
};

// Lets a failed EXPECT_EQ print the figures instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const StandardCounts& c) {
    os << "{runs " << c.runs << ", extras " << c.extras << ", legal " << c.legal << ", wickets " << c.wickets;
    for (const auto& [name, balls] : c.bowlerBalls) os << ", " << name << " " << balls;
    return os << "}";
}

// Adds up one innings from the raw JSON and checks on the way that each delivery's own run fields
// agree. A delivery with wides 5 and total 5 adds 5 to runs, 1 to extras and nothing to legal. The
// JSON is const, where operator[] requires the key to exist, so optional keys are tested with
// contains first.
StandardCounts CountsOf(const nlohmann::json& innings) {
    StandardCounts c;
    for (const auto& over : innings["overs"])
        for (const auto& d : over["deliveries"]) {
            c.runs += d["runs"]["total"].get<int>();
            int detail = 0;
            if (d.contains("extras"))
                for (const auto& [kind, n] : d["extras"].items()) detail += n.get<int>();
            EXPECT_EQ(detail, d["runs"]["extras"].get<int>()) << d.dump();
            EXPECT_EQ(d["runs"]["total"].get<int>(), d["runs"]["batter"].get<int>() + d["runs"]["extras"].get<int>())
                << d.dump();
            // Byes and leg-byes also sit under extras but leave the ball legal, so the kind has to
            // be looked at, not just the presence of extras.
            const bool illegal = d.contains("extras") && (d["extras"].contains("wides") || d["extras"].contains("noballs"));
            c.legal += illegal ? 0 : 1;
            c.extras += illegal ? 1 : 0;
            if (!illegal) ++c.bowlerBalls[d["bowler"].get<std::string>()];
            if (d.contains("wickets")) c.wickets += static_cast<int>(d["wickets"].size());
        }
    return c;
}

} // namespace

// The export's standard fields must agree with the scorecards by themselves: a reader that only
// knows the common layout (every reader but ours) has nothing else to go on.
TEST(Export, AnExportedFilesOwnCountsEqualTheScorecards) {
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    AppController::ResetToDefaults();
    for (uint32_t seed : {3u, 11u, 29u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::vector<StandardCounts> cards;
        std::string text;
        text = PlayAndExport(seed, [&](ScoringFixture& rig, int inning, int bat) {
            BattingScorecard& card = rig.batting(inning);
            card.UpdateUI();
            // Positional initialisation: the order is runs, extras, legal, wickets, unlike
            // CardFigures, where wickets come second.
            StandardCounts c{card._tscore, card.extras, static_cast<int>(card._overballs), card._wickets, {}};
            const Team& fielding = *TeamsData::Shared()._teams[1 - bat];
            // Bowlers without a legal ball are left out here, because CountsOf creates an entry
            // only on a legal ball. Storing a zero would make the maps differ.
            for (int i = 0; i < 11; ++i)
                if (int balls = rig.bowling(inning)._bowlerstats[i]._balls; balls > 0)
                    c.bowlerBalls[fielding._players[i]->_playerName] = balls;
            cards.push_back(c);
        });
        // Parsed as plain JSON rather than with CricsheetReader, so nothing the reader might take
        // from the "game" key can hide a wrong standard field.
        const auto file = nlohmann::json::parse(text);
        ASSERT_EQ(file["innings"].size(), cards.size());
        for (size_t i = 0; i < cards.size(); ++i) EXPECT_EQ(CountsOf(file["innings"][i]), cards[i]) << "innings " << i + 1;
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    engine::Log::SetConsoleEnabled(true);
    TeamsData::ResetShared();
    engine::KeyValueStore::SetMain(nullptr);
}

namespace {

// Serves as both recipe and expectation. SixBalls writes six deliveries whatever the count says,
// so deliveries must be 0 or 6 in a case.
struct InningsShape {
    std::string team;
    bool superOver = false;
    int deliveries = 0;
    bool operator==(const InningsShape&) const = default;
};

std::ostream& operator<<(std::ostream& os, const InningsShape& s) {
    return os << s.team << (s.superOver ? " (super over)" : "") << ": " << s.deliveries;
}

// Builds a one-over innings of 1, 0, 1, 0, 1, 0, three runs in all. Any team name but "Reds" gets
// the other side's players. The super_over key is written only when set, as its absence reads as
// false.
nlohmann::json SixBalls(const std::string& team, bool superOver) {
    using replaytest::Delivery;
    const bool reds = team == "Reds";
    std::vector<nlohmann::json> ds;
    for (int i = 0; i < 6; ++i)
        ds.push_back(Delivery(reds ? "R1" : "U1", reds ? "R2" : "U2", reds ? "B1" : "R5", i % 2 == 0 ? 1 : 0));
    nlohmann::json in = replaytest::Innings(team, ds);
    if (superOver) in["super_over"] = true;
    return in;
}

// The name becomes part of the temporary file names and of the test name, so it must be unique and
// made of letters, digits or underscores.
struct ExportShapeCase {
    const char* name;
    std::vector<InningsShape> innings;  // as in the file, and as the export must keep them
};

void PrintTo(const ExportShapeCase& c, std::ostream* os) { *os << c.name; }

class ExportShape : public ::testing::TestWithParam<ExportShapeCase> {};

} // namespace

// The export keeps every innings apart, in file order, with its super-over flag: never two
// innings of one side merged into a longer one, and no innings dropped.
TEST_P(ExportShape, KeepsEveryInningsAndItsSuperOverFlag) {
    std::vector<nlohmann::json> innings;
    for (const InningsShape& s : GetParam().innings)
        innings.push_back(s.deliveries ? SixBalls(s.team, s.superOver)
                                       : nlohmann::json{{"team", s.team}, {"overs", nlohmann::json::array()}});
    const auto dir = std::filesystem::temp_directory_path();
    const auto in = dir / ("korvalen_shape_" + std::string(GetParam().name) + ".json");
    const auto out = dir / ("korvalen_shape_" + std::string(GetParam().name) + ".out.json");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before RunReplay opens it.
    std::ofstream(in) << replaytest::Match(innings, 1).dump();
    engine::Log::SetConsoleEnabled(false);
    ::testing::internal::CaptureStdout();
    // The result is checked only after the capture has ended and console logging is back on, so a
    // failing run does not leave either switched.
    const int rc = RunReplay({in.string(), true, out.string()});
    ::testing::internal::GetCapturedStdout();
    engine::Log::SetConsoleEnabled(true);
    ASSERT_EQ(rc, 0);
    const auto exported = nlohmann::json::parse(replaytest::ReadText(out));
    std::filesystem::remove(in);
    std::filesystem::remove(out);
    std::vector<InningsShape> shapes;
    for (const auto& i : exported["innings"]) {
        int n = 0;
        // Summed over all overs, so the comparison does not depend on how the balls are grouped
        // into overs.
        for (const auto& o : i["overs"]) n += static_cast<int>(o["deliveries"].size());
        shapes.push_back({i["team"].get<std::string>(), i.value("super_over", false), n});
    }
    // One comparison covers the number of innings, their order, side, flag and ball count.
    EXPECT_EQ(shapes, GetParam().innings);
}

// The cases place innings of one side where grouping by team would join them. In
// ThirdRegularInnings such a merge would give Reds 12 balls and leave two innings instead of
// three. InningsWithoutABall has an empty innings in the middle, which must survive with a count
// of 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportShape,
    ::testing::Values(
        ExportShapeCase{"TieAndSuperOvers", {{"Reds", false, 6}, {"Blues", false, 6}, {"Blues", true, 6}, {"Reds", true, 6}}},
        ExportShapeCase{"SuperOverOfTheSideThatBattedFirst", {{"Reds", false, 6}, {"Reds", true, 6}, {"Blues", false, 6}}},
        ExportShapeCase{"SuperOverBeforeTheChase", {{"Reds", false, 6}, {"Blues", true, 6}, {"Blues", false, 6}}},
        ExportShapeCase{"ThirdRegularInnings", {{"Reds", false, 6}, {"Blues", false, 6}, {"Reds", false, 6}}},
        ExportShapeCase{"InningsWithoutABall", {{"Reds", false, 6}, {"Blues", false, 0}, {"Reds", false, 6}}}),
    [](const auto& info) { return std::string(info.param.name); });
