// The end-of-delivery sequence, innings ends, rates, the score bar, boundary shows, milestones,
// landmarks and the change of over.
#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"  // CameraBrain.h reads its active camera inline
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManager.h"
#include "game/batting/BatsmanController.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/figures/CharacterStats.h"
#include "game/fielding/FieldingManager.h"
#include "game/figures/ShowPlayer.h"
#include "game/scoring/BallImg.h"
#include "game/scoring/ScoreBoardManager.h"
#include <map>
#include <set>
#include "tests/game/scoring/ScoringTestRig.h"
#include "game/events/MatchState.h"
#include "game/events/DeliveryEvents.h"

namespace {

using Outcome = ScoringFixture::Outcome;

// The wait is measured in game time over five deliveries, because it may fall anywhere in the
// range. The lower bound allows only for rounding, the upper one a further tenth of a second.
TEST_F(ScoringTest, NextDeliveryComesFourToFourAndAHalfSecondsAfterTheBall) {
    rig().StartInnings(1, 0, 1, 5);
    for (int i = 0; i < 5; ++i) {
        Hand({.runsRun = 2});
        // Read after the delivery has been handed over, so the wait counts from the end of the
        // ball.
        const double start = engine::Time::time;
        ASSERT_EQ(rig().RunUntilNextBall(), Outcome::NextBall);
        const double waited = engine::Time::time - start;
        EXPECT_GE(waited, 4.0 - 1e-6);
        EXPECT_LE(waited, 4.5 + 0.1);
    }
}

// Every fourth delivery is a wide and the rest are sixes. The wides fall at i = 3, 7 and 11, so
// the twelfth legal ball is at i = 14, before the loop's limit of 20 can stop it.
TEST_F(ScoringTest, TwoOverInningsEndsAfterTheTwelfthLegalBallWhateverTheScore) {
    rig().StartInnings(1, 0, 1, 2);
    int legal = 0;
    Outcome last = Outcome::NextBall;
    for (int i = 0; i < 20 && last == Outcome::NextBall; ++i) {
        const bool extra = i % 4 == 3;
        last = Bowl(extra ? Delivery{.offBat = false, .wide = true} : Delivery{.boundary = 6});
        // Counted after the delivery has been played, so the ball that ends the innings is
        // included.
        legal += extra ? 0 : 1;
    }
    EXPECT_EQ(last, Outcome::InningsOver);
    EXPECT_EQ(legal, 12);
    EXPECT_EQ(MatchState::RequiredRate, 20);
    EXPECT_EQ(rig().scoring()._ThisOverRuns, 0);
}

// The six leaves 10 - 6 = 4 runs and 30 - 1 = 29 balls. The four then brings the total level with
// the target of 10, and that is enough; it need not be passed.
TEST_F(ScoringTest, ReachingTheTargetEndsTheChase) {
    rig().StartInnings(2, 1, 0, 5, /*target*/ 10);
    EXPECT_TRUE(rig().scoring()._targetBox->activeSelf());
    EXPECT_EQ(rig().scoring().TargetText->text, "");
    ASSERT_EQ(Bowl({.boundary = 6}), Outcome::NextBall);
    EXPECT_EQ(rig().scoring().TargetText->text, "Need 4 Runs on 29 Balls");
    EXPECT_EQ(Bowl({.boundary = 4}), Outcome::InningsOver);
    EXPECT_TRUE(MatchState::_bMatchEnd);
}

// The card is set by hand instead of bowling three overs. The 30 extras are the whole total, so 20
// runs remain from 12 balls, which is two overs and a rate of 10.
TEST_F(ScoringTest, RequiredRateAndTargetLine) {
    rig().StartInnings(2, 1, 0, 5, /*target*/ 50);
    BattingScorecard& card = rig().batting(2);
    card._overballs = 18;  // 3 overs gone, 12 balls left
    card.extras = 30;
    card.UpdateUI();
    // The target line and the rate are read only after the runner has made a step with the updated
    // card.
    rig().runner().Step();
    EXPECT_FLOAT_EQ(MatchState::RequiredRate, 10.0f);
    EXPECT_EQ(rig().scoring().TargetText->text, "Need 20 Runs on 12 Balls");
    EXPECT_EQ(rig().scoring().OversText->text, "3.0 (5)");
}

TEST_F(ScoringTest, OverRunRateFromSixCountedDeliveries) {
    rig().StartInnings(1, 0, 1, 5);
    // Boundary and extra runs count (runs run are not in the record yet when it is counted).
    const Delivery over[] = {{.boundary = 4}, {.runsRun = 3}, {}, {.runsRun = 1}, {}, {.runsRun = 2}};
    for (int i = 0; i < 5; ++i) Bowl(over[i]);
    EXPECT_EQ(MatchState::AiRate, 0) << "not before six counted deliveries";
    // The sixth ball is handed over without waiting for the next, so the rate is read as soon as
    // it is counted. Only the boundary has entered it: 4 runs times 6 gives 24, and the six runs
    // run are left out.
    Hand(over[5]);
    EXPECT_FLOAT_EQ(MatchState::AiRate, 24.0f);
}

// The strip skips every wide, the over counts a wide the bat touched: the six-ball groups restart
// with each over so the rate never mixes the end of one over with the start of the next.
TEST_F(ScoringTest, OverRunRateGroupsStartWithTheOver) {
    rig().StartInnings(1, 0, 1, 5);
    for (int i = 0; i < 5; ++i) Bowl({});
    // The strip has counted five balls at this point while the over has counted six, which is the
    // mismatch this case needs.
    ASSERT_EQ(Bowl({.runsRun = 1, .wide = true}), Outcome::NextBall);  // touched: the over's sixth ball
    EXPECT_EQ(rig().bowling(1).thisOverBalls, 0) << "the over is complete";
    Hand({.boundary = 4});
    EXPECT_EQ(MatchState::AiRate, 0) << "one ball into the over is not a six-ball group";
    // Had the group run on from the last over, this four would have been its sixth ball and would
    // have set a rate.
    EXPECT_EQ(rig().scoring().count, 1);
}

TEST_F(ScoringTest, SpeedReadout) {
    rig().StartInnings(1, 0, 1, 5);
    const std::pair<float, const char*> cases[] = {{20, "70 KM/H"}, {25, "110 KM/H"}, {30, "150 KM/H"}, {27.3f, "128 KM/H"}};
    for (auto [force, text] : cases) {
        Hand({.releaseForce = force});
        EXPECT_EQ(rig().scoring().BallSpeedText->text, text) << force;
        // The delivery is played out before the next force is tried.
        rig().RunUntilNextBall();
    }
}

// The first batsman makes 2 and 1 from two balls, and the single takes his partner to the
// striker's end. The no-ball four gives the partner 4 from one ball faced and adds one extra, so
// the total is 2 + 1 + 4 + 1 = 8 after only two legal balls.
TEST_F(ScoringTest, ScoreBarMirrorsTheCardAndMarksTheStriker) {
    rig().StartInnings(1, 0, 1, 5);
    Bowl({.runsRun = 2});
    Bowl({.runsRun = 1});
    Bowl({.boundary = 4, .noBall = true});
    const ScoreCardManager& m = rig().scoring();
    EXPECT_EQ(m.ScoreText->text, "8");
    EXPECT_EQ(m.WicketsText->text, "0");
    EXPECT_EQ(m.OversText->text, "0.2 (5)");
    EXPECT_EQ(m._batsman1ScoreText->text, "H0 :  3 [ 2 ]");
    EXPECT_EQ(m._batsman2ScoreText->text, "H1 :  4 [ 1 ]  * ");
    EXPECT_EQ(m.TeamName->text, "Home Side");
    EXPECT_EQ(m.Flag1->sprite, "flag_home");
    // The no-ball gets a chip as well, although it does not move the over on.
    ASSERT_EQ(m.ThisOverContainer->transform().childCount(), 3);
    float lastX = -1;
    for (engine::Transform* chip : m.ThisOverContainer->transform().children()) {
        const float x = engine::RectTransform::Of(*chip->gameObject()).anchoredPosition.x;
        EXPECT_GT(x, lastX) << "chips in delivery order, left to right";
        lastX = x;
    }
}

TEST_F(ScoringTest, AnOverOfExtrasStillFitsTheStrip) {
    rig().StartInnings(1, 0, 1, 5);
    const ScoreCardManager& m = rig().scoring();
    // Six wides and two no-balls among the over's first three legal balls: eleven chips.
    for (int b = 0; b < 11; ++b) Bowl({.offBat = b % 4 >= 2, .noBall = b % 4 == 3, .wide = b % 4 < 2});
    ASSERT_EQ(m.ThisOverContainer->transform().childCount(), 11);
    const engine::UiRect strip = engine::RectTransform::Of(*m.ThisOverContainer.Get()).ScreenRect();
    float lastRight = -1;
    for (engine::Transform* chip : m.ThisOverContainer->transform().children()) {
        const engine::UiRect r = engine::RectTransform::Of(*chip->gameObject()).ScreenRect();
        // Screen rectangles are compared because a chip's anchored position says nothing about its
        // width. Half a unit of overhang at the strip's edge is tolerated.
        EXPECT_TRUE(strip.ContainsRect(r, 0.5f)) << "chip at " << r.x << " in a strip " << strip.x << ".." << strip.x + strip.width;
        EXPECT_GE(r.x, lastRight - 0.01f) << "side by side, not over each other";
        lastRight = r.x + r.width;
    }
}

// Dots never move the strike, so the swap after the sixth ball can come only from the change of
// over.
TEST_F(ScoringTest, OverChangeSwapsStrikeClearsTheStripAndAsksForAnInterstitial) {
    rig().StartInnings(1, 0, 1, 5);
    BattingScorecard& card = rig().batting(1);
    EXPECT_EQ(MatchState::FirstOver, 1) << "the first bowler's notice only arms the over change";
    EXPECT_EQ(card.StrikerID(), 0) << "the opener faces the first ball";
    for (int b = 0; b < 6; ++b) ASSERT_EQ(Bowl({}), Outcome::NextBall);
    EXPECT_EQ(card.StrikerID(), 1);
    EXPECT_EQ(rig().ads->interstitialRequests, 1);
    rig().runner().Step();
    EXPECT_EQ(rig().scoring().ThisOverContainer->transform().childCount(), 0);
    EXPECT_EQ(MatchState::RequiredRate, 20);
}

// The swap must work on the card even while both batsmen are inactive, and without logging an
// error. The shared striker reference is compared once they are active again and must point to the
// second controller.
TEST_F(ScoringTest, OverChangeSwapsBatsmenWhoAreOffTheField) {
    engine::LogCapture log;
    rig().StartInnings(1, 0, 1, 5);
    BattingScorecard& card = rig().batting(1);
    rig().batsman1->gameObject()->SetActive(false);
    rig().batsman2->gameObject()->SetActive(false);
    rig().scoring().OnOverChanged();
    EXPECT_EQ(card.StrikerID(), 1);
    EXPECT_TRUE(log.Errors().empty());
    rig().batsman1->gameObject()->SetActive(true);
    rig().batsman2->gameObject()->SetActive(true);
    EXPECT_EQ(BatsmanController::_striker.Get(), card.Controller2());
}

// The first part plays four real overs and checks that the values are in range. The second calls
// the over change directly, which gives enough draws to judge their spread without using up the
// innings.
TEST_F(ScoringTest, ComputerBowlingRandomisesSideAndField) {
    rig().StartInnings(1, 0, 1, 5);  // the player bats: the computer bowls
    ASSERT_TRUE(rig().bowlingUi->BowlingAi);
    int sidesSeen[2] = {0, 0};
    std::set<int> fields;
    for (int o = 0; o < 4; ++o) {
        for (int b = 0; b < 6; ++b) Bowl({});
        ++sidesSeen[static_cast<int>(rig().bowlingUi->_bowlingside)];
        fields.insert(rig().fielding->i);
    }
    EXPECT_EQ(sidesSeen[0] + sidesSeen[1], 4);
    for (int f : fields) EXPECT_TRUE(f >= 0 && f < 3);

    // Over many changes of over: the side is drawn, then toggled (so it is told to re-position
    // every time), which a fixed side or a plain toggle cannot imitate; every field is drawn.
    ASSERT_EQ(rig().fielding->_fieldingPresets.size(), 3u);
    int toggles = 0;
    auto token = DeliveryEvents::OnSideChanged.Add([&] { ++toggles; });
    std::vector<int> sides;
    std::map<int, int> fieldCounts;
    // With 60 changes each side must come up more than 15 and fewer than 45 times, and each field
    // more than 6 times where 20 is the average. The 59 neighbouring pairs tell a draw from its
    // imitations: a plain toggle never repeats a side and a fixed side always does.
    const int changes = 60;
    for (int o = 0; o < changes; ++o) {
        rig().scoring().OnOverChanged();
        sides.push_back(static_cast<int>(rig().bowlingUi->_bowlingside));
        ++fieldCounts[rig().fielding->i];
    }
    DeliveryEvents::OnSideChanged.Remove(token);
    // One notice per change, also when the side ends up where it was.
    EXPECT_EQ(toggles, changes);
    int repeats = 0, otw = 0;
    for (size_t o = 0; o < sides.size(); ++o) {
        otw += sides[o] == 0;
        if (o > 0) repeats += sides[o] == sides[o - 1];
    }
    EXPECT_GT(otw, changes / 4) << "both sides, about evenly";
    EXPECT_LT(otw, changes * 3 / 4) << "both sides, about evenly";
    EXPECT_GT(repeats, changes / 4) << "a side kept from one over to the next is a draw, not a toggle";
    EXPECT_LT(repeats, changes * 3 / 4) << "nor is it fixed";
    ASSERT_EQ(fieldCounts.size(), 3u) << "every preset is drawn";
    for (auto [field, n] : fieldCounts) {
        EXPECT_TRUE(field >= 0 && field < 3);
        EXPECT_GT(n, changes / 10) << "preset " << field;
    }

    // When the player bowls, side and field are the player's.
    rig().bowlingUi->BowlingAi = false;
    rig().fielding->i = 1;
    const auto side = rig().bowlingUi->_bowlingside;
    for (int o = 0; o < 10; ++o) rig().scoring().OnOverChanged();
    EXPECT_EQ(rig().bowlingUi->_bowlingside, side);
    EXPECT_EQ(rig().fielding->i, 1);
}

// An innings that ends on the last ball of an over leaves that over's change waiting for the
// bowler; the next innings must start with its own openers and no extra over.
TEST_F(ScoringTest, LeftoverOverChangeNeverReachesTheNextInnings) {
    // The innings is a single over, so its sixth ball ends both the over and the innings and the
    // change of over is left pending.
    rig().StartInnings(1, 0, 1, 1);
    for (int b = 0; b < 5; ++b) ASSERT_EQ(Bowl({}), Outcome::NextBall);
    ASSERT_EQ(Bowl({}), Outcome::InningsOver);
    EXPECT_TRUE(rig().bowling(1).OverChangePending());
    const int ads = rig().ads->interstitialRequests;
    int notices = 0;
    // Registered after the first innings, so the counter sees only what is raised from the start
    // of the second.
    auto token = BowlingScoreCard::OnNewOverEvent.Add([&] { ++notices; });

    // Two overs, so that the end of the first is a change of over and not the end of the chase.
    rig().StartInnings(2, 1, 0, 2);
    EXPECT_EQ(notices, 1) << "the second innings' first bowler";
    // A second of running time gives a leftover change the chance to come through; nothing may
    // arrive.
    rig().runner().RunFor(1.0);
    EXPECT_EQ(notices, 1) << "no second notice from the first innings' card";
    EXPECT_FALSE(rig().bowling(1).OverChangePending());
    EXPECT_EQ(rig().ads->interstitialRequests, ads);
    BattingScorecard& chase = rig().batting(2);
    EXPECT_EQ(chase.StrikerID(), 0) << "the designated opener faces";

    // In the second innings the end of the first over swaps the strike as every over does.
    for (int b = 0; b < 5; ++b) ASSERT_EQ(Bowl({}), Outcome::NextBall);
    EXPECT_EQ(chase.StrikerID(), 0) << "dots keep the strike";
    Hand({});
    // Six seconds outlast the usual wait of up to four and a half, so the over's end has been
    // dealt with before the strike and the notices are read.
    rig().runner().RunFor(6);
    EXPECT_EQ(notices, 2) << "the first over's end";
    EXPECT_EQ(chase.StrikerID(), 1) << "the over's end swapped the strike";
    EXPECT_EQ(rig().ads->interstitialRequests, ads + 1);
    BowlingScoreCard::OnNewOverEvent.Remove(token);
}

// Ten catches end the first innings by wickets, well inside its 30 balls. It also passes the end
// of an over, so the count of ad requests is taken after the second innings has started and the
// difference belongs to that innings alone.
TEST_F(ScoringTest, SecondInningsFirstOverEndSwapsStrikeAndAsksForAnAd) {
    rig().StartInnings(1, 0, 1, 5);
    Bowl({.dismissal = Dismissal::Caught});
    for (int w = 0; w < 9; ++w) Bowl({.dismissal = Dismissal::Caught});
    ASSERT_TRUE(rig().inningsOver());
    rig().StartInnings(2, 1, 0, 5);
    const int ads = rig().ads->interstitialRequests;
    for (int b = 0; b < 6; ++b) ASSERT_EQ(Bowl({}), Outcome::NextBall);
    EXPECT_EQ(rig().batting(2).StrikerID(), 1);
    EXPECT_EQ(rig().ads->interstitialRequests, ads + 1);
}

// The stadium number is set before the innings starts and matches the index of the big screen
// examined below. Every delivery is a six, so the score and the count of sixes follow from the
// loop counter.
TEST_F(ScoringTest, BoundaryShowHoldsTheNextDeliveryAndShowsTheBigScreen) {
    AppController::stadium = 1;
    rig().StartInnings(1, 0, 1, 5);
    // The fraction is cut off, not rounded: 87.9 is shown as 87.
    HitDistance::distance = 87.9f;
    // Draw until the show picks the big screen (two of the four draws do).
    bool sawScreen = false;
    // With an even chance on each draw, eight tries without the big screen happen about once in
    // 256 runs.
    for (int i = 0; i < 8 && !sawScreen; ++i) {
        Hand({.boundary = 6});
        ScoreCardManager& m = rig().scoring();
        EXPECT_TRUE(m.dancing);
        EXPECT_EQ(m.SixDistanceText->text, "87 METRES");
        EXPECT_TRUE(m.SixDistanceBox->activeSelf());
        EXPECT_EQ(m._innings6Text->text, "SIXES:  " + std::to_string(i + 1));
        EXPECT_EQ(m._innings4Text->text, "FOURS:  0");
        rig().runner().RunFor(2.05);
        ScoreBoardManager* screen = rig().screens[1].Get();
        if (screen->gameObject()->activeSelf()) {
            sawScreen = true;
            EXPECT_FALSE(m.MainCamera->GetComponent<engine::Camera>()->enabled()) << "the match camera stops drawing";
            EXPECT_EQ(screen->_oversTxt->text, "0." + std::to_string(i + 1) + " (5)");
            EXPECT_EQ(screen->_scoreTxt->text, std::to_string(6 * (i + 1)));
            EXPECT_EQ(screen->_team1Txt->text, "HOM");
        }
        const double start = engine::Time::time;
        ASSERT_EQ(rig().RunUntilNextBall(), Outcome::NextBall);
        // The clock was started 2.05 seconds into the show, so that time is added back before
        // comparing with the minimum of 5.
        EXPECT_GE(engine::Time::time - start + 2.05, 2.0 + 3.0) << "the show runs 5 to 7 s";
        EXPECT_FALSE(m.dancing);
        EXPECT_TRUE(m.MainCamera->GetComponent<engine::Camera>()->enabled());
        EXPECT_FALSE(m._BoundariesBox->activeSelf());
    }
    EXPECT_TRUE(sawScreen);
}

// Starting from 45, the six takes the batsman to 51, so the milestone must be recognised when it
// is passed and not only when it is hit exactly.
TEST_F(ScoringTest, FiftyIsCelebratedAndAnnouncedThreeSecondsLater) {
    engine::LogCapture log;
    rig().StartInnings(1, 0, 1, 20);
    rig().batting(1)._batsmanstats[0]._runs = 45;
    std::vector<std::pair<Kind, double>> events;
    auto token = DeliveryEvents::OnHitEvent.Add([&](Kind k, float) { events.push_back({k, engine::Time::time}); });
    Hand({.boundary = 6});
    // The celebration does not start with the delivery itself, so the runner goes on until the
    // flag is set, for ten seconds at most. The later times are measured from that moment.
    rig().runner().RunUntil([&] { return rig().scoring().Celebrating; }, 10);
    const double celebrationStart = engine::Time::time;
    EXPECT_TRUE(log.Contains("HurreyFifty BatsMan1 "));
    EXPECT_TRUE(rig().batting(1)._batsmanstats[0].Fifty);
    EXPECT_FALSE(BattingScorecard::isReady);
    EXPECT_EQ(rig().celebration->_animationID, 0);
    EXPECT_EQ(rig().celebration->_playerID, 0);
    // The figures are compared a second into the celebration, when the celebrating one is shown
    // and the batsman on the field is hidden.
    rig().runner().RunFor(1.0);
    EXPECT_TRUE(rig().celebration->gameObject()->activeSelf());
    EXPECT_FALSE(rig().batsman1->gameObject()->activeSelf());
    EXPECT_TRUE(rig().scoring().MainCamera->GetComponent<engine::CameraBrain>()->ignoreTimeScale);
    ASSERT_EQ(rig().RunUntilNextBall(), Outcome::NextBall);
    // Eight seconds is well beyond the ordinary wait of at most four and a half, so the delay must
    // come from the celebration.
    EXPECT_GE(engine::Time::time - celebrationStart, 8.0) << "the next ball waits for the celebration";
    EXPECT_TRUE(rig().batsman1->gameObject()->activeSelf());
    DeliveryEvents::OnHitEvent.Remove(token);
    // The event is searched for by kind, because the list takes in every hit event raised while
    // the listener is registered.
    auto fifty = std::find_if(events.begin(), events.end(), [](auto& e) { return e.first == Kind::Fifty; });
    ASSERT_NE(fifty, events.end());
    EXPECT_NEAR(fifty->second - celebrationStart, 3.0, 0.1);
}

// Milestones go by the score and a flag for each batsman, not by the ball that crossed the mark.
// The first batsman goes from 96 to 100 with his fifty already marked, so only the hundred is due.
// His partner's unmarked fifty waits and is celebrated after the next ball, even though that is a
// dot.
TEST_F(ScoringTest, OnlyOneMilestonePerDeliveryTheOtherFollowsOneDeliveryLate) {
    engine::LogCapture log;
    rig().StartInnings(1, 0, 1, 20);
    BattingScorecard& card = rig().batting(1);
    card._batsmanstats[0]._runs = 96;
    card._batsmanstats[0].Fifty = true;
    card._batsmanstats[1]._runs = 55;  // reached fifty without it being celebrated yet
    Hand({.boundary = 4});
    ASSERT_EQ(rig().RunUntilNextBall(), Outcome::NextBall);
    EXPECT_TRUE(log.Contains("HurreyHundred BatsMan1 "));
    EXPECT_FALSE(card._batsmanstats[1].Fifty) << "one celebration per delivery";
    Hand({});
    ASSERT_EQ(rig().RunUntilNextBall(), Outcome::NextBall);
    EXPECT_TRUE(log.Contains("HurreyFifty BatsMan2 "));
    EXPECT_TRUE(card._batsmanstats[1].Fifty);
}

TEST_F(ScoringTest, CelebrationWithADismissalLeavesTheCreaseToTheNewBatsman) {
    rig().StartInnings(1, 0, 1, 20);
    BattingScorecard& card = rig().batting(1);
    card._batsmanstats[0]._runs = 48;
    // The striker reaches 50 running two; the non-striker is run out going for a third.
    BallData b = ScoringFixture::Record({.runsRun = 2});
    rig().Deliver(b);
    // The fifty is played out first, so its celebration cannot overlap with the one for the
    // hundred.
    ASSERT_EQ(rig().RunUntilNextBall(), Outcome::NextBall);
    card._batsmanstats[2]._runs = 0;
    card._batsmanstats[0]._runs = 99;
    // The hundred must be unmarked, or reaching 100 would start no celebration.
    card._batsmanstats[0].Hundred = false;
    BallData out = ScoringFixture::Record({.runsRun = 1, .dismissal = Dismissal::RunOut});
    // Position 0 on strike takes the run to his hundred; his partner is run out going for the next.
    rig().SetCrease(0, 1);
    rig().Deliver(out);
    // The completed run counts for the striker although the delivery also brings a wicket: 99 + 1
    // = 100.
    EXPECT_EQ(card._batsmanstats[0]._runs, 100);
    ASSERT_EQ(rig().RunUntilNextBall(), Outcome::NextBall);
    EXPECT_TRUE(card._batsmanstats[0].Hundred);
    EXPECT_EQ(card._nextToBat, 3) << "the new batsman is in before the next ball";
    // A celebration hides a batsman, so both have to be back on the field once the newcomer has
    // taken his place.
    EXPECT_TRUE(rig().batsman1->gameObject()->activeSelf());
    EXPECT_TRUE(rig().batsman2->gameObject()->activeSelf());
}

TEST_F(ScoringTest, LandmarksPassedTogetherEachRunTheTruck) {
    rig().StartInnings(1, 0, 1, 20);
    // The extras alone make the total 158, so the dot that follows is enough to trigger the check.
    // Three marks are passed and 200 is not.
    rig().batting(1).extras = 158;  // the total jumps past 50, 100 and 150 on the next ball
    Hand({});
    rig().RunUntilNextBall();
    rig().runner().RunFor(0.55);  // the landmarks are checked after the next ball is asked for
    ScoreCardManager& m = rig().scoring();
    EXPECT_TRUE(m.TruckCeleb[0] && m.TruckCeleb[1] && m.TruckCeleb[2]);
    EXPECT_FALSE(m.TruckCeleb[3]);
    // When several marks are passed at once, the truck ends up showing the highest of them.
    EXPECT_EQ(m.TrucktxtScore, 150);
    EXPECT_EQ(m.TruckScoreTxt->text, "150 UP");
    EXPECT_TRUE(m.CelebTruck->activeSelf());
    auto* horn = m.CelebTruck->GetComponent<engine::AudioSource>();
    EXPECT_EQ(horn->clip, m._SimpleHorn);
    EXPECT_TRUE(horn->isPlaying()) << "the truck drives in with its horn";
    // About two seconds later the same audio source has moved on to the second horn, and after ten
    // more the truck is gone.
    rig().runner().RunFor(2.1);
    EXPECT_EQ(horn->clip, m._CelebHorn);
    EXPECT_TRUE(horn->isPlaying());
    rig().runner().RunFor(10);
    EXPECT_FALSE(m.CelebTruck->activeSelf());
}

// A landmark flag is set once per innings. If the flags outlived the innings, the second side's
// hundred would find its flag already set and the truck would stay away.
TEST_F(ScoringTest, EachInningsCelebratesItsOwnLandmarks) {
    engine::LogCapture log;
    rig().StartInnings(1, 0, 1, 20);
    rig().batting(1).extras = 99;
    Bowl({.runsRun = 1});
    rig().runner().RunFor(0.55);
    ASSERT_TRUE(rig().scoring().TruckCeleb[1]);
    rig().batting(1)._batsmanstats[0]._runs = 0;
    // Ten catches end the innings long before its 20 overs are up.
    for (int w = 0; w < 10; ++w) Bowl({.dismissal = Dismissal::Caught});
    rig().StartInnings(2, 1, 0, 20);
    EXPECT_TRUE(log.Contains("ArrayFalse"));
    EXPECT_FALSE(rig().scoring().TruckCeleb[1]);
    rig().batting(2).extras = 100;
    Bowl({});
    rig().runner().RunFor(0.55);
    EXPECT_TRUE(rig().scoring().TruckCeleb[1]);
    EXPECT_EQ(rig().scoring().TruckScoreTxt->text, "100 UP");
}

TEST_F(ScoringTest, SecondChanceNoBallGetsItsExtraRunSoBothCardsAgree) {
    rig().StartInnings(1, 0, 1, 5);
    // A caught ball turned into a no-ball after it was live: flags cleared, no extra run added.
    BallData b;
    b.hitbyBat = true;
    b._noBall = true;
    // The record is built by hand to reach a state with a single run and no extra for the no-ball.
    // Delivering it must add that extra: the batsman keeps 1, extras become 1, and both the team
    // total and the bowler's runs come to 2.
    b.runningScore = 1;
    rig().Deliver(b);
    const BattingScorecard& bat = rig().batting(1);
    const BowlingScoreCard& bowl = rig().bowling(1);
    EXPECT_EQ(bat._batsmanstats[0]._runs, 1);
    EXPECT_EQ(bat.extras, 1);
    EXPECT_EQ(bat._tscore, 2);
    EXPECT_EQ(bowl._bowlerstats[bowl.CurrentBowlerPosition()]._runs, 2);
    // Chips are appended in delivery order, so the last child belongs to the ball just delivered.
    BallImg* chip = rig().scoring().ThisOverContainer->transform().children().back()->gameObject()->GetComponent<BallImg>();
    EXPECT_EQ(chip->CurrentBallTxt->text, "1  NB");
}

// The text is compared whole, so the plural that stays after a count of one is part of what is
// expected.
struct PointsCase {
    challengeType challenge;
    const char* text;
};

class ChallengeLineTest : public ScoringTest, public ::testing::WithParamInterface<PointsCase> {};

// The mode and the challenge are set before the innings starts. The four deliveries give 4 + 6 + 1
// = 11 runs, two boundaries of which one is a six, and one wicket, so one sequence serves every
// goal.
TEST_P(ChallengeLineTest, ShowsProgress) {
    AppController::mode = AppController::kChallenge;
    AppController::_thisChallenge = GetParam().challenge;
    rig().StartInnings(1, 0, 1, 5);
    Bowl({.boundary = 4});
    Bowl({.boundary = 6});
    Bowl({.runsRun = 1});
    Hand({.dismissal = Dismissal::Caught});
    // A step is made before reading, so the line takes in the wicket just handed over.
    rig().runner().Step();
    EXPECT_EQ(rig().scoring().currentPoints->text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Goals, ChallengeLineTest,
                         ::testing::Values(PointsCase{challengeType::ScoreRuns, "You Have Scored 11 Runs"},
                                           PointsCase{challengeType::HitBoundaries, "You Have Hit 2 Boundaries"},
                                           PointsCase{challengeType::HitSixes, "You Have Hit 1 Sixes"},
                                           PointsCase{challengeType::HitFours, "You Have Hit 1 Fours"},
                                           PointsCase{challengeType::TakeWickets, "You Have Taken 1 Wickets"},
                                           PointsCase{challengeType::RestrictRuns, "They Have Scored 11 Runs"}));

// The counts start out non-zero so that the reset has something to clear. They are read back with
// a default of -1, which makes a missing key fail: the zeros must really have been written, and
// flushed as well.
TEST_F(ScoringTest, InningsResetClearsTheBoundaryCountsAndAsksForTheFirstBall) {
    store().SetInt("thisInning4", 3);
    store().SetInt("thisInning6", 2);
    const int before = rig().newBalls();
    rig().StartInnings(1, 0, 1, 5);
    // Starting an innings asks for exactly one ball; a second request would mean two deliveries
    // under way.
    EXPECT_EQ(rig().newBalls(), before + 1);
    EXPECT_EQ(store().GetInt("thisInning4", -1), 0);
    EXPECT_EQ(store().GetInt("thisInning6", -1), 0);
    EXPECT_FALSE(store().HasPendingChanges());
    EXPECT_FALSE(rig().scoring()._targetBox->activeSelf());
}

} // namespace
