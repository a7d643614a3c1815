/*
 * Checks the translation between a Cricsheet delivery and the game's BallData record in both
 * directions. A table of cases edits a plain delivery, maps it and inspects the record, its
 * legality, who is out and how many approximations were noted. Two further tests go through Unmap
 * as well: one for which batter a run out names, the other for whether the scorecards would credit
 * the record the same after a round trip. Runs are split over two fields throughout, _ScoreToAdd
 * for boundaries and extras and runningScore for runs the batters ran, and most expectations turn
 * on that split.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/replay/DeliveryMapper.h"

namespace {

// One row of the table: make edits the delivery from Base, check looks at the mapped record, and
// the rest are compared by the test body. The last field counts notes, so a case that starts or
// stops being approximated fails even when its record is right.
struct MapCase {
    const char* name;
    std::function<void(CricsheetDelivery&)> make;
    std::function<void(const BallData&)> check;
    bool legal;
    const char* dismissed;  // "" none, "A" striker, "B" non-striker
    size_t approximations;
};

// A ball with no runs, extras or wicket, A facing X with B at the other end. Cases change only
// what they are about, and the Dot case uses it untouched.
CricsheetDelivery Base() {
    CricsheetDelivery d;
    d.batter = "A";
    d.non_striker = "B";
    d.bowler = "X";
    return d;
}

CricsheetWicket W(const std::string& kind, const std::string& out) { return {kind, out, {}}; }

class DeliveryMapperCases : public ::testing::TestWithParam<MapCase> {};

} // namespace

// The bowler is checked for every case, since no edit in the table touches him. On a wrong note
// count the first note is printed to show what was approximated.
TEST_P(DeliveryMapperCases, RecordAsTheBallWouldHaveIt) {
    CricsheetDelivery d = Base();
    GetParam().make(d);
    MappedDelivery m = DeliveryMapper::Map(d);
    GetParam().check(m.record);
    EXPECT_EQ(m.legal, GetParam().legal);
    const std::string who = GetParam().dismissed;
    EXPECT_EQ(m.dismissed, who);
    EXPECT_EQ(m.approximations.size(), GetParam().approximations)
        << (m.approximations.empty() ? "" : m.approximations.front());
    EXPECT_EQ(m.bowler, "X");
}

// The last argument names each test after its case. GoogleTest accepts only letters and digits
// there and wants every name unique, so keep new names in that style.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeliveryMapperCases,
    ::testing::Values(
        MapCase{"Dot", [](auto&) {},
                [](const BallData& r) {
                    EXPECT_FALSE(r.hitbyBat);
                    EXPECT_EQ(r._ScoreToAdd + r.runningScore, 0);
                },
                true, "", 0},
        MapCase{"TwoRun", [](auto& d) { d.runsBatter = 2; },
                [](const BallData& r) {
                    EXPECT_TRUE(r.hitbyBat);
                    EXPECT_EQ(r.runningScore, 2);
                    EXPECT_FALSE(r.hitbyBoundry);
                },
                true, "", 0},
        MapCase{"FourToTheRope", [](auto& d) { d.runsBatter = 4; },
                [](const BallData& r) {
                    EXPECT_TRUE(r.hitbyBoundry && r.hitbyGround && r.hitbyBat);
                    // Runs to the rope go in _ScoreToAdd and runningScore stays 0; the same four
                    // when all run does the opposite, as the next case shows.
                    EXPECT_EQ(r._ScoreToAdd, 4);
                    EXPECT_EQ(r.runningScore, 0);
                },
                true, "", 0},
        MapCase{"FourAllRun",
                [](auto& d) {
                    d.runsBatter = 4;
                    // The only difference from the case before: without this flag four off the bat
                    // is taken as a boundary.
                    d.nonBoundary = true;
                },
                [](const BallData& r) {
                    EXPECT_FALSE(r.hitbyBoundry);
                    EXPECT_EQ(r.runningScore, 4);
                },
                true, "", 0},
        MapCase{"Six", [](auto& d) { d.runsBatter = 6; },
                [](const BallData& r) {
                    // hitbyGround is what tells a four from a six among boundaries: set for the
                    // four, clear here.
                    EXPECT_TRUE(r.hitbyBoundry && !r.hitbyGround);
                    EXPECT_EQ(r._ScoreToAdd, 6);
                },
                true, "", 0},
        MapCase{"NoBallHitForSix",
                [](auto& d) {
                    d.noballs = 1;
                    d.runsBatter = 6;
                },
                [](const BallData& r) {
                    EXPECT_TRUE(r._noBall && r.hitbyBoundry);
                    // One for the no-ball and six off the bat, 1 + 6 = 7 in a single field.
                    EXPECT_EQ(r._ScoreToAdd, 7);
                },
                false, "", 0},
        MapCase{"WideForFourByes", [](auto& d) { d.wides = 5; },
                [](const BallData& r) {
                    EXPECT_TRUE(r._wideball && r.hitbyBoundry && !r.hitbyBat);
                    // All five wides land in _ScoreToAdd, and the ball counts as one to the rope
                    // that missed the bat. That reading is a guess from the total, hence the one
                    // approximation.
                    EXPECT_EQ(r._ScoreToAdd, 5);
                },
                false, "", 1},
        MapCase{"LegByesRun", [](auto& d) { d.legbyes = 1; },
                [](const BallData& r) {
                    EXPECT_FALSE(r.hitbyBat);
                    EXPECT_EQ(r.runningScore, 1);
                },
                true, "", 1},
        MapCase{"Bowled", [](auto& d) { d.wickets = {W("bowled", "A")}; },
                [](const BallData& r) { EXPECT_TRUE(r.hitByWicket); }, true, "A", 0},
        MapCase{"Caught", [](auto& d) { d.wickets = {W("caught", "A")}; },
                [](const BallData& r) { EXPECT_TRUE(r.ballcaught && r.hitbyBat); }, true, "A", 0},
        MapCase{"Lbw", [](auto& d) { d.wickets = {W("lbw", "A")}; },
                [](const BallData& r) { EXPECT_TRUE(r.LegBeforeWicket); }, true, "A", 0},
        MapCase{"CaughtAndBowled", [](auto& d) { d.wickets = {W("caught and bowled", "A")}; },
                [](const BallData& r) { EXPECT_TRUE(r.ballcaught); }, true, "A", 1},
        MapCase{"Stumped", [](auto& d) { d.wickets = {W("stumped", "A")}; },
                [](const BallData& r) { EXPECT_TRUE(r.hitByWicket); }, true, "A", 1},
        MapCase{"StumpedOffAWide",
                [](auto& d) {
                    // Off a legal ball a stumping sets hitByWicket, but off a wide it has to
                    // become a run out: the scorecards, as credit in the last test repeats them,
                    // count no other dismissal on an illegal ball.
                    d.wides = 1;
                    d.wickets = {W("stumped", "A")};
                },
                [](const BallData& r) { EXPECT_TRUE(r._wideball && r.runOut && !r.hitByWicket); }, false, "A", 1},
        // The run-out batter is the one the scorecards charge the ball to, so the ends swap.
        MapCase{"StrikerRunOutAfterOne",
                [](auto& d) {
                    d.runsBatter = 1;
                    d.wickets = {W("run out", "A")};
                },
                [](const BallData& r) {
                    EXPECT_TRUE(r.runOut);
                    // The scorecards take one run off for a run out, so one completed run is
                    // stored as 2 to be credited as 1.
                    EXPECT_EQ(r.runningScore, 2);
                },
                true, "A", 1},
        MapCase{"NonStrikerRunOutOffANoBall",
                [](auto& d) {
                    d.noballs = 1;
                    d.wickets = {W("run out", "B")};
                },
                [](const BallData& r) {
                    EXPECT_TRUE(r.runOut && r._noBall);
                    EXPECT_EQ(r.runningScore, 0);
                },
                false, "B", 0},
        MapCase{"RetiredHurtIsNoDismissal", [](auto& d) { d.wickets = {W("retired hurt", "B")}; },
                [](const BallData& r) { EXPECT_FALSE(r.runOut || r.hitByWicket); }, true, "", 1},
        MapCase{"TwoWicketsKeepTheFirst",
                [](auto& d) { d.wickets = {W("caught", "A"), W("retired hurt", "B"), W("run out", "B")}; },
                [](const BallData& r) { EXPECT_TRUE(r.ballcaught && !r.runOut); }, true, "A", 2},
        MapCase{"ObstructingIsRunOut", [](auto& d) { d.wickets = {W("obstructing the field", "A")}; },
                [](const BallData& r) { EXPECT_TRUE(r.runOut); }, true, "A", 1},
        MapCase{"PenaltyRunsGoToTheBatter", [](auto& d) { d.penalty = 5; },
                [](const BallData& r) { EXPECT_EQ(r.runningScore, 5); }, true, "", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The striker faces the ball whoever is run out; the record says which of the two it was, and
// writing it back names the same batter.
TEST(DeliveryMapper, ARunOutKeepsTheEndsAndSaysWhichBatterWasOut) {
    // Both batters are tried with the same ends, so only runOutStriker can carry the difference
    // into the record and back out through Unmap.
    for (const char* out : {"A", "B"}) {
        SCOPED_TRACE(out);
        CricsheetDelivery d = Base();
        d.wickets = {W("run out", out)};
        MappedDelivery m = DeliveryMapper::Map(d);
        EXPECT_EQ(m.striker, "A");
        EXPECT_EQ(m.nonStriker, "B");
        EXPECT_EQ(m.dismissed, out);
        EXPECT_EQ(m.record.runOutStriker, std::string(out) == "A");
        const CricsheetDelivery back = DeliveryMapper::Unmap(m.record, "A", "B", d.bowler);
        EXPECT_EQ(back.batter, "A");
        // Stops here if no wicket came back, as the next line reads the first one.
        ASSERT_EQ(back.wickets.size(), 1u);
        EXPECT_EQ(back.wickets[0].player_out, out);
    }
}

// Export writes what the scorecards credited; reading it back must give records the scorecards
// credit identically.
TEST(DeliveryMapper, UnmapThenMapKeepsWhatTheScorecardsSee) {
    struct Rec {
        const char* name;
        std::function<void(BallData&)> make;
    };
    // Records as the game itself would leave them, including mixtures such as a run out on a wide.
    // The names only label failures, so they may hold spaces.
    const Rec recs[] = {
        {"dot", [](BallData&) {}},
        {"bat dot", [](BallData& r) { r.hitbyBat = true; }},
        {"three", [](BallData& r) { r.hitbyBat = true; r.runningScore = 3; }},
        {"four", [](BallData& r) { r.hitbyBat = r.hitbyBoundry = r.hitbyGround = true; r._ScoreToAdd = 4; }},
        {"six off no-ball", [](BallData& r) { r._noBall = r.hitbyBat = r.hitbyBoundry = true; r._ScoreToAdd = 7; }},
        {"no-ball bat dot", [](BallData& r) { r._noBall = r.hitbyBat = true; r._ScoreToAdd = 1; }},
        {"wide two run", [](BallData& r) { r._wideball = true; r._ScoreToAdd = 1; r.runningScore = 2; }},
        {"wide to the rope", [](BallData& r) { r._wideball = r.hitbyBoundry = true; r._ScoreToAdd = 5; }},
        {"byes four", [](BallData& r) { r.hitbyBoundry = true; r._ScoreToAdd = 4; }},
        {"caught", [](BallData& r) { r.hitbyBat = r.ballcaught = true; }},
        {"bowled off no-ball", [](BallData& r) { r._noBall = r.hitByWicket = true; r._ScoreToAdd = 1; }},
        {"run out first run", [](BallData& r) { r.hitbyBat = r.runOut = true; }},
        {"run out second run", [](BallData& r) { r.hitbyBat = r.runOut = true; r.runningScore = 1; }},
        {"run out on a wide", [](BallData& r) { r._wideball = r.runOut = true; r._ScoreToAdd = 1; r.runningScore = 2; }},
    };
    // Reduces a record to what the scorecards take from it, so that two records may differ in
    // their fields and still count as equal. For the run out on a wide: 1 + 2 = 3 runs, all
    // charged to the bowler; the run out takes one off, the illegal ball another, and the batter
    // is left with 1.
    auto credit = [](const BallData& r) {
        int runs = r._ScoreToAdd + (r.hitbyBoundry ? 0 : r.runningScore);
        // Taken before the deductions below, so the bowler is charged for extras that the batter
        // does not get.
        const int bowler = runs;
        if (r.runOut && runs > 0) --runs;
        // A wide that touched the bat is treated as a legal ball.
        const bool illegal = r._noBall || (r._wideball && !r.hitbyBat);
        if (illegal && runs > 0) --runs;
        // On an illegal ball only a run out counts, so the record bowled off a no-ball yields
        // neither an out nor a wicket for the bowler.
        const bool out = illegal ? r.runOut : (r.ballcaught || r.hitByWicket || r.LegBeforeWicket || r.runOut);
        const bool wicket = !illegal && (r.ballcaught || r.hitByWicket || r.LegBeforeWicket);
        const bool faced = !illegal || r.hitbyBat;
        // Judged after the deductions: the six off a no-ball starts at 7, drops to 6 and still
        // counts as a six. Byes to the rope are neither four nor six, as the bat was not involved.
        const bool four = r.hitbyBat && r.hitbyBoundry && runs < 6;
        const bool six = r.hitbyBat && r.hitbyBoundry && runs >= 6;
        return std::vector<int>{runs, bowler, illegal, out, wicket, faced, four, six, r.runOut};
    };
    for (const auto& rec : recs) {
        BallData original;
        rec.make(original);
        // The names differ from each other, so swapped ends would show in the check on the
        // credited batter.
        CricsheetDelivery d = DeliveryMapper::Unmap(original, "S", "N", "X");
        MappedDelivery back = DeliveryMapper::Map(d);
        EXPECT_EQ(credit(back.record), credit(original)) << rec.name;
        // The batter the scorecards credit stays the same person.
        const std::string credited = original.runOut ? "N" : "S";
        // For a run out the non-striker's name is compared and for all else the striker's, so the
        // ends must come back as they went in.
        EXPECT_EQ(back.record.runOut ? back.nonStriker : back.striker, credited) << rec.name;
    }
}
