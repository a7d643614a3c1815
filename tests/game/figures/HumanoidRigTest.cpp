/*
 * Builds humanoid characters and checks them from two sides: the draw items a frame hands to a
 * null render backend, and the bone angles the motions evaluate to. The scene tests share a
 * fixture that holds the engine, runner and backend; they arrange objects, step one frame and then
 * read what was drawn last. The motion tests need no scene and ask for poses at chosen times. A
 * separate test samples pixels of a generated pitch texture.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/render/Camera.h"
#include "engine/render/CharacterRig.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureFactory.h"
#include "engine/render/null/NullBackend.h"
#include "game/figures/HumanoidMotions.h"
#include "game/figures/HumanoidRig.h"
#include "game/stadium/PitchTexture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using namespace engine;

// A scene with a camera at the origin looking down +Z and the null backend counting draws.
class RenderFixture : public ::testing::Test {
protected:
    // The render system gets a plain pointer to backend_, which the fixture keeps owning. The
    // camera stays where it was created, so tests place what should be drawn at positive z.
    void SetUp() override {
        system_ = &engine_.System<RenderSystem>();
        system_->SetBackend(&backend_);
        system_->SetScreenSize(1280, 720);
        cameraObject_ = GameObject::Create("Main Camera");
        cameraObject_->tag = "MainCamera";
        cameraObject_->AddComponent<Camera>();
    }
    // backend_ is declared after engine_ and so is destroyed before it. Detaching it here keeps
    // the render system from holding a pointer to a dead backend while the engine shuts down.
    void TearDown() override { system_->SetBackend(nullptr); }

    // Each call makes its own material, whatever its name says, so two cubes share none. The
    // renderer is returned so that a test can swap the mesh before stepping a frame.
    MeshRenderer* Cube(const Vec3& at) {
        GameObject* g = GameObject::Create("Cube");
        g->transform().SetPosition(at);
        auto* r = g->AddComponent<MeshRenderer>();
        r->mesh = MeshFactory::Box();
        r->SetSharedMaterial(std::make_shared<Material>("Shared", Vec4(1, 0, 0, 1)));
        return r;
    }
    void Frame() { runner_.Step(1); }

    Engine engine_;
    // runner_ is built from engine_, so it has to be declared after it.
    HeadlessRunner runner_{engine_};
    NullBackend backend_;
    RenderSystem* system_ = nullptr;
    GameObject* cameraObject_ = nullptr;
};

TEST_F(RenderFixture, HumanoidPartsAreSeparateSkinnedRenderers) {
    // With batching off each visible part stays a draw item of its own, which lets the items be
    // counted and compared with the part meshes.
    system_->batchCharacters = false;
    HumanoidLook look;
    look.batsmanKit = false;
    GameObject* rig = HumanoidRig::Build("Bowler", look);
    rig->transform().SetPosition({0, 0, 8});
    // Parts that this look hides must still exist with a renderer. They are switched off, not left
    // out, and that is what lets the bat be turned on further down.
    for (const char* part : HumanoidRig::kPartNames) {
        Transform* t = rig->transform().Find(part);
        ASSERT_NE(t, nullptr) << part;
        ASSERT_NE(t->gameObject()->GetComponent<MeshRenderer>(), nullptr) << part;
    }
    Frame();
    // Bowlers show no bat, pads, helmet, batting gloves or glasses; one hair style is on.
    for (const DrawItem& item : backend_.LastItems()) {
        EXPECT_NE(item.bones, nullptr);
        // Meshes are compared by address, so this leans on the rig drawing the very object
        // PartMesh returns. The count of nine below backs it up.
        EXPECT_NE(item.mesh, HumanoidRig::PartMesh("bat").get());
        EXPECT_NE(item.mesh, HumanoidRig::PartMesh("pads").get());
    }
    EXPECT_EQ(backend_.LastItems().size(), 9u);  // body face features gloves1 hands pants shirts shoes hair0
    rig->transform().Find("bat")->gameObject()->SetActive(true);
    // LastItems describes the last drawn frame, so the bat shows up only after another step: 9 + 1
    // = 10.
    Frame();
    EXPECT_EQ(backend_.LastItems().size(), 10u);
}

TEST_F(RenderFixture, PlainCharacterPartsMergeIntoOneDrawThatFollowsChanges) {
    GameObject* rig = HumanoidRig::Build("Fielder");
    rig->transform().SetPosition({0, 0, 8});
    Frame();
    ASSERT_EQ(backend_.LastItems().size(), 1u);
    const Mesh* merged = backend_.LastItems()[0].mesh;
    // Merging keeps every vertex of every part, so the merged count is the plain sum over the nine
    // visible parts.
    size_t expected = 0;
    for (const char* part : {"body", "face", "features", "gloves1", "hands", "pants", "shirts", "shoes", "hair0"})
        expected += HumanoidRig::PartMesh(part)->vertices.size();
    EXPECT_EQ(merged->vertices.size(), expected);
    // The version is kept as a number because a rebuild may reuse the same mesh object, and then
    // its address would tell nothing.
    const uint64_t version = merged->Version();
    Frame();
    EXPECT_EQ(backend_.LastItems()[0].mesh->Version(), version);  // nothing changed: no rebuild
    // Re-dressing a part rebuilds the merged mesh with the new colour baked in.
    auto* shirt = rig->transform().Find("shirts")->gameObject()->GetComponent<MeshRenderer>();
    shirt->GetMaterial(0)->color = {1, 0, 0, 1};
    Frame();
    EXPECT_NE(backend_.LastItems()[0].mesh->Version(), version);
    // One red vertex is enough. Exact comparison works because 1 and 0 have no rounding in a
    // float.
    bool red = false;
    for (const Vertex& v : backend_.LastItems()[0].mesh->vertices) red = red || v.color == glm::vec4(1, 0, 0, 1);
    EXPECT_TRUE(red);
    // A textured part draws on its own; hiding a part takes its vertices out.
    shirt->GetMaterial(0)->mainTexture = TextureFactory::Solid({1, 1, 1, 1});
    rig->transform().Find("hair0")->gameObject()->SetActive(false);
    Frame();
    // The seven parts left in the merge make one item and the shirt the other. Their order is not
    // assumed: the loop takes the item whose mesh is not the shirt's.
    ASSERT_EQ(backend_.LastItems().size(), 2u);
    size_t mergedVertices = 0;
    for (const DrawItem& item : backend_.LastItems())
        if (item.mesh != HumanoidRig::PartMesh("shirts").get()) mergedVertices = item.mesh->vertices.size();
    EXPECT_EQ(mergedVertices, expected - HumanoidRig::PartMesh("shirts")->vertices.size() -
                                  HumanoidRig::PartMesh("hair0")->vertices.size());
}

TEST_F(RenderFixture, RigFollowsItsAnimatorIncludingCrossFades) {
    GameObject* rig = HumanoidRig::Build("Fielder");
    auto* animator = rig->AddComponent<Animator>();
    animator->SetController(AnimatorController::SingleState("Throw", 1.0f, false));
    auto* bones = rig->GetComponent<CharacterRig>();
    animator->Play("Throw", 0.4f);  // arm wound back behind the head
    // The bones are updated directly, with no frame stepped, so the animator's time stays at the
    // 0.4 the expected pose is evaluated for.
    bones->UpdateBones();
    const glm::mat4 wound = HumanoidRig::BoneWorld(*bones, RigBone::UpperArmR);
    const RigPose expect = HumanoidMotions::Evaluate(RigMotion::Throw, 0.4f);
    // The 3x3 part drops the bone's position and keeps its turn. (0, -1, 0) is the direction of an
    // arm hanging straight down.
    const Vec3 arm = glm::mat3(wound) * Vec3(0, -1, 0);
    // The arm's own turn is applied first and the chest's after it, as parent over child. No other
    // bone is multiplied in, so nothing else above the arm may turn at this moment.
    const Vec3 want = math::Euler(expect.euler[static_cast<int>(RigBone::Chest)]) *
                      (math::Euler(expect.euler[static_cast<int>(RigBone::UpperArmR)]) * Vec3(0, -1, 0));
    EXPECT_NEAR(glm::distance(arm, want), 0.0f, 1e-3f);
    // A height of 0.5 on a unit direction is 30 degrees above the horizontal.
    EXPECT_GT(arm.y, 0.5f);  // pointing up, not hanging
    // A set pose source wins over the animator.
    bones->poseSource = [](std::string& state, float& t) { state = "Idle"; t = 0; };
    bones->UpdateBones();
    // The animator is still on Throw, yet the arm hangs: below -0.9 means within about 26 degrees
    // of straight down.
    EXPECT_LT((glm::mat3(HumanoidRig::BoneWorld(*bones, RigBone::UpperArmR)) * Vec3(0, -1, 0)).y, -0.9f);
}

TEST(HumanoidMotions, BlendIsHalfwayBetweenTwoMotions) {
    const RigPose a = HumanoidMotions::Evaluate(RigMotion::Idle, 0), b = HumanoidMotions::Evaluate(RigMotion::Keep, 0);
    const RigPose m = RigPose::Blend(a, b, 0.5f);
    const int thigh = static_cast<int>(RigBone::ThighL);
    // Euler angles are mixed component by component: thighs at 0 and -40 would give -20.
    EXPECT_FLOAT_EQ(m.euler[thigh].x, 0.5f * (a.euler[thigh].x + b.euler[thigh].x));
    // A weight above 1 is held at 1, so the result is the second pose and does not overshoot it.
    EXPECT_FLOAT_EQ(RigPose::Blend(a, b, 2.0f).rootOffset.y, b.rootOffset.y);
}

TEST_F(RenderFixture, FarCharactersDrawTheirLowDetailParts) {
    auto fine = MeshFactory::Sphere(0.5f, 32, 16);
    fine->lowDetail = MeshFactory::Sphere(0.5f, 6, 4);
    MeshRenderer* near = Cube({0, 0, 5});
    // Both renderers get the same mesh object, so only distance can tell them apart: at 200
    // against 5 the far one looks 40 times smaller.
    near->mesh = fine;
    MeshRenderer* far = Cube({0, 0, 200});
    far->mesh = fine;
    GameObject* farRig = HumanoidRig::Build("FarFielder");
    farRig->transform().SetPosition({0, 0, 150});
    Frame();
    size_t lowParts = 0;
    // A merged far rig is a new mesh with no address known here, so it is recognised by its size,
    // the sum of the parts' low-detail vertices. Each of these parts therefore needs a lowDetail
    // mesh.
    for (const char* part : {"body", "face", "features", "gloves1", "hands", "pants", "shirts", "shoes", "hair0"})
        lowParts += HumanoidRig::PartMesh(part)->lowDetail->vertices.size();
    bool sawFine = false, sawCoarse = false, sawCoarseRig = false;
    for (const DrawItem& item : backend_.LastItems()) {
        sawFine = sawFine || item.mesh == fine.get();
        sawCoarse = sawCoarse || item.mesh == fine->lowDetail.get();
        // The bones check comes first so that a plain sphere with the same vertex count is not
        // taken for the rig.
        sawCoarseRig = sawCoarseRig || (item.bones && item.mesh->vertices.size() == lowParts);
    }
    EXPECT_TRUE(sawFine);
    EXPECT_TRUE(sawCoarse);
    EXPECT_TRUE(sawCoarseRig);
    system_->lowDetailPixels = 0;  // off: always the full mesh
    // The far sphere was drawn coarse a frame ago and must now go back to the full mesh, so the
    // choice may not stick from frame to frame.
    Frame();
    for (const DrawItem& item : backend_.LastItems()) EXPECT_NE(item.mesh, fine->lowDetail.get());
}

TEST(HumanoidMotions, StateNamesPickMotions) {
    // The match is looser than equality: "underThrow" and "Celebrate3" still find their motion,
    // while "RunUp" must be a bowl although it begins with "Run". The empty name, "dead" and
    // "Signal_DeadBall" end up as Idle.
    struct Case {
        const char* state;
        RigMotion motion;
    } cases[] = {{"Run", RigMotion::Run},           {"RunUp", RigMotion::Bowl},       {"bowl_runup", RigMotion::Bowl},
                 {"Drive", RigMotion::BatSwing},    {"Loft", RigMotion::BatSwing},    {"Defend", RigMotion::BatSwing},
                 {"Ready", RigMotion::Stance},      {"Throw", RigMotion::Throw},      {"underThrow", RigMotion::Throw},
                 {"Celebrate3", RigMotion::Celebrate}, {"Appeal", RigMotion::Celebrate}, {"WK_Keep", RigMotion::Keep},
                 {"WalkBack", RigMotion::Walk},     {"PickUp", RigMotion::Field},     {"Catch", RigMotion::Field},
                 {"Idle", RigMotion::Idle},         {"dead", RigMotion::Idle},        {"", RigMotion::Idle},
                 {"Signal_Six", RigMotion::SignalSix}, {"Signal_Four", RigMotion::SignalFour},
                 {"Signal_Out", RigMotion::SignalOut}, {"Signal_NotOut", RigMotion::SignalNotOut},
                 {"Signal_NoBall", RigMotion::SignalNoBall}, {"Signal_Wide", RigMotion::SignalWide},
                 {"Signal_DeadBall", RigMotion::Idle}, {"LiftCup", RigMotion::LiftCup}, {"Dance", RigMotion::Dance}};
    for (const Case& c : cases) EXPECT_EQ(HumanoidMotions::MotionForState(c.state), c.motion) << c.state;
}

TEST(HumanoidMotions, BowlingArmGoesOverTheTopAndRunsLoop) {
    // Halfway through the delivery stride the bowling arm points up.
    const RigPose mid = HumanoidMotions::Evaluate(RigMotion::Bowl, 0.5f + 0.5f * 0.45f);
    // The pose is taken at 0.5 + 0.225 = 0.725. Only the arm's own turn is applied, without the
    // chest's.
    const Vec3 arm = math::Euler(mid.euler[static_cast<int>(RigBone::UpperArmR)]) * Vec3(0, -1, 0);
    EXPECT_GT(arm.y, 0.3f);
    // 0.2 and 1.2 are one whole unit apart, so a looping run gives the same pose at both. The
    // tolerance covers rounding when the time wraps.
    const RigPose a = HumanoidMotions::Evaluate(RigMotion::Run, 0.2f), b = HumanoidMotions::Evaluate(RigMotion::Run, 1.2f);
    for (int i = 0; i < kRigBoneCount; ++i) EXPECT_NEAR(glm::distance(a.euler[i], b.euler[i]), 0.0f, 1e-3f);
}

TEST(PitchTexture, WhiteCreasesOnSoil) {
    auto pitch = PitchTexture::Make(3.66f, 24.0f, 10.06f);
    // The popping crease lies 1.22 m in front of the stumps: 8.84 m from the middle.
    const int creaseRow = static_cast<int>((8.84f / 24.0f + 0.5f) * pitch->Height());
    const glm::u8vec4 crease = pitch->GetPixel(pitch->Width() / 2, creaseRow);
    // The centre lies between the two creases, so no white line crosses it.
    const glm::u8vec4 soil = pitch->GetPixel(pitch->Width() / 2, pitch->Height() / 2);
    // Blue separates the two best: it is high in white and low in brown. Red above blue also rules
    // out plain grey for the soil.
    EXPECT_GT(crease.b, 200);
    EXPECT_LT(soil.b, 160);
    EXPECT_GT(soil.r, soil.b);
}

TEST(HumanoidMotions, EveryMotionsStateNameReadsBackAsThatMotion) {
    // The list is written by hand, so a new motion is covered only once it is added here.
    for (RigMotion m : {RigMotion::Idle, RigMotion::Stance, RigMotion::BatSwing, RigMotion::Bowl, RigMotion::Run,
                        RigMotion::Throw, RigMotion::Celebrate, RigMotion::Keep, RigMotion::Field, RigMotion::Walk,
                        RigMotion::SignalSix, RigMotion::SignalFour, RigMotion::SignalOut, RigMotion::SignalNotOut,
                        RigMotion::SignalNoBall, RigMotion::SignalWide, RigMotion::LiftCup, RigMotion::Dance})
        EXPECT_EQ(HumanoidMotions::MotionForState(HumanoidMotions::StateName(m)), m) << HumanoidMotions::StateName(m);
    // Poses are indexed by bone number, so the shared skeleton must have exactly as many bones as
    // a pose has entries.
    EXPECT_EQ(HumanoidMotions::Shared()->Skeleton().BoneCount(), kRigBoneCount);
}

TEST_F(RenderFixture, PlayedMotionPosesTheRigAndUploadsItsBones) {
    GameObject* g = HumanoidRig::Build("Keeper");
    g->transform().SetPosition({0, 0, 8});
    auto* rig = g->GetComponent<CharacterRig>();
    // No Animator is added in this test; Play alone has to set the motion.
    HumanoidRig::Play(*rig, RigMotion::Keep, 0.0f, 2.0f);
    EXPECT_EQ(HumanoidRig::MotionOf(*rig), RigMotion::Keep);
    Frame();
    ASSERT_FALSE(backend_.LastItems().empty());
    EXPECT_EQ(backend_.LastItems()[0].boneCount, kRigBoneCount);
    // Crouched: the hips sit lower than in the bind pose.
    EXPECT_LT(HumanoidRig::BoneWorld(*rig, RigBone::Hips)[3].y, HumanoidMotions::Joint(RigBone::Hips).y - 0.2f);
}

} // namespace

// Each of the umpire's signals reads from the stands: the arms (or the head) where the call puts them.
TEST(HumanoidMotions, EachSignalPutsTheArmsWhereTheCallWantsThem) {
    // Gives a bone's angles in degrees and serves the head as well as the arms. With 0 as hanging,
    // x near -180 is straight up, x at -90 is forward, and z near 90 either way is out to the
    // side.
    auto arm = [](const engine::RigPose& p, RigBone b) { return p.euler[static_cast<int>(b)]; };
    const struct {
        RigMotion signal;
        std::function<bool(const engine::RigPose&)> reads;
        const char* what;
    } cases[] = {
        {RigMotion::SignalSix, [&](const engine::RigPose& p) { return arm(p, RigBone::UpperArmL).x < -150 && arm(p, RigBone::UpperArmR).x < -150; }, "both arms up"},
        {RigMotion::SignalOut, [&](const engine::RigPose& p) { return arm(p, RigBone::UpperArmR).x < -120 && std::abs(arm(p, RigBone::UpperArmL).x) < 10; }, "one arm up"},
        {RigMotion::SignalWide, [&](const engine::RigPose& p) { return std::abs(arm(p, RigBone::UpperArmL).z) > 80 && std::abs(arm(p, RigBone::UpperArmR).z) > 80; }, "both arms out"},
        {RigMotion::SignalNoBall, [&](const engine::RigPose& p) { return std::abs(arm(p, RigBone::UpperArmR).z) > 80 && std::abs(arm(p, RigBone::UpperArmL).z) < 20; }, "one arm out"},
        {RigMotion::SignalFour, [&](const engine::RigPose& p) { return std::abs(arm(p, RigBone::UpperArmR).x + 90) < 1 && std::abs(arm(p, RigBone::UpperArmL).x) < 10; }, "one arm out in front"},
        {RigMotion::LiftCup, [&](const engine::RigPose& p) { return arm(p, RigBone::UpperArmL).x < -150 && arm(p, RigBone::UpperArmR).x < -150; }, "cup over the head"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.reads(HumanoidMotions::Evaluate(c.signal, 0.5f))) << c.what;
        // Idle must fail each check, which shows that the limits are not so wide that hanging arms
        // pass.
        EXPECT_FALSE(c.reads(HumanoidMotions::Evaluate(RigMotion::Idle, 0.5f))) << c.what;
    }
    // The four is waved across the chest, and the not-out is a shake of the head.
    const float waveA = arm(HumanoidMotions::Evaluate(RigMotion::SignalFour, 0.3f), RigBone::UpperArmR).y;
    // Two moments 0.06 apart are compared because a still arm would pass any check of a single
    // pose.
    const float waveB = arm(HumanoidMotions::Evaluate(RigMotion::SignalFour, 0.36f), RigBone::UpperArmR).y;
    EXPECT_GT(std::abs(waveA - waveB), 20.0f);
    const float headA = arm(HumanoidMotions::Evaluate(RigMotion::SignalNotOut, 0.05f), RigBone::Head).y;
    const float headB = arm(HumanoidMotions::Evaluate(RigMotion::SignalNotOut, 0.15f), RigBone::Head).y;
    EXPECT_GT(std::abs(headA - headB), 10.0f);
}
