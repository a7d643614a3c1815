// Where the bat can meet a delivery: across the crease from a little on the leg side out to the
// off-side wide marker, for both hands, and at any moment of the swing, however late it began.
#include <cmath>
#include <string>

#include "BattingFixture.h"

using namespace battingtest;

namespace {

constexpr float kSpeed = 30.0f;  // a quick delivery, m/s

// The stumps line across the striker's crease (the striker stands beside it, his bat in front
// of it).
float StumpsX(Field& f) { return f.striker()._strikerPosition->transform().position().x; }

// A ball at the bat's height, `off` metres to the striker's off side of the stumps line (negative:
// leg side), `before` seconds short of the front of the bat's reach.
Ball* Deliver(Field& f, float off, float before) {
    const bool right = f.striker()._batsmantype != PlayerStats::BatsmanType::Left;
    const Vec3 bat = f.strikerBat()._Reference->transform().position();
    const float x = StumpsX(f) + FieldGeometry::OffSideSign(right) * off;
    return f.MakeBall({x, bat.y, bat.z - 0.5f - kSpeed * before}, {0, 0, kSpeed});
}

bool Met(Field& f, Ball* ball) {
    for (int i = 0; i < 60 && !ball->_balldata.hitbyBat; ++i) f.Frames(1);
    return ball->_balldata.hitbyBat;
}

// Most of the computer's deliveries pass some 0.3 to 0.9 m outside off stump; a bat volume centred
// on the stumps let all of them by whatever the timing.
TEST(BatReach, AcrossTheCreaseFromJustLegSideToTheOffSideWideMarker) {
    struct Case {
        float off;
        bool met;
    } cases[] = {{-0.2f, true}, {0.0f, true}, {0.3f, true}, {0.5f, true}, {0.7f, true}, {0.88f, true}, {1.3f, false}};
    for (auto hand : {PlayerStats::BatsmanType::Right, PlayerStats::BatsmanType::Left}) {
        for (const Case& c : cases) {
            Field f;
            f.striker()._batsmantype = hand;
            f.striker().ResetBatsman();
            f.Frames(1);
            BatsmanController::Timing = 1;
            f.striker().PlayShot();
            Ball* ball = Deliver(f, c.off, 0.3f);
            EXPECT_EQ(Met(f, ball), c.met) << (hand == PlayerStats::BatsmanType::Left ? "left" : "right")
                                           << "-hander, " << c.off << " m to the off side";
        }
    }
}

// The swing switches the bat on at once: one begun a frame before the ball arrives meets it as
// surely as one begun well before.
TEST(BatReach, ASwingBegunAsTheBallArrivesStillMeetsIt) {
    for (float before : {0.6f, 0.2f, 0.05f, 1.0f / 60.0f}) {
        for (float off : {0.0f, 0.5f}) {
            Field f;
            BatsmanController::Timing = 1;
            Ball* ball = Deliver(f, off, before);
            f.striker().PlayShot();
            EXPECT_TRUE(Met(f, ball)) << "swing " << before << " s before the ball, " << off << " m off";
        }
    }
}

// At each release the controls give the striker's bat its reach: the player's out to the off-side
// wide marker, the computer's the narrow box its batting is tuned with.
TEST(BatReach, TheReleaseGivesThePlayerTheWideReachAndTheComputerTheNarrowOne) {
    struct Case {
        bool computer;
        float off;
        bool met;
    } cases[] = {{false, 0.0f, true}, {false, 0.7f, true}, {true, 0.0f, true}, {true, 0.2f, true},
                 {true, 0.5f, false}, {true, 0.7f, false}};
    for (const Case& c : cases) {
        Field f;
        f.ui().BattingAi = c.computer;
        f.ui().DisableUI();
        f.Frames(1);
        BatsmanController::Timing = 1;
        f.striker().PlayShot();
        Ball* ball = Deliver(f, c.off, 0.3f);
        EXPECT_EQ(Met(f, ball), c.met) << (c.computer ? "computer" : "player") << ", " << c.off << " m off";
        f.ui().BattingAi = false;
    }
}

}  // namespace
