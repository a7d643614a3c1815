#include <cmath>
#include <vector>

#include "BattingFixture.h"
#include "engine/ui/Button.h"
#include "game/data/PlayerStats.h"

using namespace battingtest;
using Shots = BatController::Shots;

namespace {

const char* Name(Shots s) {
    static const char* kNames[] = {"SquareLeg", "Point",     "Cover",    "LongOff", "Straight",
                                   "LongOn",    "MidWicket", "FineLeg",  "ThirdMan", "Back"};
    return kNames[static_cast<int>(s)];
}

// The sector table itself: every sector from inside, each bound exactly (left as it was) and
// just either side of it.
TEST(SwipeSectors, EverySectorAndEveryBound) {
    struct Case {
        float a;
        bool recognised;
        Shots shot;
    };
    constexpr float e = 1e-4f;
    const Shots kept = Shots::MidWicket;  // never chosen by a swipe, so "unchanged" is visible
    const std::vector<Case> cases = {
        {0.5f, true, Shots::Back},        {-0.5f, true, Shots::Straight},   {1.0f, true, Shots::Cover},
        {-1.0f, true, Shots::Cover},      {0.0f, true, Shots::SquareLeg},   {0.25f, true, Shots::FineLeg},
        {0.75f, true, Shots::ThirdMan},   {-0.25f, true, Shots::LongOn},    {-0.75f, true, Shots::LongOff},
        {0.125f, false, kept},            {0.375f, false, kept},            {0.625f, false, kept},
        {0.875f, false, kept},            {-0.125f, false, kept},           {-0.375f, false, kept},
        {-0.625f, false, kept},           {-0.875f, false, kept},
        {0.125f - e, true, Shots::SquareLeg}, {0.125f + e, true, Shots::FineLeg},
        {0.375f - e, true, Shots::FineLeg},   {0.375f + e, true, Shots::Back},
        {0.625f - e, true, Shots::Back},      {0.625f + e, true, Shots::ThirdMan},
        {0.875f - e, true, Shots::ThirdMan},  {0.875f + e, true, Shots::Cover},
        {-0.125f + e, true, Shots::SquareLeg}, {-0.125f - e, true, Shots::LongOn},
        {-0.375f + e, true, Shots::LongOn},   {-0.375f - e, true, Shots::Straight},
        {-0.625f + e, true, Shots::Straight}, {-0.625f - e, true, Shots::LongOff},
        {-0.875f + e, true, Shots::LongOff},  {-0.875f - e, true, Shots::Cover},
    };
    for (const Case& c : cases) {
        Shots shot = kept;
        EXPECT_EQ(BattingUiManager::SwipeShot(c.a, shot), c.recognised) << "a = " << c.a;
        EXPECT_EQ(shot, c.shot) << "a = " << c.a << ": got " << Name(shot) << ", want " << Name(c.shot);
    }
}

class SwipeTest : public ::testing::Test {
protected:
    Field field;
    const Vec2 centre{960, 540};

