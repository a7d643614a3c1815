#include <vector>

#include "BattingFixture.h"
#include "engine/anim/Animator.h"
#include "engine/render/CharacterRig.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/figures/fakeBatsman.h"
#include "game/events/MatchState.h"
#include "game/events/DeliveryEvents.h"

using namespace battingtest;
using Side = BatsmanController::BatsmanSide;

namespace {

// A hit ball lying in the outfield: runs may be taken.
Ball* HitBallInTheDeep(Field& f) {
    Ball* ball = f.MakeBall({30, 0.036f, -20}, {0, 0, 0});
    ball->_balldata.hitbyBat = true;
    return ball;
}

bool AnyoneRunning(const Field& f) { return f.rig.striker->running || f.rig.nonStriker->running; }

// Runs until both batsmen have stopped; returns the seconds it took.
double UntilStopped(Field& f, double limit = 10) {
    double t = 0;
    while (AnyoneRunning(f) && t < limit) {
        f.Frames(1);
        t += f.runner.frameSeconds();
    }
    return t;
}

// One, two and three runs off the button: each completed run is one arrival at the striker's
// end, counted into the ball's record; the button is back up between runs.
TEST(Running, CompletedRunsAreCountedExactly) {
    for (auto side : {BowlingUiManager::bowlingSide::OTW, BowlingUiManager::bowlingSide::RTW}) {
        for (int runs = 1; runs <= 3; ++runs) {
            Field f;
            f.bowling->_bowlingside = side;
            DeliveryEvents::OnSideChanged.Raise();
            Ball* ball = HitBallInTheDeep(f);
            for (int r = 0; r < runs; ++r) {
                f.Frames(2);
                ASSERT_TRUE(f.rig.runButton->gameObject()->activeSelf()) << "run " << r + 1;
                ASSERT_TRUE(f.rig.runButton->Click());
                EXPECT_FALSE(f.rig.runButton->gameObject()->activeSelf()) << "hidden while running";
                EXPECT_TRUE(f.rig.striker->running && f.rig.nonStriker->running);
                UntilStopped(f);
            }
            EXPECT_EQ(ball->_balldata.runningScore, runs) << "side " << int(side);
            const bool odd = runs % 2 == 1;
            // Odd runs leave the first striker at the far end.
            EXPECT_EQ(f.rig.striker->_runningSide, odd ? Side::NonStriker : Side::Striker);
            EXPECT_EQ(f.rig.nonStriker->_runningSide, odd ? Side::Striker : Side::NonStriker);
            EXPECT_EQ(f.rig.striker->_myside, Side::Striker) << "ends change only with the swap of strike";
        }
    }
}

// No run is offered off a ball that was not hit, that reached the rope or was thrown in, and no
// second run starts while the batsmen are still on the first.
TEST(Running, RunOnlyWhenAllowed) {
    struct Case {
        const char* what;
        bool hitByBat, boundary, thrown;
        bool offered;
    };
    const std::vector<Case> cases = {{"hit", true, false, false, true},
                                     {"not hit", false, false, false, false},
                                     {"boundary", true, true, false, false},
                                     {"thrown in", true, false, true, false}};
    for (const Case& c : cases) {
        Field f;
        Ball* ball = f.MakeBall({30, 0.036f, -20}, {0, 0, 0});
        ball->_balldata.hitbyBat = c.hitByBat;
        ball->_balldata.hitbyBoundry = c.boundary;
        ball->_balldata.throwBall = c.thrown;
        f.Frames(2);
        EXPECT_EQ(f.runnerUi().canRun, c.offered) << c.what;
        EXPECT_EQ(f.rig.runButton->gameObject()->activeSelf(), c.offered) << c.what;
    }
    Field f;
    HitBallInTheDeep(f);
    f.Frames(2);
    f.rig.runButton->Click();
    f.Frames(10);
    f.rig.striker->MakeRun();
    f.runnerUi().Run();
    UntilStopped(f);
    EXPECT_EQ(Ball::_ball->_balldata.runningScore, 1) << "a call mid-run is ignored";
    // The ball gone: nothing more to run for.
    engine::Destroy(Ball::_ball->gameObject());
    f.Frames(2);
    EXPECT_FALSE(f.runnerUi().canRun);
    EXPECT_FALSE(f.rig.runButton->gameObject()->activeSelf());

    // The computer's side (no button): once the ball is gone its later run call finds no run.
    Field ai;
    ai.ui().BattingAi = true;
    HitBallInTheDeep(ai);
    ai.Frames(2);
    EXPECT_TRUE(ai.runnerUi().canRun);
    EXPECT_FALSE(ai.rig.runButton->gameObject()->activeSelf());
    engine::Destroy(Ball::_ball->gameObject());
    ai.Frames(2);
    EXPECT_FALSE(ai.runnerUi().canRun);
    ai.runnerUi().Run();
    EXPECT_FALSE(AnyoneRunning(ai));
}

// The run button warns when a run is dangerous: once a fielder holds the ball it turns red and
// says so, and it is the plain run button again for the next ball.
TEST(Running, TheButtonWarnsOfARunWithTheBallInAFieldersHand) {
    Field f;
    HitBallInTheDeep(f);
    f.Frames(2);
    auto* look = f.rig.runButton->gameObject()->GetComponent<engine::Image>();
    auto* label = f.rig.runButton->transform().GetChild(0)->gameObject()->GetComponent<engine::Text>();
    ASSERT_TRUE(f.rig.runButton->gameObject()->activeSelf());
    const engine::Color safe = look->color;
    EXPECT_EQ(label->text, "RUN");
    MatchState::pickedUP = true;
    f.Frames(2);
    EXPECT_TRUE(f.rig.runButton->gameObject()->activeSelf()) << "still the player's call";
    EXPECT_GT(look->color.r, look->color.g);
    EXPECT_EQ(label->text, "RISKY RUN");
    MatchState::pickedUP = false;
    f.Frames(2);
    EXPECT_EQ(look->color, safe);
    EXPECT_EQ(label->text, "RUN");
}

// The computer's side calls its runs itself, 2.5 s and 6.5 s after the release, each only if a
// run is on; the button never shows for it.
TEST(Running, ComputerRunsOnItsOwn) {
    Field f;
    f.ui().BattingAi = true;
    Ball* ball = HitBallInTheDeep(f);
    DeliveryEvents::OnThrowBall.Raise();
    f.Seconds(2.45);
    EXPECT_FALSE(AnyoneRunning(f));
    f.Seconds(0.2);
    EXPECT_TRUE(AnyoneRunning(f));
    EXPECT_FALSE(f.rig.runButton->gameObject()->activeSelf());
    f.Seconds(3.5);
    EXPECT_EQ(ball->_balldata.runningScore, 1);
    EXPECT_FALSE(AnyoneRunning(f)) << "home before the second call";
    f.Seconds(0.5);
    EXPECT_TRUE(AnyoneRunning(f)) << "the second call at 6.5 s";
    f.Seconds(4.0);
    EXPECT_EQ(ball->_balldata.runningScore, 2);
}

// The computer's side does not set off once a fielder has the ball in his hand: the throw would
// run a batsman out. Each of its two calls looks at the ball as it is then; the player's button
// still runs whenever a run is on.
TEST(Running, ComputerStaysInWhileAFielderHoldsTheBall) {
    struct Case {
        const char* what;
        bool computer;
        double heldFrom;  // seconds after the release a fielder holds the ball (< 0: never)
        int runs;
    };
    const std::vector<Case> cases = {
        {"nobody has it", true, -1, 2},
        {"held before the first call", true, 2.0, 0},
        {"held after the first call, before the second", true, 4.0, 1},
        {"held just after the second call", true, 6.6, 2},
        {"the player's own call while it is held", false, 2.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Field f;
        f.ui().BattingAi = c.computer;
        Ball* ball = HitBallInTheDeep(f);
        DeliveryEvents::OnThrowBall.Raise();
        double t = 0;
        bool pressed = false;
        while (t < 11) {
            if (c.heldFrom >= 0 && t >= c.heldFrom) MatchState::pickedUP = true;
            if (!c.computer && !pressed && MatchState::pickedUP && f.rig.runButton->gameObject()->activeSelf())
                pressed = f.rig.runButton->Click();
            f.Frames(1);
            t += f.runner.frameSeconds();
        }
        EXPECT_FALSE(AnyoneRunning(f));
        EXPECT_EQ(ball->_balldata.runningScore, c.runs);
        MatchState::pickedUP = false;
    }
}

// A wicket broken at either end while a batsman is short of it runs him out; once he has made
// his ground it does not. (A stand-in for the keeper and the fielder at the bowler's end.)
TEST(Running, RunOutAtEitherEnd) {
    struct Case {
        Side end;
        double brokenAfter;
        bool out;
        bool formerStrikerOut;
    };
    const std::vector<Case> cases = {
        {Side::Striker, 1.5, true, false},    // the non-striker running to the striker's end
        {Side::NonStriker, 1.5, true, true},  // the striker running to the bowler's end
        {Side::Striker, 4.0, false, false},   // both home
        {Side::NonStriker, 4.0, false, false},
    };
    for (const Case& c : cases) {
        Field f;
        HitBallInTheDeep(f);
        f.Frames(2);
        f.runnerUi().Run();
        f.Seconds(c.brokenAfter);
        BatsmanController* out = BatsmanController::RunOutAt(c.end);
        EXPECT_EQ(out != nullptr, c.out) << int(c.end) << " at " << c.brokenAfter;
        if (out && c.out) EXPECT_EQ(out, c.formerStrikerOut ? f.rig.striker.Get() : f.rig.nonStriker.Get());
        // The keeper's own question is whether the striker is running.
        EXPECT_EQ(BatsmanController::_striker->running, c.brokenAfter < 3.0);
    }
}

// A run takes the distance over the running speed whatever the frame rate, and steady or
// uneven frames arrive together.
TEST(Running, SpeedDoesNotDependOnTheFrameRate) {
    std::vector<double> took;
    for (double frame : {1.0 / 20, 1.0 / 30, 1.0 / 60, 1.0 / 144}) {
        Field f;
        f.runner.SetFrameSeconds(frame);
        HitBallInTheDeep(f);
        f.Frames(2);
        const Vec3 from = f.rig.striker->transform().position();
        f.runnerUi().Run();
        took.push_back(UntilStopped(f));
        const float distance = engine::math::Distance(from, f.rig.striker->transform().position());
        EXPECT_NEAR(took.back(), distance / f.rig.striker->settings.runSpeed, frame + 0.02) << "frame " << frame;
    }
    for (double t : took) EXPECT_NEAR(t, took[2], 0.06);

    // Uneven frames: a short frame just before the call, long ones after it.
    Field f;
    HitBallInTheDeep(f);
    f.Frames(2);
    f.runner.SetFrameSeconds(1.0 / 144);
    f.Frames(1);
    f.runnerUi().Run();
    f.runner.SetFrameSeconds(1.0 / 30);
    EXPECT_NEAR(UntilStopped(f), took[2], 0.06);
}

// Frozen game (pause box, second-chance offer): a step or a run pressed then does not move and
// does not hang; it goes on when play resumes, and a new delivery clears it either way.
TEST(Running, PressesWhileFrozenNeitherHangNorStick) {
    {
        Field f;
        const Vec3 start = f.striker().transform().position();
        engine::Time::timeScale = 0;
        f.Tap(Field::CentreOf(*f.rig.moveRight));
        f.Frames(30);
        EXPECT_TRUE(f.striker().moving);
        EXPECT_EQ(f.striker().transform().position(), start) << "nothing moves while frozen";
        engine::Time::timeScale = 1;
        f.Frames(10);
        EXPECT_FALSE(f.striker().moving) << "the step finishes once play resumes";
        EXPECT_NEAR(f.striker().transform().position().x - start.x, 0.25f, 0.011f);
        f.ui().MoveLeft();
        f.Frames(10);
        EXPECT_NEAR(f.striker().transform().position().x, start.x, 0.011f) << "the next step is not locked";
    }
    {
        // A run called during the freeze is run once play resumes.
        Field f;
        Ball* ball = HitBallInTheDeep(f);
        f.Frames(2);
        engine::Time::timeScale = 0;
        // Pressed as the player presses it: the click arrives inside a frozen frame.
        f.Tap(Field::CentreOf(*f.rig.runButton));
        f.Frames(60);
        EXPECT_TRUE(f.striker().running);
        engine::Time::timeScale = 1;
        EXPECT_LT(UntilStopped(f), 3.5);
        EXPECT_FALSE(AnyoneRunning(f));
        EXPECT_EQ(ball->_balldata.runningScore, 1);
    }
    {
        Field f;
        HitBallInTheDeep(f);
        f.Frames(2);
        engine::Time::timeScale = 0;
        // Pressed as the player presses it: the click arrives inside a frozen frame.
        f.Tap(Field::CentreOf(*f.rig.runButton));
        f.Frames(60);
        EXPECT_TRUE(f.striker().running);
        // The offer ends the delivery while frozen; the next ball is called after play resumes.
        engine::Destroy(Ball::_ball->gameObject());
        f.Frames(1);
        engine::Time::timeScale = 1;
        DeliveryEvents::OnNewBall.Raise();
        EXPECT_FALSE(f.striker().running);
        EXPECT_FALSE(f.rig.nonStriker->running);
        const Vec3 mark = f.striker().transform().position();
        Ball* next = f.MakeBall({0, 1, -10}, {0, 0, 0});
        f.Seconds(4);
        EXPECT_EQ(f.striker().transform().position(), mark) << "the old run does not carry him off";
        EXPECT_EQ(next->_balldata.runningScore, 0) << "nor count into the next ball";
    }
    {
        // Hidden mid-step (a new batsman comes in) and shown again: no step is left hanging.
        Field f;
        f.ui().MoveRight();
        f.Frames(1);
        f.striker().gameObject()->SetActive(false);
        f.striker().gameObject()->SetActive(true);
        EXPECT_FALSE(f.striker().moving);
        f.ui().MoveRight();
        EXPECT_TRUE(f.striker().moving);
    }
}

// Stance: right-hander at the mark plus the offset, model turned -15 and not mirrored;
// left-hander at the mark minus the offset, mirrored and turned +15. The non-striker stands at
// the left point round the wicket and the right point over it.
TEST(Batsmen, StanceForEachHandAndBowlingSide) {
    Field f;
    const Vec3 mark = f.rig.strikerPosition->transform().position();
    BatsmanController& s = f.striker();
    engine::GameObject* model = s._model.Get();
    EXPECT_EQ(s.transform().position(), mark + s.offset);
    EXPECT_GT(model->transform().localScale().x, 0);
    EXPECT_NEAR(engine::math::Repeat360(model->transform().localEulerAngles().y), 345, 0.01f);
    s._batsmantype = PlayerStats::BatsmanType::Left;
    s.ResetBatsman();
    EXPECT_EQ(s.transform().position(), mark - s.offset);
    EXPECT_LT(model->transform().localScale().x, 0);
    EXPECT_NEAR(model->transform().localEulerAngles().y, 15, 0.01f);
    EXPECT_EQ(s._anim->controller(), s.leftBatsmanAnim);

    BatsmanController& n = *f.rig.nonStriker;
    EXPECT_EQ(n.transform().position(), f.rig.nonStrikerR->transform().position()) << "over the wicket";
    f.bowling->ToggleSide();
    EXPECT_EQ(n.transform().position(), f.rig.nonStrikerL->transform().position()) << "round the wicket";
    EXPECT_TRUE(n._anim->GetBool("ready"));
    EXPECT_EQ(n._anim->controller(), n._runner);
}

// The swing keeps the bat's volume on for 1.7 s; a second call during it is ignored but the
// direction set just before it stands.
TEST(Batsmen, SwingHoldsTheBatOnForOnePointSevenSeconds) {
    Field f;
    engine::Collider* volume = f.strikerBat().TriggerCollider();
    ASSERT_NE(volume, nullptr);
    EXPECT_FALSE(volume->enabled());
    f.striker().PlayShot();
    EXPECT_TRUE(volume->enabled());
    EXPECT_TRUE(f.striker()._anim->GetTrigger("Hit") || f.striker()._anim->CurrentState().rfind("Shot", 0) == 0);
    f.Seconds(1.0);
    f.strikerBat()._currentShot = BatController::Shots::Cover;
    f.striker().PlayShot();
    EXPECT_EQ(f.strikerBat()._currentShot, BatController::Shots::Cover) << "the direction stands";
    EXPECT_EQ(f.striker()._anim->GetInteger("shot"), 1) << "the swing under way is midwicket's";
    f.Seconds(0.65);
    EXPECT_TRUE(volume->enabled());
    f.Seconds(0.1);
    EXPECT_FALSE(volume->enabled());
    EXPECT_FALSE(f.striker().hitting);
    f.striker().PlayShot();
    EXPECT_EQ(f.striker()._anim->GetInteger("shot"), 5) << "the next swing is the cover marker's";
}

// The body turns a ball that beat the bat; a ball off the bat or already fielded is left alone.
TEST(Batsmen, BodyTurnsOnlyABallThatBeatTheBat) {
    struct Case {
        const char* what;
        bool hitByBat, pickedUp;
        bool turned;
    };
    const std::vector<Case> cases = {{"beat the bat", false, false, true},
                                     {"off the bat", true, false, false},
                                     {"picked up", false, true, false}};
    for (const Case& c : cases) {
        Field f;
        const Vec3 body = f.striker().transform().Find("Body")->position();
        // At the chest, above the pads (a ball at the pads' top edge meets the pads first).
        Ball* ball = f.MakeBall(body + Vec3(0, 0.25f, -3), {0, 0, 20});
        ball->_balldata.hitbyBat = c.hitByBat;
        ball->_balldata.pickedUp = c.pickedUp;
        f.Seconds(0.3);
        EXPECT_EQ(ball->_balldata.hitByPlayer, c.turned) << c.what;
        if (c.turned) {
            EXPECT_TRUE(ball->rb->useGravity());
            EXPECT_LT(ball->rb->velocity().z, 0.0f) << "back off the body, towards the bowler";
        }
    }
}

// The walk-on figure walks in to the mark and off to the gate at its own pace, frozen or not.
TEST(Batsmen, WalkOnFigureWalksInAndOff) {
    Field f;
    fakeBatsman& walk = *f.rig.walkOn;
    walk.gameObject()->SetActive(true);
    walk.EnterGround();
    EXPECT_TRUE(walk.running);
    EXPECT_EQ(walk.transform().position(), walk.entrypos->transform().position());
    const float distance = engine::math::Distance(walk.entrypos->transform().position(),
                                                  walk._batsmanPos->transform().position());
    f.Seconds(3.0 + distance / 2.0 + 0.2);
    EXPECT_FALSE(walk.running);
    EXPECT_LT(engine::math::Distance(walk.transform().position(), walk._batsmanPos->transform().position()), 0.11f);
    walk.ExitGround();
    engine::Time::timeScale = 0;
    f.Seconds(30);
    EXPECT_TRUE(walk.running) << "frozen: waiting, not lost";
    engine::Time::timeScale = 1;
    f.Seconds(2.0 + distance / 2.0 + 0.2);
    EXPECT_FALSE(walk.running);
    EXPECT_EQ(walk.entries, 1);
    EXPECT_EQ(walk.exits, 1);
}

} // namespace

namespace {

// The whole rig with its figures: a swipe swings the striker's figure into a shot and a run
// moves both figures' animations into running.
TEST(Batsmen, FiguresFollowTheGame) {
    Field f{BattingRig::Options{}};
    engine::Animator* anim = f.striker()._anim.Get();
    ASSERT_NE(anim->gameObject()->GetComponent<engine::CharacterRig>(), nullptr);
    f.Frames(20);
    EXPECT_EQ(anim->CurrentState(), "Stance");
    f.Tap({300, 700});
    f.Swipe({960, 540}, {0, -200});
    f.Frames(3);
    EXPECT_EQ(anim->CurrentState().rfind("Shot_", 0), 0u) << anim->CurrentState();
    f.Seconds(2.0);
    HitBallInTheDeep(f);
    f.Frames(2);
    f.rig.runButton->Click();
    f.Frames(3);
    EXPECT_EQ(anim->CurrentState(), "Run");
    EXPECT_EQ(f.rig.nonStriker->_anim->CurrentState(), "Run");
    EXPECT_EQ(f.rig.pads[0]->tag, "Player");
    EXPECT_EQ(f.rig.body[1]->tag, "Player");
    EXPECT_TRUE(f.log.Errors().empty()) << f.log.Errors().front();
}

} // namespace

namespace {

// A swap of strike asked for mid-run waits for each batsman to make his ground.
TEST(Running, SwapRequestedMidRunWaitsForTheRunToEnd) {
    Field f;
    HitBallInTheDeep(f);
    f.Frames(2);
    f.runnerUi().Run();
    f.Seconds(1.0);
    for (BatsmanController* b : {f.rig.striker.Get(), f.rig.nonStriker.Get()}) b->ChangeStrike();
    f.Frames(5);
    EXPECT_EQ(f.rig.striker->_myside, Side::Striker) << "not yet";
    EXPECT_TRUE(f.rig.striker->running);
    UntilStopped(f);
    f.Frames(2);
    EXPECT_EQ(f.rig.striker->_myside, Side::NonStriker);
    EXPECT_EQ(f.rig.nonStriker->_myside, Side::Striker);
    EXPECT_EQ(BatsmanController::_striker.Get(), f.rig.nonStriker.Get());
    EXPECT_EQ(f.rig.nonStriker->transform().position(),
              f.rig.strikerPosition->transform().position() + f.rig.nonStriker->offset);
}

} // namespace
