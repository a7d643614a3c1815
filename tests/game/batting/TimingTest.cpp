#include <set>
#include <string>
#include <vector>

#include "BattingFixture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/events/MatchState.h"
#include "game/events/DeliveryEvents.h"

using namespace battingtest;
using Shots = BatController::Shots;

namespace {

std::string Word(const Field& f) { return f.rig.timingText ? f.rig.timingText->text : "<no text>"; }

// The player's grade is the time from the release to the swipe: a ball bowled to reach the bat
// at 0.9 s is met by a swing started at 0.2, 0.45 or 0.8 s, and the word after the hit says so.
TEST(Timing, SwipeAfterTheReleaseGradesEarlyPerfectLate) {
    struct Case {
        double swipeAt;
        int grade;
        const char* word;
    };
    const std::vector<Case> cases = {{0.2, 0, "EARLY"}, {0.45, 1, "PERFECT"}, {0.8, 2, "LATE"}};
    for (const Case& c : cases) {
        Field f;
        f.Tap({300, 700});
        f.BowlAtBat(0.9f);
        DeliveryEvents::OnThrowBall.Raise();
        ASSERT_TRUE(f.rig.timingSlider->gameObject()->activeSelf()) << "the timing bar shows from the release";
        f.Press({960, 540});
        f.Seconds(c.swipeAt - 2.0 / 60);
        f.DragTo({960, 740});
        EXPECT_TRUE(f.striker().hitting) << c.swipeAt;
        EXPECT_EQ(BatsmanController::Timing, c.grade) << c.swipeAt;
        EXPECT_EQ(f.ui().shotplayed, c.grade > 0) << "an early swipe leaves the next one open";
        f.Seconds(1.0);
        EXPECT_TRUE(f.strikerBat().hitting || f.strikerBat().lastAim() != Vec3(0)) << "the ball met the bat";
        EXPECT_EQ(Word(f), c.word) << c.swipeAt;
        f.Seconds(2.1);
        EXPECT_EQ(Word(f), "") << "the word goes after two seconds";
    }
}

// The grade window itself, frame by frame at 60 frames a second: early before 0.3 s, perfect to
// 0.6 s, late after; the bar follows the clock until a graded shot is played.
TEST(Timing, GradeFollowsTheClockForOneAndAHalfSeconds) {
    Field f;
    DeliveryEvents::OnThrowBall.Raise();
    std::vector<std::pair<double, int>> seen;
    for (int i = 0; i < 100; ++i) {
        f.Frames(1);
        seen.push_back({(i + 2) / 60.0, f.ui().timing});
    }
    for (auto [t, grade] : seen) {
        const int want = t < 0.3 - 1e-6 ? 0 : t < 0.6 - 1e-6 ? 1 : 2;
        EXPECT_EQ(grade, want) << "t = " << t;
    }
    EXPECT_NEAR(f.rig.timingSlider->value(), 1.5 + 0.3, 0.05);
    f.Seconds(1.0);
    EXPECT_FALSE(f.rig.timingSlider->gameObject()->activeSelf()) << "the bar goes a second after the grading";
}

// An early swipe before the release carries the grade left by the previous delivery, as the
// controls always did; a second swipe on the same delivery overwrites direction and grade.
TEST(Timing, SwipeBeforeReleaseKeepsThePreviousGradeAndASecondSwipeOverwrites) {
    Field f;
    DeliveryEvents::OnThrowBall.Raise();
    f.Seconds(2.0);
    ASSERT_EQ(f.ui().timing, 2);
    f.Tap({300, 700});
    f.Swipe({960, 540}, {0, 200});
    EXPECT_EQ(BatsmanController::Timing, 2) << "no release yet: the last delivery's grade";

    Field g;
    g.Tap({300, 700});
    DeliveryEvents::OnThrowBall.Raise();
    g.Swipe({960, 540}, {0, 200});
    EXPECT_EQ(BatsmanController::Timing, 0);
    EXPECT_FALSE(g.ui().shotplayed);
    g.Seconds(0.4);
    g.Swipe({960, 540}, {-200, 0});
    EXPECT_EQ(BatsmanController::Timing, 1) << "the second swipe's grade stands";
    EXPECT_EQ(g.strikerBat()._currentShot, Shots::Cover) << "and its direction";
}

// The computer always plays a perfect shot; it swings 0.1 s plus its wait after the release, the
// wait being 0.5 - 0.4 x (force - 20) / 10 (force from the ball's record).
TEST(Timing, ComputerIsAlwaysPerfectAndWaitsByReleaseForce) {
    struct Case {
        float force;
        float wait;
        double swingFrom, swingTo;  // seconds after the release
    };
    const std::vector<Case> cases = {
        // The clock counts the frame of the release itself, so each swing comes up to a frame
        // before the nominal time.
        {20, 0.5f, 0.55, 0.64},
        {30, 0.1f, 0.15, 0.24},
        {35, -0.1f, 0.07, 0.15},  // no wait left: the next frame
    };
    for (const Case& c : cases) {
        Field f;
        f.ui().BattingAi = true;
        Ball* ball = f.BowlAtBat(0.75f);
        ball->_balldata.CrntBallSpeed = c.force;
        DeliveryEvents::OnThrowBall.Raise();
        double swungAt = -1;
        for (int i = 1; i <= 60 && swungAt < 0; ++i) {
            f.Frames(1);
            if (f.striker().hitting) swungAt = i / 60.0;
        }
        EXPECT_NEAR(f.ui()._wait, c.wait, 1e-5f) << c.force;
        EXPECT_GE(swungAt, c.swingFrom) << c.force;
        EXPECT_LE(swungAt, c.swingTo) << c.force;
        EXPECT_EQ(f.log.Count("ShotPlayed"), 1) << "one shot per delivery";
        bool waitLogged = false;
        for (const auto& line : f.log.Texts()) waitLogged = waitLogged || line.rfind("WaitTime", 0) == 0;
        EXPECT_TRUE(waitLogged);
        f.Seconds(1.0);
        EXPECT_EQ(BatsmanController::Timing, 1) << c.force;
        EXPECT_EQ(Word(f), "PERFECT") << c.force;
    }
}

// The computer's shot type: within 20 of the required rate it plays 1 or 2 evenly; well ahead of
// it, the lofted shot two times in three and 0 or 1 otherwise.
TEST(ComputerBatting, ShotTypeFromTheRunRates) {
    engine::Random::Seed(5);
    constexpr int kDraws = 6000;
    int counts[2][3] = {};
    for (int i = 0; i < kDraws; ++i) {
        ++counts[0][BattingUiManager::AiShotType(30, 5)];
        ++counts[1][BattingUiManager::AiShotType(10, 5)];
    }
    EXPECT_NEAR(counts[0][2] / double(kDraws), 2.0 / 3, 0.02);
    EXPECT_NEAR(counts[0][0] / double(kDraws), 1.0 / 6, 0.02);
    EXPECT_NEAR(counts[0][1] / double(kDraws), 1.0 / 6, 0.02);
    EXPECT_EQ(counts[1][0], 0);
    EXPECT_NEAR(counts[1][1] / double(kDraws), 0.5, 0.02);
    // 25 is exactly the required rate plus 20: still the even draw.
    engine::Random::Seed(6);
    for (int i = 0; i < 500; ++i) EXPECT_NE(BattingUiManager::AiShotType(25, 5), 0);
}

TEST(ComputerBatting, DirectionFromTheBowlersAim) {
    struct Case {
        float x;
        std::set<Shots> directions;
    };
    const std::set<Shots> wide = {Shots::SquareLeg, Shots::Cover, Shots::Back, Shots::LongOn, Shots::LongOff};
    const std::set<Shots> outside = {Shots::LongOn, Shots::LongOff, Shots::ThirdMan, Shots::FineLeg};
    const std::set<Shots> middle = {Shots::LongOn, Shots::Straight, Shots::LongOff};
    const std::vector<Case> cases = {{0.4f, wide}, {0.0f, wide},      {-0.15f, wide},  {-0.2f, middle},
                                     {-0.3f, middle}, {-0.31f, outside}, {-2.0f, outside}};
    engine::Random::Seed(9);
    for (const Case& c : cases) {
        std::set<Shots> seen;
        for (int i = 0; i < 400; ++i) seen.insert(BattingUiManager::AiDirection(c.x));
        EXPECT_EQ(seen, c.directions) << "aim x " << c.x;
    }
}

// The computer's shot takes its direction from the aim and is played through the same bat.
TEST(ComputerBatting, PlaysThroughTheStrikersBat) {
    Field f;
    f.ui().BattingAi = true;
    BattingUiManager::bowlingAimXSource = [] { return -0.2f; };
    MatchState::AiRate = 40;
    MatchState::RequiredRate = 5;
    f.BowlAtBat(0.7f)->_balldata.CrntBallSpeed = 25;
    DeliveryEvents::OnThrowBall.Raise();
    f.Seconds(1.0);
    const Shots s = f.strikerBat()._currentShot;
    EXPECT_TRUE(s == Shots::LongOn || s == Shots::Straight || s == Shots::LongOff);
    EXPECT_EQ(BatsmanController::Timing, 1);
}

// The tutorial shows on the player's first three deliveries of the run, across matches.
TEST(BattingControls, TutorialOnTheFirstThreeDeliveriesOfTheRun) {
    std::vector<bool> shown;
    int kept = 0;
    for (int match = 0; match < 2; ++match) {
        Field f;
        // The count is a static of the run: it survives the scene, the fixture does not keep it.
        BattingUiManager::tutorialCount = kept;
        for (int d = 0; d < 3; ++d) {
            f.rig.tutorial->SetActive(false);
            DeliveryEvents::OnNewBall.Raise();
            shown.push_back(f.rig.tutorial->activeSelf());
        }
        kept = BattingUiManager::tutorialCount;
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false, false}));
}

// New ball: the controls are up for the player and down for the computer; the release hides
// them and switches on the wide volume of the striker's hand.
TEST(BattingControls, ControlsAndWideVolumesFollowTheDelivery) {
    for (bool ai : {false, true}) {
        for (auto hand : {PlayerStats::BatsmanType::Right, PlayerStats::BatsmanType::Left}) {
            Field f;
            GameObject* left = GameObject::Create("LeftWide");
            GameObject* right = GameObject::Create("RightWide");
            f.ui()._leftWideCollider = left;
            f.ui()._rightWideCollider = right;
            f.ui().BattingAi = ai;
            f.striker()._batsmantype = hand;
            DeliveryEvents::OnNewBall.Raise();
            EXPECT_EQ(f.rig.controls->activeSelf(), !ai);
            DeliveryEvents::OnThrowBall.Raise();
            EXPECT_FALSE(f.rig.controls->activeSelf());
            const bool r = hand == PlayerStats::BatsmanType::Right;
            EXPECT_EQ(right->activeSelf(), r);
            EXPECT_EQ(left->activeSelf(), !r);
        }
    }
}

} // namespace
