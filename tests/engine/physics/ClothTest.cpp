// The practice net: a soft patch pinned at its edges, pushed only by the capsules assigned to it.
#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "engine/physics/Cloth.h"

using namespace phystest;

namespace {

struct NetCase {
    const char* name;
    bool assigned;     // the capsule is in the cloth's list
    float speed;       // m/s of the capsule towards the net (+Z)
    float minPush;     // how far the centre node must be carried (m), 0 = must stay put
};

class Net : public ::testing::TestWithParam<NetCase> {};

TEST_P(Net, AssignedCapsulesPushItAndPinnedEdgesHold) {
    const NetCase& c = GetParam();
    World w;
    GameObject* netObject = GameObject::Create("Net");
    netObject->transform().SetPosition({0, 1.5f, 0});
    auto* net = netObject->AddComponent<Cloth>();
    net->size = {3, 2};
    net->resolutionX = 13;
    net->resolutionY = 9;
    net->useGravity = false;  // a flat sheet: every displacement comes from the capsule

    GameObject* ball = GameObject::Create("BallCapsule");
    auto* capsule = ball->AddComponent<CapsuleCollider>();
    capsule->radius = 0.05f;
    capsule->height = 0.2f;
    capsule->direction = 2;
    ball->transform().SetPosition({0, 1.5f, -1});
    if (c.assigned) net->SetCapsuleColliders({capsule});
    w.Step();

    const Vec3 corner = net->Vertex(0, 0);
    const Vec3 edge = net->Vertex(6, 8);
    const float dz = c.speed * Time::fixedDeltaTime;
    float travelled = 0;
    while (travelled < 1.3f) {  // ends 0.3 m past the sheet's plane
        ball->transform().SetPosition(ball->transform().position() + Vec3(0, 0, dz));
        travelled += dz;
        w.Step();
    }
    Vec3 centre = net->Vertex(6, 4);
    if (c.minPush > 0) {
        EXPECT_GT(centre.z, c.minPush) << "carried along by the capsule";
        float front = ball->transform().position().z + 0.5f * capsule->height + net->thickness;
        EXPECT_LT(centre.z, front + 0.01f) << "not thrown ahead of it";
    } else {
        EXPECT_NEAR(centre.z, 0, 1e-4f) << "other colliders pass through";
    }
    EXPECT_NEAR(glm::length(net->Vertex(0, 0) - corner), 0, 1e-6f);
    EXPECT_NEAR(glm::length(net->Vertex(6, 8) - edge), 0, 1e-6f);
    EXPECT_TRUE(net->IsPinned(0, 4));
    EXPECT_FALSE(net->IsPinned(6, 4));
}

INSTANTIATE_TEST_SUITE_P(Nets, Net,
                         ::testing::Values(NetCase{"slow_push", true, 2.0f, 0.25f},
                                           NetCase{"fast_ball_is_swept", true, 40.0f, 0.2f},
                                           NetCase{"not_assigned", false, 2.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Cloth, SagsUnderGravityAndSwingsBackWhenReleased) {
    World w;
    GameObject* netObject = GameObject::Create("Net");
    auto* net = netObject->AddComponent<Cloth>();
    net->size = {2, 2};
    net->pinnedEdges = kClothEdgeTop;
    w.Step(480);
    EXPECT_LT(net->Vertex(8, 0).y, -0.9f) << "hangs from its top edge";
    EXPECT_NEAR(net->Vertex(8, 12).y, 1.0f, 1e-5f);
    net->ResetCloth();
    EXPECT_NEAR(net->Vertex(8, 0).y, -1.0f, 1e-5f);
}

} // namespace
