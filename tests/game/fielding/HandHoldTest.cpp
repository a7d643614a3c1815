#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Transform.h"
#include "engine/render/CharacterRig.h"
#include "game/fielding/HandHold.h"
#include "game/figures/HumanoidMotions.h"
#include "game/figures/HumanoidRig.h"

using namespace engine;

namespace {

struct HandHoldTest : ::testing::Test {
    Engine engine;
    HeadlessRunner runner{engine};
    GameObject* figure = nullptr;
    CharacterRig* rig = nullptr;
    void SetUp() override {
        figure = HumanoidRig::Build("Fielder");
        figure->transform().SetPosition({5, 0, 20});
        figure->transform().SetEulerAngles({0, 90, 0});
        rig = figure->GetComponentInChildren<CharacterRig>();
        ASSERT_NE(rig, nullptr);
    }
    Transform* Point(HandHold::Hands hands) {
        GameObject* p = GameObject::Create("Hold", &figure->transform());
        p->transform().SetLocalPosition({0.3f, 1.25f, 0.25f});  // a fixed spot beside the body
        HandHold::Attach(&p->transform(), hands);
        return &p->transform();
    }
    Vec3 Elbow(RigBone b) const { return Vec3(rig->BoneWorld(static_cast<int>(b))[3]); }
};

// The hold sits at the end of the forearm in every pose, moving with the arm, not at its spot.
TEST_F(HandHoldTest, TheHoldFollowsTheAnimatedHandsThroughThePoses) {
    Transform* right = Point(HandHold::Hands::Right);
    Transform* both = Point(HandHold::Hands::Both);
    const Vec3 spot = right->position();
    struct Case {
        RigMotion motion;
        float phase;
    } cases[] = {{RigMotion::Idle, 0}, {RigMotion::Throw, 0.3f}, {RigMotion::Throw, 0.6f}, {RigMotion::Keep, 0.5f},
                 {RigMotion::Field, 0.5f}};
    std::vector<Vec3> rights;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.motion) * 100 + int(c.phase * 10));
        HumanoidRig::Play(*rig, c.motion, c.phase, 0.0f);
        runner.Step(3);
        const Vec3 r = right->position();
        rights.push_back(r);
        EXPECT_NEAR(glm::distance(r, Elbow(RigBone::ForeArmR)), 0.28f, 0.01f);
        EXPECT_GT(glm::distance(r, spot), 0.05f);
        const Vec3 l = both->position() * 2.0f - r;  // the left hand the midpoint implies
        EXPECT_NEAR(glm::distance(l, Elbow(RigBone::ForeArmL)), 0.28f, 0.01f);
    }
    // Standing, the right hand hangs at his right side at hip height (he faces +X here).
    EXPECT_NEAR(rights[0].y, 0.86f, 0.08f);
    EXPECT_LT(rights[0].z, 20.0f);
    // The throw moves the hand: the hold goes with it.
    EXPECT_GT(glm::distance(rights[1], rights[0]), 0.2f);
}

// Without a rig (figures left out) the point stays where it was put.
TEST(HandHoldWithoutRig, ThePointKeepsItsPlace) {
    Engine engine;
    HeadlessRunner runner{engine};
    GameObject* body = GameObject::Create("NoModel");
    GameObject* p = GameObject::Create("Hold", &body->transform());
    p->transform().SetLocalPosition({0.3f, 1.25f, 0.25f});
    HandHold::Attach(&p->transform(), HandHold::Hands::Both);
    runner.Step(3);
    EXPECT_NEAR(glm::distance(p->transform().position(), Vec3(0.3f, 1.25f, 0.25f)), 0.0f, 1e-5f);
    EXPECT_EQ(HandHold::Attach(nullptr, HandHold::Hands::Right), nullptr);
}

}  // namespace
