// The pace of play between deliveries, in the match scene as the game builds it for a player: how
// long a quiet ball takes from release to release with every wait the scoring and the bowling
// controls hold kept, and a bowl control that bowls whenever it is up.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PlayedMatch.h"
#include "game/data/BallData.h"
#include "game/delivery/Ball.h"
#include "game/delivery/Bowler.h"
#include "game/events/DeliveryEvents.h"
#include "game/match/MatchAutopilot.h"

using namespace engine;
using playedmatch::Listening;
using playedmatch::PlayedMatch;

namespace {

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The moments of each delivery of a whole match, the computer playing the player's part too.
struct Pace {
    std::vector<double> endToAsk;        // the ball's end to the next delivery being asked for
    std::vector<double> askToRelease;    // asked for to the ball leaving the hand
    std::vector<double> quietBalls;      // release to release of a ball the keeper took, unhit
    bool finished = false;
};

Pace PlayAMatch(uint64_t seed) {
    Pace pace;
    PlayedMatch m(seed, 2);
    PlayedMatch::ComputerPlaysForThePlayer(true);
    double released = -1, ended = -1, asked = -1;
    bool quiet = false;
    int innings = 0, endedIn = 0;
    Listening onAsk(DeliveryEvents::OnNewBall, [&] {
        asked = Time::time;
        // (The innings' first delivery is asked for by its start, not by the last ball's end.)
        if (ended >= 0 && endedIn == MatchState::_inning) pace.endToAsk.push_back(asked - ended);
        ended = -1;
    });
    Listening onRelease(DeliveryEvents::OnThrowBall, [&] {
        if (asked >= 0) pace.askToRelease.push_back(Time::time - asked);
        if (quiet && innings == MatchState::_inning) pace.quietBalls.push_back(Time::time - released);
        released = Time::time;
        innings = MatchState::_inning;
        quiet = false;
    });
    Listening onEnd(DeliveryEvents::OnBallFinished, [&](BallData& b) {
        ended = Time::time;
        endedIn = MatchState::_inning;
        quiet = b.hitByKeeper && !b.hitbyBat && !b.hitByPlayer && !b._wideball && !b._noBall && !b.hitByWicket &&
                !b.LegBeforeWicket;
    });
    auto* pilot = m.flow()->gameObject()->GetComponent<MatchAutopilot>();
    pace.finished = m.runner.RunUntil([&] { return pilot->finished; }, 1500);
    return pace;
}

}  // namespace

// A ball the keeper takes goes release to release in under 8.5 s (it took over 9: the run-up let
// the ball go 2.6 s after the bowl command), while the waits the scoring holds after each ball
// (2.5 to 3 s, half a second, the second of the fade) and the computer bowler's 1 to 2 s think
// are all still there.
TEST(Pacing, AQuietBallIsQuickAndEveryWaitBetweenBallsIsKept) {
    const Pace p = PlayAMatch(7);
    ASSERT_TRUE(p.finished);
    ASSERT_GE(p.quietBalls.size(), 2u);
    ASSERT_FALSE(p.endToAsk.empty());
    EXPECT_LT(Median(p.quietBalls), 8.5);
    EXPECT_GE(*std::min_element(p.endToAsk.begin(), p.endToAsk.end()), 4.0 - 0.05);
    EXPECT_GE(*std::min_element(p.askToRelease.begin(), p.askToRelease.end()), 0.1 + 1.0);
}

namespace {

struct PressCase {
    const char* when;
    double afterShown;  // seconds after the bowl control comes up
};

class BowlControl : public ::testing::TestWithParam<PressCase> {};

}  // namespace

// The player bowls the first ball of the match. A press on bowl the moment the delivery is asked
// for, before the bowler is at his mark, used to start a run-up that the walk back then cut
// short: no ball, no control, and the match stood still. The control now comes up once the
// delivery is ready, and a press on it bowls whenever it is up.
TEST_P(BowlControl, APressBowlsWheneverTheControlIsUp) {
    const PressCase& c = GetParam();
    PlayedMatch m(1, 1);  // this toss has the player bowl first
    m.flow()->gameObject()->GetComponent<MatchAutopilot>()->pressesBowl = false;
    int asked = 0, released = 0;
    Listening onAsk(DeliveryEvents::OnNewBall, [&] { ++asked; });
    Listening onRelease(DeliveryEvents::OnThrowBall, [&] { ++released; });
    ASSERT_TRUE(m.runner.RunUntil([&] { return asked > 0; }, 120));
    BowlingUiManager* bowling = BowlingUiManager::_bowlingUiManager.Get();
    ASSERT_TRUE(bowling && !bowling->BowlingAi) << "the player does not bowl first";
    EXPECT_EQ(Bowler::_bowler.Get(), bowling->_bowler.Get()) << "the scorecards reach the bowler on the field";
    GameObject* control = bowling->_BowlBtn->gameObject();

    // The moment it is asked for: no control yet, and a press (as from a tap a moment before)
    // starts nothing.
    EXPECT_FALSE(control->activeInHierarchy());
    bowling->BowlBtn();
    EXPECT_FALSE(bowling->_bowler->busy);

    ASSERT_TRUE(m.runner.RunUntil([&] { return control->activeInHierarchy(); }, 1)) << "no bowl control";
    m.runner.RunFor(c.afterShown);
    ASSERT_TRUE(playedmatch::Press("BowlBtn")) << c.when;
    EXPECT_TRUE(m.runner.RunUntil([&] { return released > 0; }, 2.0)) << "no ball bowled from a press " << c.when;
    EXPECT_EQ(released, 1) << c.when;
}

INSTANTIATE_TEST_SUITE_P(Moments, BowlControl,
                         ::testing::Values(PressCase{"as soon as it is up", 0.0},
                                           PressCase{"while the bowler walks back", 0.8},
                                           PressCase{"once he stands at his mark", 3.5}));