    // Arms the swipe with the tap it needs after start, then swipes.
    void ArmedSwipe(Vec2 delta) {
        field.Tap({300, 700});
        field.Swipe(centre, delta);
    }
};

// Through the pointer: a swipe in each of the eight screen directions picks its shot, for a
// right-handed and a left-handed striker alike (the ring behind the bat is mirrored, the swipe
// mapping is not).
TEST_F(SwipeTest, EachScreenDirectionPicksItsShotForBothHands) {
    struct Case {
        Vec2 delta;
        Shots shot;
    };
    const std::vector<Case> cases = {
        {{0, 200}, Shots::Back},       {{0, -200}, Shots::Straight},  {{-200, 0}, Shots::Cover},
        {{200, 0}, Shots::SquareLeg},  {{150, 150}, Shots::FineLeg},  {{-150, 150}, Shots::ThirdMan},
        {{150, -150}, Shots::LongOn},  {{-150, -150}, Shots::LongOff}, {{200, 30}, Shots::SquareLeg},
        {{-30, -200}, Shots::Straight},
    };
    for (auto hand : {PlayerStats::BatsmanType::Right, PlayerStats::BatsmanType::Left}) {
        for (const Case& c : cases) {
            Field f;
            f.rig.striker->_batsmantype = hand;
            f.rig.striker->ResetBatsman();
            f.strikerBat()._currentShot = Shots::MidWicket;
            f.Tap({300, 700});
            f.Swipe({960, 540}, c.delta);
            EXPECT_EQ(f.strikerBat()._currentShot, c.shot)
                << "hand " << static_cast<int>(hand) << " swipe (" << c.delta.x << ", " << c.delta.y << ")";
            EXPECT_TRUE(f.striker().hitting) << "the swing starts with the swipe";
        }
    }
}

// The threshold is 5% of the screen height in whole pixels, and a move must go beyond it.
TEST(SwipeThreshold, FivePercentOfTheScreenHeightStrictlyExceeded) {
    struct Case {
        int height;
        float move;
        bool shot;
    };
    const std::vector<Case> cases = {
        {1080, 54, false}, {1080, 55, true}, {720, 36, false}, {720, 37, true},
        {1079, 53, false}, {1079, 54, true},  // 53.95 is truncated to 53
        {400, 20, false},  {400, 21, true},
    };
    for (const Case& c : cases) {
        Field f;
        f.engine.System<engine::InputSystem>().SetScreenSize(1920, c.height);
        f.Frames(1);
        EXPECT_EQ(f.ui().dragDistance, static_cast<float>(c.height * 5 / 100)) << c.height;
        f.strikerBat()._currentShot = Shots::MidWicket;
        f.Tap({100, 100});
        const Vec2 from{600, static_cast<float>(c.height) / 2};
        f.Press(from);
        f.DragTo(from + Vec2(0, c.move));
        EXPECT_EQ(f.strikerBat()._currentShot == Shots::Back, c.shot) << c.height << " px, moved " << c.move;
        EXPECT_EQ(f.striker().hitting, c.shot);
        f.Release(from + Vec2(0, c.move));
    }
}

// The shot is recognised while the finger is still down, in the frame the move crosses the
// threshold, and only once per press.
TEST_F(SwipeTest, RecognisedMidDragOncePerPress) {
    field.Tap({300, 700});
    field.Press(centre);
    field.DragTo(centre + Vec2(0, 40));
    EXPECT_FALSE(field.striker().hitting);
    field.DragTo(centre + Vec2(0, 80));
    EXPECT_TRUE(field.striker().hitting);
    EXPECT_EQ(field.strikerBat()._currentShot, Shots::Back);
    field.DragTo(centre + Vec2(-300, 80));
    EXPECT_EQ(field.strikerBat()._currentShot, Shots::Back) << "the same press does not pick again";
}

// The first swipe after the controls start needs an earlier release, as it always has.
TEST_F(SwipeTest, FirstSwipeNeedsAnEarlierTap) {
    field.strikerBat()._currentShot = Shots::MidWicket;
    field.Swipe(centre, {0, 200});
    EXPECT_EQ(field.strikerBat()._currentShot, Shots::MidWicket);
    EXPECT_FALSE(field.striker().hitting);
    field.Swipe(centre, {0, 200});
    EXPECT_EQ(field.strikerBat()._currentShot, Shots::Back);
}

// A drag that starts on a control (shot type, move, run buttons) works that control and plays
// no shot; the same drag from open screen does.
TEST_F(SwipeTest, DragFromAControlIsNotASwipe) {
    const std::vector<engine::Button*> controls = {field.rig.shotButtons[0].Get(), field.rig.shotButtons[1].Get(),
                                                   field.rig.shotButtons[2].Get(), field.rig.moveLeft.Get(),
                                                   field.rig.moveRight.Get()};
    for (engine::Button* control : controls) {
        const Vec2 on = Field::CentreOf(*control);
        field.Frames(1);
        field.strikerBat()._currentShot = Shots::MidWicket;
        field.Tap({300, 700});
        field.Press(on);
        EXPECT_TRUE(field.ui().pressOnControl()) << control->gameObject()->name;
        field.DragTo(on + Vec2(0, 300));
        field.DragTo(on + Vec2(0, 400));
        EXPECT_EQ(field.strikerBat()._currentShot, Shots::MidWicket) << control->gameObject()->name;
        EXPECT_FALSE(field.striker().hitting) << control->gameObject()->name;
        field.Release(on + Vec2(0, 400));
    }
    field.Swipe(centre, {0, 300});
    EXPECT_EQ(field.strikerBat()._currentShot, Shots::Back) << "open screen still swipes";
}

// The run button is only up after a hit; a press on it is a press on a control too.
TEST_F(SwipeTest, PressOnTheRunButtonIsOnAControl) {
    field.MakeBall({0, 1, -20}, {0, 0, 0})->_balldata.hitbyBat = true;
    field.Frames(2);
    ASSERT_TRUE(field.rig.runButton->gameObject()->activeSelf());
    field.Press(Field::CentreOf(*field.rig.runButton));
    EXPECT_TRUE(field.ui().pressOnControl());
    field.Release(Field::CentreOf(*field.rig.runButton));
    field.Press(centre);
    EXPECT_FALSE(field.ui().pressOnControl());
}

// No swipe once the ball has met the bat or the body, or while the striker runs; the computer's
// side reads none at all.
TEST_F(SwipeTest, IgnoredAfterContactWhileRunningAndForTheComputer) {
    struct Case {
        const char* what;
        bool hitByBat, hitByPlayer, running, ai;
        bool directionChanges, swings;
    };
    const std::vector<Case> cases = {
        {"ball hit by the bat", true, false, false, false, false, false},
        {"ball struck the body", false, true, false, false, false, false},
        {"striker running", false, false, true, false, true, false},
        {"computer batting", false, false, false, true, false, false},
        {"ball in play, untouched", false, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        Field f;
        Ball* ball = f.MakeBall({0, 1, -5}, {0, 0, 0});
        ball->_balldata.hitbyBat = c.hitByBat;
        ball->_balldata.hitByPlayer = c.hitByPlayer;
        f.ui().BattingAi = c.ai;
        f.strikerBat()._currentShot = Shots::MidWicket;
        f.striker().running = c.running;
        f.Tap({300, 700});
        f.Swipe({960, 540}, {0, 200});
        EXPECT_EQ(f.strikerBat()._currentShot != Shots::MidWicket, c.directionChanges) << c.what;
        EXPECT_EQ(f.striker().hitting, c.swings) << c.what;
    }
}

} // namespace

namespace {

// The match scene is authored inside one construction pass (creation callbacks run at its end):
// the rig built that way plays the same.
TEST(BattingRigBuild, WorksInsideASceneConstruction) {
    engine::Engine engine;
    engine::HeadlessRunner runner(engine, 1.0 / 60.0);
    engine::LogCapture log;
    engine::Log::SetConsoleEnabled(false);
    engine::AudioSystem::preferNullBackend = true;
    ResetStatics();
    engine.System<engine::InputSystem>().SetScreenSize(1920, 1080);
    engine.BeginConstruction();
    GameObject::Create("BowlingUi")->AddComponent<BowlingUiManager>();
    BattingRig::Built rig = BattingRig::Build(BattingRig::Options{});
    engine.EndConstruction();
    runner.Step(2);
    ASSERT_EQ(BatsmanController::_striker.Get(), rig.striker.Get());
    EXPECT_EQ(rig.nonStriker->transform().position(), rig.nonStrikerR->transform().position());
    engine::Input::InjectTap(300, 700);
    runner.Step(2);
    engine::Input::InjectPointerDown(960, 540);
    runner.Step(1);
    engine::Input::InjectPointerMove(960, 740);
    runner.Step(1);
    EXPECT_TRUE(rig.striker->hitting);
    EXPECT_EQ(rig.strikerBat->_currentShot, Shots::Back);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    engine::Log::SetConsoleEnabled(true);
    ResetStatics();
}

} // namespace
