// How a delivery ends, from the path the ball takes across the field's rule volumes: each row
// steers a real delivery through its points (the pitch, the crossing at the batsman, a bat or pad
// contact, the outfield, the rope) and reads what the delivery came to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "DeliveryFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/FieldGeometry.h"
#include "game/delivery/LBWCheck.h"
#include "game/events/DeliveryEvents.h"

using namespace engine;
using namespace deliverytest;
using K = DeliveryEvents::cricketeventType;
namespace fg = FieldGeometry;

namespace {

// Flies the ball in straight lines through its points at a steady speed, without gravity, then
// lets it go. Contacts on the way are the physics' own: the ball meets the pitch, the stumps, a
// pad or the bat's volume exactly as a bowled or struck ball does.
class PathPilot : public Component {
public:
    std::vector<Vec3> points;
    float speed = 28;
    size_t next = 0;
    void FixedUpdate() override {
        auto* rb = gameObject()->GetComponent<Rigidbody>();
        if (!rb || next >= points.size()) return;
        const Vec3 at = transform().position();
        const float reach = std::max(speed * Time::fixedDeltaTime * 1.01f, 0.06f);
        while (next < points.size() && glm::length(points[next] - at) < reach) ++next;
        if (next >= points.size()) {
            rb->SetUseGravity(true);
            return;
        }
        rb->SetUseGravity(false);
        rb->SetVelocity(glm::normalize(points[next] - at) * speed);
    }
};

// Puts the pilot on the ball the moment it is released.
class Steer {
public:
    explicit Steer(std::vector<Vec3> path, float speed = 28) {
        token_ = DeliveryEvents::OnThrowBall.Add([path, speed] {
            GameObject* ball = GameObject::Find("Ball(Clone)");
            ASSERT_NE(ball, nullptr) << "no ball at the release";
            auto* p = ball->AddComponent<PathPilot>();
            p->points = path;
            p->speed = speed;
        });
    }
    ~Steer() { DeliveryEvents::OnThrowBall.Remove(token_); }

private:
    EventToken token_;
};

// A bat's reach: the volume the ball meets when the stroke connects.
GameObject* BatAt(const Vec3& at) {
    GameObject* bat = GameObject::Create("BatVolume");
    bat->tag = "Bat";
    bat->transform().SetPosition(at);
    auto* box = bat->AddComponent<BoxCollider>();
    box->size = {0.3f, 0.4f, 0.3f};
    box->isTrigger = true;
    return bat;
}

bool Has(const Result& r, K k) { return std::find(r.events.begin(), r.events.end(), k) != r.events.end(); }

// Where a delivery crosses the batting crease, and a point just behind the stumps the keeper's
// volume takes it at.
constexpr float kCrossZ = fg::kStrikerCreaseZ + 0.5f;
constexpr float kKeeperZ = fg::kStrikerStumpsZ + 3.0f;

enum class Ending { Bowled, Lbw, Wide, Dot, Four, Six, NoBallNotOut };
const char* EndingName(Ending e) {
    switch (e) {
    case Ending::Bowled: return "bowled";
    case Ending::Lbw: return "lbw";
    case Ending::Wide: return "wide";
    case Ending::Dot: return "dot";
    case Ending::Four: return "four";
    case Ending::Six: return "six";
    default: return "no-ball, not out";
    }
}

struct PathCase {
    const char* name;
    std::vector<Vec3> path;        // after the release
    std::optional<Vec3> bat;       // the stroke connects here
    bool striker = false;          // a batsman at the crease, front foot on middle
    float fill = 0.5f;             // the speed bar: above 0.67 a no-ball
    Ending ending;
    int runs;                      // what the delivery adds before any running
};

std::vector<PathCase> PathCases() {
    const Vec3 hit{0, 0.45f, fg::kStrikerCreaseZ - 0.3f};
    return {
        {"straight_onto_the_stumps", {{0, 0.02f, 5}, {0, 0.3f, fg::kStrikerStumpsZ}}, {}, false, 0.5f, Ending::Bowled, 0},
        {"wide_outside_off", {{-0.55f, 0.02f, 5}, {-1.1f, 0.4f, kCrossZ}, {-1.1f, 0.5f, kKeeperZ}}, {}, false, 0.5f,
         Ending::Wide, 1},
        {"down_the_leg_side_past_the_leg_marker", {{0.35f, 0.02f, 5}, {0.75f, 0.4f, kCrossZ}, {0.75f, 0.5f, kKeeperZ}}, {},
         false, 0.5f, Ending::Wide, 1},
        {"down_the_off_side_then_swinging_past_leg", {{-0.6f, 0.02f, 5}, {0.75f, 0.4f, kCrossZ}, {0.75f, 0.5f, kKeeperZ}},
         {}, false, 0.5f, Ending::Dot, 0},
        {"past_off_stump_inside_the_marker", {{-0.4f, 0.02f, 5}, {-0.8f, 0.4f, kCrossZ}, {-0.8f, 0.5f, kKeeperZ}}, {}, false,
         0.5f, Ending::Dot, 0},
        {"struck_past_the_off_side_marker_along_the_ground_to_the_rope",
         {{0, 0.02f, 5}, hit, {-2.5f, 0.3f, kCrossZ}, {-30, 0.02f, kCrossZ}, {-80, 0.3f, kCrossZ}}, hit, false, 0.5f,
         Ending::Four, 4},
        {"struck_over_the_rope_on_the_full", {{0, 0.02f, 5}, hit, {0, 12, -30}, {0, 18, -90}}, hit, false, 0.5f, Ending::Six,
         6},
        {"struck_to_bounce_inside_the_rope_and_run_over_it", {{0, 0.02f, 5}, hit, {0, 0.02f, -55}, {0, 0.3f, -90}}, hit,
         false, 0.5f, Ending::Four, 4},
        {"struck_to_land_just_inside_the_rope", {{0, 0.02f, 5}, hit, {0, 0.02f, -66}, {0, 0.3f, -90}}, hit, false, 0.5f,
         Ending::Four, 4},
        {"onto_the_front_pad_in_line", {{0, 0.02f, 5}, {0, 0.25f, fg::kStrikerStumpsZ - 1.2f}}, {}, true, 0.5f, Ending::Lbw,
         0},
        {"no_ball_onto_the_stumps", {{0, 0.02f, 5}, {0, 0.3f, fg::kStrikerStumpsZ}}, {}, false, 0.68f, Ending::NoBallNotOut,
         1},
    };
}

class BallPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(BallPath, EndsAsTheRulesSayForItsPath) {
    const PathCase& c = GetParam();
    DeliveryFixture::Options o;
    o.striker = c.striker;
    DeliveryFixture fx(o);
    fx.SetBowler({});
    if (c.bat) BatAt(*c.bat);
    Steer steer(c.path);
    const Result r = fx.Bowl(-0.2f, 0.0f, 0.0f, c.fill, 40);
    ASSERT_TRUE(r.ended) << "the delivery never ended";
    const BallData& d = r.record;
    switch (c.ending) {
    case Ending::Bowled:
        EXPECT_TRUE(d.hitByWicket);
        EXPECT_TRUE(Has(r, K::Out));
        break;
    case Ending::Lbw:
        EXPECT_TRUE(d.LegBeforeWicket);
        EXPECT_TRUE(Has(r, K::Out));
        break;
    case Ending::Wide:
        EXPECT_TRUE(d._wideball);
        EXPECT_TRUE(Has(r, K::WideBall));
        break;
    case Ending::Dot:
    case Ending::Four:
    case Ending::Six:
        EXPECT_FALSE(d._wideball) << "called a wide";
        EXPECT_FALSE(Has(r, K::WideBall));
        EXPECT_FALSE(Has(r, K::Out));
        break;
    case Ending::NoBallNotOut:
        EXPECT_TRUE(d._noBall);
        EXPECT_TRUE(Has(r, K::NoBall));
        EXPECT_TRUE(Has(r, K::NotOut));
        EXPECT_FALSE(Has(r, K::Out)) << "out off a no-ball";
        break;
    }
    EXPECT_EQ(d.hitbyBoundry, c.ending == Ending::Four || c.ending == Ending::Six);
    EXPECT_EQ(d._ScoreToAdd, c.runs) << "ended " << EndingName(c.ending) << "?";
}

INSTANTIATE_TEST_SUITE_P(Paths, BallPath, ::testing::ValuesIn(PathCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The wide markers and the off side, for either hand, at their edges: a ball crossing a few
// centimetres inside a marker is fair, one a few centimetres past it is a wide. (The markers are
// triggers whose overlap test carries a margin of a few centimetres, so the edge cases stay
// clear of it.)
struct EdgeCase {
    bool rightHanded;
    float crossX;   // where the ball's centre crosses, across the field (+X: a right-hander's leg)
    bool wide;
};

std::string EdgeName(const EdgeCase& c) {
    const float off = c.crossX * fg::OffSideSign(c.rightHanded);  // positive toward his off side
    std::string s = c.rightHanded ? "right_hander_" : "left_hander_";
    s += off > 0 ? "off_" : "leg_";
    s += std::to_string(int(std::round(std::abs(c.crossX) * 100))) + "cm_";
    return s + (c.wide ? "wide" : "fair");
}

std::vector<EdgeCase> EdgeCases() {
    std::vector<EdgeCase> rows;
    for (bool rh : {true, false}) {
        const float off = fg::OffSideSign(rh), leg = -off;
        rows.push_back({rh, off * 0.85f, false});
        rows.push_back({rh, off * 1.10f, true});
        rows.push_back({rh, leg * 0.50f, false});
        rows.push_back({rh, leg * 0.75f, true});
    }
    return rows;
}

class WideEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(WideEdges, AMarkerIsAWideJustPastItAndFairJustInside) {
    const EdgeCase& c = GetParam();
    DeliveryFixture fx;
    fx.SetBowler({});
    MatchField::ShowWideSet(fx.field, c.rightHanded);
    // Pitched on the same side as it passes, so a leg-side ball never crosses the off side first.
    Steer steer({{c.crossX * 0.45f, 0.02f, 5}, {c.crossX, 0.4f, kCrossZ}, {c.crossX, 0.5f, kKeeperZ}});
    const Result r = fx.Bowl(-0.2f, 0.0f, 0.0f, 0.5f);
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.record._wideball, c.wide);
    EXPECT_EQ(Has(r, K::WideBall), c.wide);
}

INSTANTIATE_TEST_SUITE_P(BothHands, WideEdges, ::testing::ValuesIn(EdgeCases()),
                         [](const auto& info) { return EdgeName(info.param); });

// The in-line strip runs between the outer edges of the stumps. A batsman whose feet are a few
// centimetres inside it is in line and out to a ball striking his pad first; one whose feet are a
// few centimetres outside it is not, for either hand.
struct InLineCase {
    bool rightHanded;
    float footLine;  // front foot from middle stump toward his leg side (negative: off side)
    bool inLine;
};

class InLineStrip : public ::testing::TestWithParam<InLineCase> {};

constexpr float kFootHalfWidth = 0.05f;  // the stand-in's feet

TEST_P(InLineStrip, FeetJustInsideAreInLineAndJustOutsideAreNot) {
    const InLineCase& c = GetParam();
    DeliveryFixture::Options o;
    o.striker = true;
    o.strikerSettings.rightHanded = c.rightHanded;
    o.strikerSettings.frontFootLine = c.footLine;
    o.strikerSettings.backFootLine = c.footLine;
    DeliveryFixture fx(o);
    fx.SetBowler({});
    MatchField::ShowWideSet(fx.field, c.rightHanded);
    fx.NewBall();
    EXPECT_EQ(LBWCheck::PitchInLine, c.inLine);
    // A ball at the front pad, arriving from straight down the pitch.
    const Vec3 pad = fx.striker.frontPad->transform().position();
    Steer steer({{pad.x, 0.02f, 5}, {pad.x, 0.25f, pad.z}});
    const Result r = fx.Bowl(-0.2f, 0.0f, 0.0f, 0.5f);
    ASSERT_TRUE(r.ended);
    EXPECT_TRUE(r.record.hitByPlayer) << "the ball missed the pad";
    EXPECT_EQ(r.record.LegBeforeWicket, c.inLine);
    EXPECT_EQ(Has(r, K::Out), c.inLine);
}

std::vector<InLineCase> InLineCases() {
    const float edge = fg::kStumpsWidth / 2 + kFootHalfWidth;  // feet centre where they just touch the strip
    std::vector<InLineCase> rows;
    for (bool rh : {true, false})
        for (float side : {1.0f, -1.0f}) {
            rows.push_back({rh, side * (edge - 0.05f), true});
            rows.push_back({rh, side * (edge + 0.05f), false});
        }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(BothHands, InLineStrip, ::testing::ValuesIn(InLineCases()), [](const auto& info) {
    const InLineCase& c = info.param;
    return std::string(c.rightHanded ? "right_hander_" : "left_hander_") + (c.footLine > 0 ? "leg_" : "off_") +
           (c.inLine ? "inside" : "outside");
});

// A batsman stands in line while any part of him the strip looks for is in it: his front foot
// stepping out leaves him in line on his back foot, and a ball on the pads is still out.
TEST(InLine, OneFootLeavingTheStripLeavesABatsmanStillInLine) {
    DeliveryFixture::Options o;
    o.striker = true;
    o.strikerSettings.frontFootLine = 0.0f;
    o.strikerSettings.backFootLine = 0.0f;
    DeliveryFixture fx(o);
    fx.SetBowler({});
    // His back foot, the other part of him the strip looks for.
    GameObject* backFoot = GameObject::Create("BackFoot", &fx.striker.backPad->transform());
    backFoot->tag = "Player";
    auto* feet = backFoot->AddComponent<BoxCollider>();
    feet->size = {0.1f, 0.08f, 0.2f};
    feet->center = {0, 0.04f, 0};
    fx.runner.Step(3);
    ASSERT_TRUE(LBWCheck::PitchInLine);

    const Vec3 front = fx.striker.frontPad->transform().localPosition();
    fx.striker.frontPad->transform().SetLocalPosition({0.6f, front.y, front.z});  // steps across to leg
    fx.runner.Step(3);
    EXPECT_TRUE(LBWCheck::PitchInLine) << "the back foot is still in line";
    const Vec3 pad = fx.striker.backPad->transform().position();
    {
        Steer steer({{pad.x, 0.02f, 5}, {pad.x, 0.25f, pad.z}});
        const Result r = fx.Bowl(-0.2f, 0.0f, 0.0f, 0.5f);
        ASSERT_TRUE(r.ended);
        EXPECT_TRUE(r.record.hitByPlayer);
        EXPECT_TRUE(r.record.LegBeforeWicket) << "in line on his back foot, struck on the pad";
    }
    const Vec3 back = fx.striker.backPad->transform().localPosition();
    fx.striker.backPad->transform().SetLocalPosition({0.6f, back.y, back.z});
    fx.runner.Step(3);
    EXPECT_FALSE(LBWCheck::PitchInLine) << "both feet are outside leg stump";
}

} // namespace
