#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {
void ExpectVec(const Vec3& a, const Vec3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}
} // namespace

// The space convention the gameplay formulas rely on.
TEST(TransformTest, EulerConvention) {
    struct Case {
        Vec3 euler;
        Vec3 forward;
        const char* what;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}, "identity looks along +Z"},
        {{0, 90, 0}, {1, 0, 0}, "positive yaw turns towards +X"},
        {{30, 0, 0}, {0, -0.5f, 0.8660254f}, "positive X tilts forward down"},
        {{0, 0, 90}, {0, 0, 1}, "roll keeps forward"},
    };
    for (auto& c : cases) ExpectVec(math::Euler(c.euler) * math::Forward(), c.forward, c.what);
    ExpectVec(math::Euler(0, 0, 90) * math::Right(), {0, 1, 0}, "roll turns right into up");
    // Z, then X, then Y.
    Quat q = math::Euler(20, 30, 40);
    Quat manual = math::AngleAxis(30, {0, 1, 0}) * math::AngleAxis(20, {1, 0, 0}) * math::AngleAxis(40, {0, 0, 1});
    EXPECT_NEAR(math::Angle(q, manual), 0, 1e-3);
}

TEST(TransformTest, EulerRoundTripIsPositive) {
    for (Vec3 e : {Vec3(10, 20, 30), Vec3(350, 10, 5), Vec3(0, 270, 0), Vec3(45, 300, 200)}) {
        Vec3 back = math::ToEuler(math::Euler(e));
        EXPECT_NEAR(math::Angle(math::Euler(back), math::Euler(e)), 0, 1e-2);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
}

TEST(TransformTest, LookAtYawAndMoveTowards) {
    Engine e;
    GameObject* g = GameObject::Create("Fielder");
    g->transform().SetPosition({0, 0, 0});
    g->transform().LookAt({0, 10, 10});
    ExpectVec(g->transform().forward(), math::Normalized({0, 1, 1}), "look at");
    g->transform().FaceTowardsYaw({5, 10, 0});
    ExpectVec(g->transform().forward(), {1, 0, 0}, "yaw only");
    g->transform().MoveTowards({10, 0, 0}, 4);
    ExpectVec(g->transform().position(), {4, 0, 0}, "move by at most the step");
    g->transform().MoveTowards({10, 0, 0}, 100);
    ExpectVec(g->transform().position(), {10, 0, 0}, "arrive");
    g->transform().Translate({0, 0, 1});  // own frame: forward is +X
    ExpectVec(g->transform().position(), {11, 0, 0}, "translate in own frame");
}

TEST(TransformTest, ParentChainAndInversePoints) {
    Engine e;
    GameObject* body = GameObject::Create("Bowler");
    body->transform().SetPosition({2, 0, 0});
    body->transform().SetRotation(math::Euler(0, 90, 0));
    body->transform().SetLocalScale({-1, 1, 1});  // mirrored for a left-hander
    GameObject* hand = GameObject::Create("Hand", &body->transform());
    hand->transform().SetLocalPosition({0.5f, 1.5f, 0});
    Vec3 world = hand->transform().position();
    ExpectVec(world, {2, 1.5f, 0.5f}, "mirrored local offset");
    ExpectVec(body->transform().InverseTransformPoint(world), {0.5f, 1.5f, 0}, "inverse");
    hand->transform().SetPosition({0, 0, 0});
    ExpectVec(hand->transform().position(), {0, 0, 0}, "world write through a mirrored parent");
}

TEST(TransformTest, VersionMovesOnAnyChangeInTheChainIncludingReparenting) {
    Engine e;
    GameObject* a = GameObject::Create("HandA");
    GameObject* b = GameObject::Create("HandB");
    GameObject* ball = GameObject::Create("Ball", &a->transform());
    std::vector<uint64_t> seen{ball->transform().version()};
    auto step = [&](const char* what) {
        uint64_t v = ball->transform().version();
        for (uint64_t old : seen) EXPECT_NE(v, old) << what;
        seen.push_back(v);
    };
    a->transform().SetPosition({1, 0, 0});
    step("parent moved");
    b->transform().SetPosition({2, 0, 0});
    b->transform().SetPosition({3, 0, 0});
    ball->transform().SetParent(&b->transform(), false);
    step("re-parented under a busier parent");
    ball->transform().SetParent(&a->transform(), false);
    step("re-parented back");
    ball->transform().SetLocalPosition({0, 1, 0});
    step("own move");
}

// Parent and child turned about different axes (a bat in a turning hand, a camera on a rig): the
// child's world axes, its world matrix, its world position and a grandchild's all agree with the
// rotations composed by hand (parent first, then child, applied to the child's own frame).
TEST(TransformTest, ParentAndChildRotatedAboutDifferentAxes) {
    struct Case {
        const char* name;
        Vec3 parentEuler;
        float parentScale;
        Vec3 childEuler;
        Vec3 forward, up, right;  // the child's world axes, worked out by hand
    } cases[] = {
        {"hand yaws, bat pitches", {0, 90, 0}, 1, {90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {"rig rolls, camera yaws", {0, 0, 90}, 1, {0, 90, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, -1}},
        {"arm pitches, wrist rolls", {90, 0, 0}, 2, {0, 0, 90}, {0, -1, 0}, {-1, 0, 0}, {0, 0, 1}},
    };
    for (auto& c : cases) {
        Engine e;
        GameObject* parent = GameObject::Create("Hand");
        parent->transform().SetPosition({1, 2, 3});
        parent->transform().SetLocalEulerAngles(c.parentEuler);
        parent->transform().SetLocalScale(Vec3(c.parentScale));
        GameObject* child = GameObject::Create("Bat", &parent->transform());
        child->transform().SetLocalPosition({0, 0, 1});
        child->transform().SetLocalEulerAngles(c.childEuler);
        GameObject* tip = GameObject::Create("Tip", &child->transform());
        tip->transform().SetLocalPosition({0, 0, 1});
        const Transform& t = child->transform();
        const float s = c.parentScale;

        ExpectVec(t.forward(), c.forward, c.name);
        ExpectVec(t.up(), c.up, c.name);
        ExpectVec(t.right(), c.right, c.name);
        // The child sits one parent-unit along the parent's forward; the tip one child-unit along
        // the child's forward, in the parent's scale.
        Vec3 childPos = Vec3(1, 2, 3) + parent->transform().forward() * s;
        ExpectVec(t.position(), childPos, c.name);
        ExpectVec(tip->transform().position(), childPos + c.forward * s, c.name);
        // The world matrix says the same: columns are the scaled axes, the last the position.
        Mat4 m = t.localToWorldMatrix();
        ExpectVec(Vec3(m[0]), c.right * s, c.name);
        ExpectVec(Vec3(m[1]), c.up * s, c.name);
        ExpectVec(Vec3(m[2]), c.forward * s, c.name);
        ExpectVec(Vec3(m[3]), childPos, c.name);
        ExpectVec(Vec3(m * Vec4(0, 0, 1, 1)), tip->transform().position(), c.name);
        ExpectVec(t.TransformPoint({1, 1, 1}), Vec3(m * Vec4(1, 1, 1, 1)), c.name);
        ExpectVec(t.InverseTransformPoint(tip->transform().position()), {0, 0, 1}, c.name);
        // Euler angles read back describe the same world rotation.
        EXPECT_NEAR(math::Angle(math::Euler(t.eulerAngles()), t.rotation()), 0, 1e-2) << c.name;
        // Writing the world rotation back through the turned parent is a no-op.
        Quat world = t.rotation();
        child->transform().SetRotation(world);
        EXPECT_NEAR(math::Angle(child->transform().localRotation(), math::Euler(c.childEuler)), 0, 1e-2) << c.name;
    }
}
