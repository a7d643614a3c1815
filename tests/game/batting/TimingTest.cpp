#include <set>
#include <string>
#include <vector>

#include "BattingFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/data/FieldGeometry.h"
#include "engine/ui/Text.h"
#include "game/events/MatchState.h"
#include "game/events/DeliveryEvents.h"

using namespace battingtest;
using Shots = BatController::Shots;

namespace {

std::string Word(const Field& f) { return f.rig.timingText ? f.rig.timingText->text : "<no text>"; }

// The player's grade is the time from the release to the swipe, on the ball's own clock: a ball
// bowled to reach the bat at 0.9 s (the crease at about 1 s, its drag slowing it) is met by a swing
// started at 0.2, 0.55 or 0.88 s, and the word after the hit says so.
TEST(Timing, SwipeAfterTheReleaseGradesEarlyPerfectLate) {
    struct Case {
        double swipeAt;
        int grade;
        const char* word;
    };
    const std::vector<Case> cases = {{0.2, 0, "EARLY"}, {0.55, 1, "PERFECT"}, {0.88, 2, "LATE"}};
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

// A ball that reaches the striker's crease `seconds` after now, coming at `speed`.
Ball* BowlToCrease(Field& f, float seconds, float speed) {
    const Vec3 bat = f.strikerBat().transform().position();
    Ball* ball = f.MakeBall({bat.x, bat.y, FieldGeometry::kStrikerCreaseZ - speed * seconds}, {0, 0, speed});
    ball->rb->SetDrag(0);  // as the game's ball flies: no drag
    return ball;
}

// The grade follows the ball, not a fixed clock: the same share of the ball's own time to the
// crease grades the same at a fast delivery (0.42 s), at the pace the windows were written for
// (0.73 s, where they are the plain 0.3 and 0.6 s) and at a slow one (0.95 s).
TEST(Timing, GradedAgainstTheDeliverysOwnTimeToTheCrease) {
    struct Case {
        float toCrease, speed;
        double share;  // of the time to the crease at which the swipe is recognised
        int grade;
    };
    const std::vector<Case> cases = {
        {0.42f, 42, 0.30, 0}, {0.42f, 42, 0.65, 1}, {0.42f, 42, 0.95, 2},
        {0.73f, 25, 0.30, 0}, {0.73f, 25, 0.65, 1}, {0.73f, 25, 0.95, 2},
        {0.95f, 19, 0.30, 0}, {0.95f, 19, 0.65, 1}, {0.95f, 19, 0.95, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.toCrease << " s, swipe at " << c.share);
        Field f;
        f.Tap({300, 700});
        BowlToCrease(f, c.toCrease, c.speed);
        DeliveryEvents::OnThrowBall.Raise();
        f.Press({960, 540});
        f.Seconds(c.share * c.toCrease - 2.0 / 60);
        f.DragTo({960, 740});
        EXPECT_TRUE(f.striker().hitting);
        EXPECT_EQ(BatsmanController::Timing, c.grade);
        EXPECT_NEAR(f.ui().timeToCrease(), c.toCrease, 0.02f);
    }
    // At the reference pace the windows are the fixed ones.
    Field f;
    BowlToCrease(f, f.ui().settings.referenceTimeToCrease, 25);
    DeliveryEvents::OnThrowBall.Raise();
    f.Frames(2);
    EXPECT_NEAR(f.ui().windowScale(), 1.0f, 0.03f) << "within a frame";
}

// The target zone drawn on the timing bar is where the bar stands exactly while a swipe would be
// graded perfect, at every pace.
TEST(Timing, TheBarIsInTheTargetZoneExactlyWhileASwipeWouldBePerfect) {
    Field f0;
    const engine::RectTransform* zone = f0.rig.timingZone.Get();
    ASSERT_NE(zone, nullptr);
    const float barWidth = 700, range = f0.rig.timingSlider->maxValue();
    const float zoneFrom = (zone->anchoredPosition.x - zone->sizeDelta.x / 2) / barWidth * range;
    const float zoneTo = (zone->anchoredPosition.x + zone->sizeDelta.x / 2) / barWidth * range;
    for (auto [toCrease, speed] : std::vector<std::pair<float, float>>{{0.42f, 42}, {0.73f, 25}, {0.95f, 19}}) {
        SCOPED_TRACE(toCrease);
        Field f;
        BowlToCrease(f, toCrease, speed);
        DeliveryEvents::OnThrowBall.Raise();
        int perfectFrames = 0;
        for (int i = 0; i < 70; ++i) {
            f.Frames(1);
            const float v = f.rig.timingSlider->value();
            // A frame's step on the bar, at this pace, either side of a bound.
            const float slack = 1.0f / 60 / f.ui().windowScale() + 1e-3f;
            if (f.ui().timing == 1) {
                ++perfectFrames;
                EXPECT_GE(v, zoneFrom - slack) << "frame " << i;
                EXPECT_LE(v, zoneTo + slack) << "frame " << i;
            } else {
                EXPECT_TRUE(v <= zoneFrom + slack || v >= zoneTo - slack) << "frame " << i << " bar " << v;
            }
        }
        EXPECT_GT(perfectFrames, 5);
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
