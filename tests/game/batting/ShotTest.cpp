#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "BattingFixture.h"
#include "engine/physics/Collider.h"

using namespace battingtest;
using Shots = BatController::Shots;

namespace {

constexpr Shots kAllShots[] = {Shots::SquareLeg, Shots::Point,     Shots::Cover,   Shots::LongOff,  Shots::Straight,
                               Shots::LongOn,    Shots::MidWicket, Shots::FineLeg, Shots::ThirdMan, Shots::Back};
const char* Name(Shots s) {
    static const char* kNames[] = {"SquareLeg", "Point",     "Cover",   "LongOff",  "Straight",
                                   "LongOn",    "MidWicket", "FineLeg", "ThirdMan", "Back"};
    return kNames[static_cast<int>(s)];
}

struct Hit {
    bool met = false;
    Vec3 contact{0};
    Vec3 launch{0};   // the ball's velocity just after the impulse
    Vec3 origin{0};   // the launch frame
    Vec3 aim{0};
    float xforce = 0;
    bool landed = false;
    Vec3 landing{0};
};

// One delivery straight at the striker's bat with the swing already on.
Hit PlayOne(Field& f, Shots shot, int type, int timing, bool fly) {
    f.strikerBat()._currentShot = shot;
    BattingUiManager::shotType = type;
    BatsmanController::Timing = timing;
    f.striker().PlayShot();
    Ball* ball = f.BowlAtBat(0.25f);
    auto* probe = ball->gameObject()->GetComponent<LandingProbe>();
    Hit h;
    for (int i = 0; i < 60 && !f.strikerBat().hitting; ++i) f.Frames(1);
    if (!f.strikerBat().hitting) return h;
    h.met = true;
    h.contact = ball->transform().position();
    probe->launched = true;
    f.Frames(1);
    h.launch = ball->rb->velocity();
    h.origin = f.strikerBat()._Reference->transform().position();
    h.aim = f.strikerBat().lastAim();
    h.xforce = f.strikerBat().xforce;
    if (fly) {
        for (int i = 0; i < 60 * 14 && !probe->landed; ++i) f.Frames(1);
        h.landed = probe->landed;
        h.landing = probe->landing;
    }
    return h;
}

// The widest the launch may turn from the marker: the aim is drawn inside the box spanned by the
// two neighbouring markers, so its bearing stays within the bearings of that box's corners.
float NeighbourBound(const BatController& bat, const Vec3& origin, int marker) {
    const int n = BatController::kMarkerCount;
    const Vec3 a = bat._Shots[(marker + n - 1) % n]->transform().position();
    const Vec3 b = bat._Shots[(marker + 1) % n]->transform().position();
    const float m = Bearing(bat._Shots[marker]->transform().position() - origin);
    float bound = 0;
    for (float x : {a.x, b.x})
        for (float z : {a.z, b.z}) bound = std::max(bound, AngleBetween(m, Bearing(Vec3(x, 0, z) - origin)));
    return bound;
}

// Every direction x shot type x timing, for both hands: the ball leaves the bat along the line
// from the launch frame to the aim point, within the angle the chosen marker's neighbours span,
// at the drawn impulse over the ball's mass.
TEST(Shots, EveryDirectionTypeAndTimingLeavesTowardsItsMarker) {
    std::map<std::string, float> worst, bounds;
    for (auto hand : {PlayerStats::BatsmanType::Right, PlayerStats::BatsmanType::Left}) {
        for (Shots shot : kAllShots) {
            for (int type = 0; type < 3; ++type) {
                for (int timing = 0; timing < 3; ++timing) {
                    Field f(Field::Quiet(), 100 + type * 3 + timing);
                    f.striker()._batsmantype = hand;
                    f.striker().ResetBatsman();
                    const std::string what = std::string(hand == PlayerStats::BatsmanType::Left ? "left " : "right ") +
                                             Name(shot) + " type " + std::to_string(type) + " timing " +
                                             std::to_string(timing);
                    Hit h = PlayOne(f, shot, type, timing, false);
                    ASSERT_TRUE(h.met) << what;
                    const BatController& bat = f.strikerBat();
                    const int marker = bat.currentShotIndex();
                    const float markerBearing = Bearing(bat._Shots[marker]->transform().position() - h.origin);
                    const float off = AngleBetween(Bearing(h.launch), markerBearing);
                    const float bound = NeighbourBound(bat, h.origin, marker);
                    EXPECT_LE(off, bound + 0.5f) << what;
                    worst[Name(shot)] = std::max(worst[Name(shot)], off);
                    bounds[Name(shot)] = std::max(bounds[Name(shot)], bound);
                    // Along the line to the aim point, up to the first step of gravity.
                    const Vec3 toAim = engine::math::Normalized(h.aim - h.origin);
                    EXPECT_GT(glm::dot(engine::math::Normalized(h.launch), toAim), 0.999f) << what;
                    // The stroke's force over the ball's mass as the bat meets it is the launch speed.
                    const float strokeMass = bat.settings.strokeBallMass;
                    EXPECT_NEAR(glm::length(h.launch), h.xforce / strokeMass, 0.02f * h.xforce / strokeMass + 0.1f) << what;
                    const auto& r = bat.settings.table[type][timing];
                    EXPECT_GE(h.xforce, r.forceMin) << what;
                    EXPECT_LE(h.xforce, r.forceMax) << what;
                    EXPECT_GE(h.aim.y, r.heightMin - 1e-4f) << what;
                    EXPECT_LE(h.aim.y, r.heightMax + 1e-4f) << what;
                }
            }
        }
    }
    std::printf("turn of the launch from the marker, degrees (largest seen / neighbours' bound):\n");
    for (auto& [name, deg] : worst) std::printf("  %-9s %3.0f / %3.0f\n", name.c_str(), deg, bounds[name]);
}

// The ring is the right-hander's for a right-hander and its mirror image for a left-hander.
TEST(Shots, LeftHandersRingIsTheMirrorImage) {
    for (int marker = 0; marker < BatController::kMarkerCount; ++marker) {
        Field right;
        Field* r = &right;
        const Vec3 origin = r->strikerBat()._Reference->transform().position();
        const float rb = Bearing(r->strikerBat()._Shots[marker]->transform().position() - origin);
        Field left;
        left.striker()._batsmantype = PlayerStats::BatsmanType::Left;
        left.striker().ResetBatsman();
        const Vec3 lo = left.strikerBat()._Reference->transform().position();
        const float lb = Bearing(left.strikerBat()._Shots[marker]->transform().position() - lo);
        EXPECT_NEAR(AngleBetween(rb, -lb), 0, 0.5f) << "marker " << marker;
        EXPECT_NEAR(lo.x, -origin.x, 1e-3f) << "the bat stands on the other side of the stumps";
    }
    Field f;
    const Vec3 o = f.strikerBat()._Reference->transform().position();
    EXPECT_GT(Bearing(f.strikerBat()._Shots[0]->transform().position() - o), 90) << "square leg to +X, just behind square";
    EXPECT_NEAR(Bearing(f.strikerBat()._Shots[3]->transform().position() - o), 0, 1) << "straight to the bowler";
}

// Carries, bat to first bounce, for the straight shot over many draws: lofted perfect shots go
// farther than every ground shot, can clear a 65 m boundary, and defensive shots stay inside 30 m.
TEST(Shots, CarriesByTypeAndTiming) {
    constexpr int kDraws = 16;
    float mean[3][3] = {}, lo[3][3], hi[3][3];
    for (int type = 0; type < 3; ++type) {
        for (int timing = 0; timing < 3; ++timing) {
            lo[type][timing] = 1e9f;
            hi[type][timing] = 0;
            for (int d = 0; d < kDraws; ++d) {
                Field f(Field::Quiet(), 1000 + d);
                Hit h = PlayOne(f, Shots::Straight, type, timing, true);
                ASSERT_TRUE(h.met && h.landed) << type << "/" << timing << " draw " << d;
                const float carry = engine::math::HorizontalDistance(h.contact, h.landing);
                mean[type][timing] += carry / kDraws;
                lo[type][timing] = std::min(lo[type][timing], carry);
                hi[type][timing] = std::max(hi[type][timing], carry);
                EXPECT_LT(h.landing.z, h.contact.z) << "a straight hit goes towards the bowler";
            }
        }
    }
    static const char* kType[] = {"defensive", "ground", "lofted"};
    static const char* kTiming[] = {"early", "perfect", "late"};
    std::printf("carry from the bat, metres (mean [min..max] of %d draws):\n", kDraws);
    for (int type = 0; type < 3; ++type)
        for (int timing = 0; timing < 3; ++timing)
            std::printf("  %-9s %-7s %5.1f [%5.1f .. %5.1f]\n", kType[type], kTiming[timing], mean[type][timing],
                        lo[type][timing], hi[type][timing]);

    for (int type = 0; type < 2; ++type)
        for (int timing = 0; timing < 3; ++timing)
            EXPECT_GT(mean[2][1], mean[type][timing]) << "lofted perfect beats " << kType[type] << " " << kTiming[timing];
    EXPECT_GT(mean[2][1], mean[2][0]);
    EXPECT_GT(mean[2][1], mean[2][2]);
    EXPECT_GT(hi[2][1], 65.0f) << "a perfect lofted straight hit can clear the rope";
    for (int timing = 0; timing < 3; ++timing) EXPECT_LT(hi[0][timing], 30.0f) << "defensive " << kTiming[timing];
}

// The bat's scale is set by each hit's timing; the next delivery finds the bat at its own size
// again (a late hit's size left in place made the next well-timed swipe miss a quick ball).
TEST(Shots, BatSizeFollowsTheHitsTimingUntilTheNextDelivery) {
    struct Case {
        int timing;
        Vec3 scale;
        const char* line;
    };
    const std::vector<Case> cases = {{0, {0.2f, 0.2f, 0.4f}, "SizeReduced"},
                                     {1, {0.3f, 0.3f, 0.4f}, "SizeReduced2"},
                                     {2, {0.1f, 0.1f, 0.4f}, "SizeReduced3"}};
    for (const Case& c : cases) {
        Field f;
        Hit h = PlayOne(f, Shots::Straight, 2, c.timing, false);
        ASSERT_TRUE(h.met);
        EXPECT_EQ(f.strikerBat().transform().localScale(), c.scale);
        EXPECT_TRUE(f.log.Contains(c.line));
        EXPECT_TRUE(BattingUiManager::ShowTimingText || f.rig.timingText->text != "");
        DeliveryEvents::OnNewBall.Raise();
        EXPECT_EQ(f.strikerBat().transform().localScale(), BattingRig::Geometry{}.batInitialScale);
    }
}

// A ball the body already turned, and a second contact during a hit, are not hit; a contact a
// second after the impulse, with the swing still on, is.
TEST(Shots, GuardsAgainstBodyHitsAndDoubleContacts) {
    {
        Field f;
        f.striker().PlayShot();
        Ball* ball = f.BowlAtBat(0.25f);
        ball->_balldata.hitByPlayer = true;
        f.Seconds(0.5);
        EXPECT_FALSE(f.strikerBat().hitting) << "a ball off the body passes the bat";
    }
    {
        Field f;
        Hit h = PlayOne(f, Shots::Straight, 0, 1, false);
        ASSERT_TRUE(h.met);
        EXPECT_TRUE(f.strikerBat().hitting);
        const float force = f.strikerBat().xforce;
        f.BowlAtBat(0.05f);
        f.Frames(6);
        EXPECT_EQ(f.strikerBat().xforce, force) << "no second hit while hitting";
        f.Seconds(1.0);
        EXPECT_FALSE(f.strikerBat().hitting);
        EXPECT_TRUE(f.striker().hitting) << "the swing holds the bat on for 1.7 s";
        f.BowlAtBat(0.05f);
        f.Frames(8);
        EXPECT_TRUE(f.strikerBat().hitting) << "hit again after the guard";
    }
}

// A ball the striker has just hit does not bounce off his own body or pads on its way out.
TEST(Shots, StruckBallPassesItsOwnBatsman) {
    Field f;
    Hit h = PlayOne(f, Shots::Straight, 0, 1, false);
    ASSERT_TRUE(h.met);
    Ball* ball = Ball::_ball.Get();
    const Vec3 body = f.striker().transform().Find("Body")->position();
    ball->transform().SetPosition(body + Vec3(0, 0, -1.5f));
    ball->rb->SetUseGravity(false);
    ball->rb->SetVelocity({0, 0, 15});
    f.Seconds(0.3);
    EXPECT_FALSE(ball->_balldata.hitByPlayer);
    EXPECT_GT(ball->transform().position().z, body.z + 1.0f) << "straight through";
    // A struck ball flies with the stroke's air drag.
    EXPECT_NEAR(ball->rb->velocity().z, 15 * (1 - BatController::Settings{}.hitAirDrag * 0.3f), 0.3f);
}

// Square leg aims between fine leg and midwicket, fine leg between back and square leg; Point
// aims as square leg does.
TEST(Shots, NeighboursOfTheRingEnds) {
    struct Case {
        Shots shot;
        int previous, next;
    };
    const std::vector<Case> cases = {{Shots::SquareLeg, 8, 1}, {Shots::Point, 8, 1}, {Shots::FineLeg, 7, 0},
                                     {Shots::Back, 6, 8},      {Shots::Cover, 4, 6}};
    for (const Case& c : cases) {
        for (int draw = 0; draw < 20; ++draw) {
            Field f(Field::Quiet(), 500 + draw);
            BatController& bat = f.strikerBat();
            bat._currentShot = c.shot;
            bat.HitDirection();
            const Vec3 a = bat._Shots[c.previous]->transform().position();
            const Vec3 b = bat._Shots[c.next]->transform().position();
            const Vec3 aim = bat.lastAim();
            EXPECT_GE(aim.x, std::min(a.x, b.x) - 1e-4f) << Name(c.shot);
            EXPECT_LE(aim.x, std::max(a.x, b.x) + 1e-4f) << Name(c.shot);
            EXPECT_GE(aim.z, std::min(a.z, b.z) - 1e-4f) << Name(c.shot);
            EXPECT_LE(aim.z, std::max(a.z, b.z) + 1e-4f) << Name(c.shot);
            EXPECT_EQ(f.rig.root->transform().Find("ShotAim")->position(), aim) << "the aim point is moved";
        }
    }
    EXPECT_EQ(BatController::ShotMarkerIndex(Shots::Point), 0);
    EXPECT_EQ(BatController::ShotMarkerIndex(static_cast<Shots>(42)), 0);
}

// A bat set up without its nine markers says so once and plays straight, never out of range.
TEST(Shots, BatWithoutNineMarkersPlaysStraight) {
    for (size_t keep : {size_t(0), size_t(4), size_t(8), size_t(10)}) {
        Field f;
        BatController& bat = f.strikerBat();
        if (keep <= bat._Shots.size()) bat._Shots.resize(keep);
        else bat._Shots.push_back(bat._Shots[0]);
        f.log.Clear();
        Hit h = PlayOne(f, Shots::Cover, 2, 1, false);
        ASSERT_TRUE(h.met) << keep;
        EXPECT_NEAR(Bearing(h.launch), 0, 0.5f) << keep;
        EXPECT_EQ(f.log.Errors().size(), 1u) << keep;
        PlayOne(f, Shots::Cover, 2, 1, false);
        EXPECT_EQ(f.log.Errors().size(), 1u) << "said once";
    }
}

// In practice the hit switches the ball's capsule on; elsewhere it is left alone.
TEST(Shots, PracticeHitSwitchesTheCapsuleOn) {
    for (int mode : {0, AppController::kPractice}) {
        Field f;
        AppController::mode = mode;
        f.striker().PlayShot();
        Ball* ball = f.BowlAtBat(0.25f);
        auto* capsule = ball->gameObject()->AddComponent<engine::CapsuleCollider>();
        capsule->SetEnabled(false);
        f.Seconds(0.4);
        ASSERT_TRUE(f.strikerBat().hitting);
        EXPECT_EQ(capsule->enabled(), mode == AppController::kPractice);
    }
}

} // namespace
