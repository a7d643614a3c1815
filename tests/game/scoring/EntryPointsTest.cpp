// The static entry points the ball and the keeper call, the this-over chip and the number forms.
#include "engine/core/Prefab.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/commentary/Commentator.h"
#include "game/scoring/BallImg.h"
#include "tests/game/scoring/ScoringTestRig.h"
#include "game/events/MatchState.h"
#include "game/events/DeliveryEvents.h"

namespace {

// One row of the table: the value handed to AddScore and what must follow from it. An empty event
// means that no hit event may be raised at all, not that the kind is left open.
struct BoundaryCase {
    const char* what;
    int value;
    std::optional<Kind> event;
    int fours, sixes;
};

class AddScoreTest : public ScoringTest, public ::testing::WithParamInterface<BoundaryCase> {};

// The expected counts are absolute, so each row relies on both counters standing at zero when it
// starts.
TEST_P(AddScoreTest, CountsBoundariesAndRaisesTheirEvent) {
    const BoundaryCase& c = GetParam();
    std::vector<std::pair<Kind, float>> seen;
    auto token = DeliveryEvents::OnHitEvent.Add([&](Kind k, float d) { seen.push_back({k, d}); });
    DeliveryEvents::AddScore(c.value, 71.5f);
    // The listener holds a reference to the local vector, so it is removed before the first
    // ASSERT, which returns from the function on failure and would otherwise leave it registered
    // with a dead reference.
    DeliveryEvents::OnHitEvent.Remove(token);
    if (c.event) {
        ASSERT_EQ(seen.size(), 1u) << c.what;
        EXPECT_EQ(seen[0].first, *c.event) << c.what;
        // Only a six passes its distance on; a four reports 0 although AddScore was given 71.5.
        EXPECT_FLOAT_EQ(seen[0].second, *c.event == Kind::Six ? 71.5f : 0.0f) << c.what;
    } else {
        EXPECT_TRUE(seen.empty()) << c.what;
    }
    EXPECT_EQ(store().GetInt("thisInning4", 0), c.fours) << c.what;
    EXPECT_EQ(store().GetInt("thisInning6", 0), c.sixes) << c.what;
    EXPECT_FALSE(store().HasPendingChanges()) << "the store is flushed after every delivery";
}

// A hit off a no-ball arrives with the extra run already added, so 7 is 6 + 1 and counts as a six,
// and 5 is 4 + 1 and counts as a four.
INSTANTIATE_TEST_SUITE_P(Values, AddScoreTest,
                         ::testing::Values(BoundaryCase{"no-ball hit for six", 7, Kind::Six, 0, 1},
                                           BoundaryCase{"six", 6, Kind::Six, 0, 1},
                                           BoundaryCase{"no-ball hit for four", 5, Kind::Four, 1, 0},
                                           BoundaryCase{"four, or byes to the rope", 4, Kind::Four, 1, 0},
                                           BoundaryCase{"three run", 3, std::nullopt, 0, 0},
                                           BoundaryCase{"dot", 0, std::nullopt, 0, 0}));

TEST_F(ScoringTest, OutIsNotOutOnANoBallAndRunOutReportsBothWays) {
    auto& seen = rig().hitEvents();
    MatchState::NoBall = false;
    DeliveryEvents::Out();
    MatchState::NoBall = true;
    DeliveryEvents::Out();
    // The flag is cleared first so that the NotOut from RunOut(0) comes from its argument and not
    // from the no-ball.
    MatchState::NoBall = false;
    DeliveryEvents::RunOut(1);
    DeliveryEvents::RunOut(0);
    DeliveryEvents::Miss();
    DeliveryEvents::WideBall();
    DeliveryEvents::Onballfinished(nullptr);  // an absent record is ignored
    EXPECT_EQ(seen, (std::vector<Kind>{Kind::Out, Kind::NotOut, Kind::Out, Kind::NotOut, Kind::Miss, Kind::WideBall}));
    // Two NotOut events were raised, yet exactly one line may be spoken, and none for the other
    // kinds.
    EXPECT_EQ(rig().commentator->spoken, std::vector<std::string>{"SayNotOut"});
}

struct ChipCase {
    const char* what;
    Delivery d;
    const char* label;
    bool red;
};

class ChipTest : public ScoringTest, public ::testing::WithParamInterface<ChipCase> {};

TEST_P(ChipTest, LabelsTheDelivery) {
    const ChipCase& c = GetParam();
    engine::GameObject* chip = engine::Instantiate("BallDataImg");
    ASSERT_NE(chip, nullptr);
    BallImg* img = chip->GetComponent<BallImg>();
    BallData b = ScoringFixture::Record(c.d);
    img->UpdateUI(b);  // before the runs run are folded in, as the scoring engine calls it
    EXPECT_EQ(img->CurrentBallTxt->text, c.label) << c.what;
    // A wicket's chip is red: a deep red that keeps its white label readable.
    const engine::Color& border = img->BorderImg->color;
    // Any red of at least 0.7 passes, but green and blue must be exactly zero.
    EXPECT_EQ(border.r >= 0.7f && border.g == 0 && border.b == 0, c.red) << c.what;
}

// The label is compared exactly, including the two spaces before NB. A no-ball with two run shows
// its own single run, while one hit for four shows 4 and not 5. The no-ball label also wins over a
// run-out, which then stays without the red border.
INSTANTIATE_TEST_SUITE_P(
    Deliveries, ChipTest,
    ::testing::Values(ChipCase{"dot ball", {}, "0", false}, ChipCase{"two run", {.runsRun = 2}, "2", false},
                      ChipCase{"no-ball, runs run not shown", {.runsRun = 2, .noBall = true}, "1  NB", false},
                      ChipCase{"no-ball hit for four", {.boundary = 4, .noBall = true}, "4  NB", false},
                      ChipCase{"run-out on a no-ball", {.runsRun = 1, .noBall = true, .dismissal = Dismissal::RunOut},
                               "1  NB", false},
                      ChipCase{"bowled", {.dismissal = Dismissal::Bowled}, "W", true},
                      ChipCase{"caught", {.dismissal = Dismissal::Caught}, "W", true},
                      ChipCase{"lbw", {.offBat = false, .dismissal = Dismissal::Lbw}, "LBW", true},
                      ChipCase{"a wide the bat touched, run for one", {.runsRun = 1, .wide = true}, "1", false},
                      ChipCase{"untouched wide, whatever was run", {.runsRun = 2, .offBat = false, .wide = true}, "WD", false},
                      ChipCase{"run-out", {.runsRun = 1, .dismissal = Dismissal::RunOut}, "W", true},
                      ChipCase{"six", {.boundary = 6}, "6", false}, ChipCase{"four", {.boundary = 4}, "4", false},
                      ChipCase{"byes to the rope", {.boundary = 4, .offBat = false}, "4", false}));

} // namespace
