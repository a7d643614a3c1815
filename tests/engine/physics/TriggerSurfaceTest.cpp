// Trigger volumes answer to the ball's real surface: a near miss is silent, a graze is heard, a
// volume behind a wall the ball bounces off never hears it, and a volume crept into a still
// collider reports it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "PhysicsTestUtil.h"

using namespace phystest;

namespace {

constexpr float kR = 0.036f;
constexpr float kHalf = 0.15f;  // the volumes: a 0.3 m box, or a sphere of 0.15 m radius

enum class Volume { Box, Sphere };
enum class Pass { AlongAFace, AcrossAnEdge };

// Both shapes reach kHalf from their centre along each axis, so the same distance arithmetic
// serves a box face and a sphere. The box takes full edge lengths, hence the doubling.
GameObject* MakeVolume(Volume v, const Vec3& at) {
    if (v == Volume::Box) return Box("Volume", at, {2 * kHalf, 2 * kHalf, 2 * kHalf}, true);
    GameObject* g = GameObject::Create("Volume");
    g->transform().SetPosition(at);
    auto* s = g->AddComponent<SphereCollider>();
    s->radius = kHalf;
    s->isTrigger = true;
    return g;
}

struct ClearanceCase {
    const char* name;
    Volume volume;
    Pass pass;
    // Negative means overlap: -0.002 sends the ball 2 mm deep into the volume.
    float clearance;  // closest gap between the ball's surface and the volume's, metres
    float speed;
};

class TriggerClearance : public ::testing::TestWithParam<ClearanceCase> {};

// The ball flies past the volume on a straight line whose closest gap is `clearance`.
TEST_P(TriggerClearance, ReportsOnlyARealOverlap) {
    const ClearanceCase& c = GetParam();
    const float dt = Time::fixedDeltaTime;
    const bool overlaps = c.clearance < 0;
    int wrong = 0;
    // Each phase shifts the start by an eighth of one step's travel, so the closest approach falls
    // at different moments within a step. A check that looks at step ends alone could pass in one
    // phase and fail in another.
    for (int phase = 0; phase < 8; ++phase) {
        World w;
        GameObject* volume = MakeVolume(c.volume, {0, 1, 0});
        auto* probe = volume->AddComponent<ContactProbe>();
        Vec3 dir(1, 0, 0), closest;  // closest: ball centre at the closest approach
        // A sphere has no edge, so it takes this branch whatever the pass. With 2 mm clearance the
        // ball's centre passes at z = 0.15 + 0.036 + 0.002 = 0.188.
        if (c.pass == Pass::AlongAFace || c.volume == Volume::Sphere) {
            closest = Vec3(0, 1, kHalf + kR + c.clearance);
        } else {
            // Past the vertical edge at (h, h): the closest point of the box is the edge itself.
            dir = glm::normalize(Vec3(1, 0, -1));
            // An offset of d on both x and z lies d * sqrt(2) from the edge, so dividing by
            // sqrt(2) makes that distance kR + clearance. For 5 mm, d is 0.041 / 1.414 = 0.029.
            // The travel direction is at right angles to this offset, which makes this the closest
            // point of the line.
            float d = (kR + c.clearance) / std::sqrt(2.0f);
            closest = Vec3(kHalf + d, 1, kHalf + d);
        }
        float lead = 0.6f + c.speed * dt * float(phase) / 8;
        GameObject* ball = Ball("Ball", closest - dir * lead);
        auto* rb = ball->GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetVelocity(dir * c.speed);
        // The path runs from lead before the closest point to lead beyond it. Rounding up and
        // adding two steps leaves time for the exit to be reported.
        w.Step(int(std::ceil(2 * lead / (c.speed * dt))) + 2);
        int wantEnters = overlaps ? 1 : 0;
        // Counts bad phases instead of stopping at the first, and prints each one, so a single run
        // shows which step alignments fail.
        if (probe->Enters("Ball") != wantEnters || probe->Exits("Ball") != wantEnters) {
            ++wrong;
            std::printf("  phase %d: %d enters, %d exits\n", phase, probe->Enters("Ball"), probe->Exits("Ball"));
        }
    }
    EXPECT_EQ(wrong, 0) << "of 8 phases";
}

// The fast 2 mm overlaps are the hard ones. For the sphere, the centres are closer than 0.186 over
// only about 5.4 cm of the path, so a ball that covers more than that in a step can be clear at
// both ends of it.
INSTANTIATE_TEST_SUITE_P(
    Gaps, TriggerClearance,
    ::testing::Values(ClearanceCase{"box_face_2mm_clear_slow", Volume::Box, Pass::AlongAFace, 0.002f, 1},
                      ClearanceCase{"box_face_20mm_clear_slow", Volume::Box, Pass::AlongAFace, 0.02f, 1},
                      ClearanceCase{"box_face_2mm_clear_fast", Volume::Box, Pass::AlongAFace, 0.002f, 40},
                      ClearanceCase{"box_face_2mm_inside_slow", Volume::Box, Pass::AlongAFace, -0.002f, 1},
                      ClearanceCase{"box_face_2mm_inside_fast", Volume::Box, Pass::AlongAFace, -0.002f, 40},
                      ClearanceCase{"box_edge_5mm_clear_slow", Volume::Box, Pass::AcrossAnEdge, 0.005f, 1},
                      ClearanceCase{"box_edge_5mm_clear_fast", Volume::Box, Pass::AcrossAnEdge, 0.005f, 40},
                      ClearanceCase{"box_edge_2mm_inside_slow", Volume::Box, Pass::AcrossAnEdge, -0.002f, 1},
                      ClearanceCase{"box_edge_2mm_inside_fast", Volume::Box, Pass::AcrossAnEdge, -0.002f, 40},
                      ClearanceCase{"sphere_2mm_clear_slow", Volume::Sphere, Pass::AlongAFace, 0.002f, 1},
                      ClearanceCase{"sphere_20mm_clear_slow", Volume::Sphere, Pass::AlongAFace, 0.02f, 1},
                      ClearanceCase{"sphere_2mm_clear_fast", Volume::Sphere, Pass::AlongAFace, 0.002f, 40},
                      ClearanceCase{"sphere_2mm_inside_slow", Volume::Sphere, Pass::AlongAFace, -0.002f, 1},
                      ClearanceCase{"sphere_2mm_inside_fast", Volume::Sphere, Pass::AlongAFace, -0.002f, 40}),
    [](const auto& info) { return std::string(info.param.name); });

// Head-on into a sphere volume: the enter comes in the step the surfaces first meet, not later
// when the ball's centre crosses in.
enum class Mover { SweptBall, HeldBall, Volume };
struct HeadOnCase {
    const char* name;
    Mover mover;  // what the game moves: the ball by its velocity, a held ball or the volume
    float speed;
};

class SphereVolumeHeadOn : public ::testing::TestWithParam<HeadOnCase> {};

TEST_P(SphereVolumeHeadOn, MeetsTheBallAtItsSurface) {
    const HeadOnCase& c = GetParam();
    const float dt = Time::fixedDeltaTime;
    for (int phase = 0; phase < 8; ++phase) {
        World w;
        GameObject* volume = MakeVolume(Volume::Sphere, {0, 1, 0});
        auto* probe = volume->AddComponent<ContactProbe>();
        // Leaves 1 cm plus 3 to 3.875 steps of travel between the surfaces, so several steps pass
        // apart before the meeting and its moment within a step varies with the phase.
        float start = kHalf + kR + 0.01f + c.speed * dt * (3 + float(phase) / 8);
        GameObject* ball = Ball("Ball", {-start, 1, 0});
        auto* rb = ball->GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        // When the volume is the mover, neither line applies: the ball stays dynamic but has no
        // speed and no gravity, so it hangs still.
        if (c.mover == Mover::SweptBall) rb->SetVelocity({c.speed, 0, 0});
        if (c.mover == Mover::HeldBall) rb->SetIsKinematic(true);
        // Distance between the two centres, not the surfaces; the surfaces touch when it equals
        // kHalf + kR = 0.186.
        auto gap = [&] { return glm::length(ball->transform().position() - volume->transform().position()); };
        float before = start;
        // Stops right after the step that logs the first enter, with `before` holding the distance
        // from just ahead of that step. The limit of 200 ends the loop if no enter comes, and the
        // ASSERT below then fails.
        for (int i = 0; i < 200 && probe->enters.empty(); ++i) {
            before = gap();
            // The hand-moved cases advance by speed * dt ahead of each step, the same distance per
            // step that a ball with this velocity covers.
            if (c.mover == Mover::HeldBall) ball->transform().SetPosition(ball->transform().position() + Vec3(c.speed * dt, 0, 0));
            if (c.mover == Mover::Volume) volume->transform().SetPosition(volume->transform().position() - Vec3(c.speed * dt, 0, 0));
            w.Step();
        }
        ASSERT_EQ(probe->Enters("Ball"), 1) << "phase " << phase;
        // The step that reported it went from apart to touching.
        EXPECT_GT(before, kHalf + kR) << "phase " << phase;
        EXPECT_LE(gap(), kHalf + kR + 1e-4f) << "phase " << phase;
        // The surfaces may overlap by no more than one step's travel. A deeper overlap would mean
        // that an earlier step had already made contact without reporting it.
        EXPECT_GT(gap(), kHalf + kR - c.speed * dt - 1e-4f) << "phase " << phase;
    }
}

INSTANTIATE_TEST_SUITE_P(Movers, SphereVolumeHeadOn,
                         ::testing::Values(HeadOnCase{"ball_creeping", Mover::SweptBall, 0.5f},
                                           HeadOnCase{"ball_rolling", Mover::SweptBall, 3.0f},
                                           HeadOnCase{"ball_fast", Mover::SweptBall, 40.0f},
                                           HeadOnCase{"held_ball_carried_in", Mover::HeldBall, 1.0f},
                                           HeadOnCase{"volume_moved_onto_a_still_ball", Mover::Volume, 1.0f},
                                           HeadOnCase{"volume_swung_onto_a_still_ball", Mover::Volume, 30.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A wall the ball bounces off, with a volume right behind it.
struct WallCase {
    const char* name;
    float wallThickness;
    float gap;          // between the wall's back and the volume
    // Both creation orders are run, so the result must not depend on which collider the physics
    // learned of first.
    bool volumeFirst;   // created before the wall
    float speed;
};

class VolumeBehindAWall : public ::testing::TestWithParam<WallCase> {};

TEST_P(VolumeBehindAWall, StaysSilent) {
    const WallCase& c = GetParam();
    const float dt = Time::fixedDeltaTime;
    int heard = 0, bounced = 0;
    for (int phase = 0; phase < 8; ++phase) {
        World w;
        // Half the 0.3 width is added so that the front face lies exactly at wallThickness + gap.
        // With a 0.02 wall and a 0.005 gap the centre is at x = 0.175 and the face at 0.025.
        auto makeVolume = [&] { return Box("Behind", {c.wallThickness + c.gap + 0.15f, 1, 0}, {0.3f, 0.6f, 0.6f}, true); };
        GameObject* volume = c.volumeFirst ? makeVolume() : nullptr;
        // Centred at half its thickness, so the face the ball hits is at x = 0 for thick and thin
        // walls alike.
        GameObject* wall = Box("Wall", {c.wallThickness / 2, 1, 0}, {c.wallThickness, 1, 1});
        wall->GetComponent<Collider>()->material = Bouncy(0.5f);
        // Makes the volume now unless it was made before the wall, so exactly one exists either
        // way.
        if (!volume) volume = makeVolume();
        auto* probe = volume->AddComponent<ContactProbe>();
        // The ball's surface starts 1 cm plus 4 to 4.875 steps of travel short of the wall, so the
        // impact falls at different points within a step.
        GameObject* ball = Ball("Ball", {-kR - 0.01f - c.speed * dt * (4 + float(phase) / 8), 1, 0});
        auto* rb = ball->GetComponent<Rigidbody>();
        rb->SetVelocity({c.speed, 0, 0});
        auto* ballProbe = ball->AddComponent<ContactProbe>();
        w.Step(30);
        heard += probe->Enters("Ball") + ballProbe->Enters("Behind");
        // A velocity turned back along x proves that the wall was hit. Without this count, silence
        // could also mean that the ball never arrived.
        bounced += rb->velocity().x < 0 ? 1 : 0;
    }
    EXPECT_EQ(bounced, 8);
    EXPECT_EQ(heard, 0) << "enters heard over 8 phases";
}

// The thin wall is 2 cm against a ball 7.2 cm across, and with no gap even a slight overshoot past
// its back would reach the volume.
INSTANTIATE_TEST_SUITE_P(
    Walls, VolumeBehindAWall,
    ::testing::Values(WallCase{"thin_wall_touching_volume_first_fast", 0.02f, 0, true, 40},
                      WallCase{"thin_wall_touching_wall_first_fast", 0.02f, 0, false, 40},
                      WallCase{"thin_wall_touching_volume_first_slow", 0.02f, 0, true, 3},
                      WallCase{"thin_wall_touching_wall_first_slow", 0.02f, 0, false, 3},
                      WallCase{"thin_wall_5mm_gap_volume_first_fast", 0.02f, 0.005f, true, 40},
                      WallCase{"thin_wall_5mm_gap_wall_first_fast", 0.02f, 0.005f, false, 40},
                      WallCase{"thick_wall_touching_volume_first_fast", 0.1f, 0, true, 40},
                      WallCase{"thick_wall_touching_wall_first_fast", 0.1f, 0, false, 40}),
    [](const auto& info) { return std::string(info.param.name); });

// A volume the game creeps, a few millimetres a step, into a collider that never moves, then back.
enum class Still { Box, Capsule, Sphere };
struct CreepCase {
    const char* name;
    // False leaves the volume as a bare collider with no Rigidbody at all.
    bool kinematicBody;
    Still target;
    float stepLength;
};

class VolumeCreptIntoAStillCollider : public ::testing::TestWithParam<CreepCase> {};

TEST_P(VolumeCreptIntoAStillCollider, ReportsEnterAndExit) {
    const CreepCase& c = GetParam();
    World w;
    GameObject* still = GameObject::Create("Still");
    still->transform().SetPosition({0, 1, 0});
    // Each shape is sized to put its surface at x = -0.1 on the side the volume comes from, so one
    // start position suits all three.
    switch (c.target) {
        case Still::Box: still->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f}; break;
        case Still::Capsule: {
            auto* cap = still->AddComponent<CapsuleCollider>();
            cap->radius = 0.1f;
            cap->height = 0.6f;
            break;
        }
        case Still::Sphere: still->AddComponent<SphereCollider>()->radius = 0.1f; break;
    }
    auto* stillProbe = still->AddComponent<ContactProbe>();
    // Starts 3 cm clear of the still collider's surface at x = -0.1.
    float x = -0.1f - 0.03f - 0.05f;
    GameObject* volume = Box("Glove", {x, 1, 0}, {0.1f, 0.1f, 0.1f}, true);
    if (c.kinematicBody) volume->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* probe = volume->AddComponent<ContactProbe>();
    w.Step(5);
    ASSERT_TRUE(probe->enters.empty());
    // Gives 50 steps at 1 mm or 10 at 5 mm, moving the leading face from -0.13 to -0.08. Rounding
    // matters because the float quotient can land just below a whole number, and the cast alone
    // would then drop a step.
    const int steps = int(std::round(0.05f / c.stepLength));  // ends 2 cm inside
    for (int i = 0; i < steps; ++i) {
        x += c.stepLength;
        volume->transform().SetPosition({x, 1, 0});
        w.Step();
    }
    // Standing still inside for three steps must not repeat the enter or produce an exit.
    w.Step(3);
    EXPECT_EQ(probe->Enters("Still"), 1);
    EXPECT_EQ(stillProbe->Enters("Glove"), 1);
    EXPECT_EQ(probe->Exits("Still"), 0);
    // The same number of steps back returns the volume to its 3 cm clearance.
    for (int i = 0; i < steps; ++i) {
        x -= c.stepLength;
        volume->transform().SetPosition({x, 1, 0});
        w.Step();
    }
    w.Step(3);
    EXPECT_EQ(probe->Enters("Still"), 1);
    EXPECT_EQ(probe->Exits("Still"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Creeps, VolumeCreptIntoAStillCollider,
    ::testing::Values(CreepCase{"bodiless_into_box_1mm", false, Still::Box, 0.001f},
                      CreepCase{"bodiless_into_box_5mm", false, Still::Box, 0.005f},
                      CreepCase{"bodiless_into_capsule_1mm", false, Still::Capsule, 0.001f},
                      CreepCase{"bodiless_into_sphere_1mm", false, Still::Sphere, 0.001f},
                      CreepCase{"kinematic_into_box_1mm", true, Still::Box, 0.001f},
                      CreepCase{"kinematic_into_capsule_5mm", true, Still::Capsule, 0.005f}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
