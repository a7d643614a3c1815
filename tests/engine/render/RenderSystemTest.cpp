/*
 * Steps a headless engine a frame at a time and checks what the render system handed to a null
 * backend, which records views, draw items, canvas draws and counters instead of drawing. Most
 * cases follow one path: build game objects, run Frame, then read the backend's record of that
 * frame. Others question a component directly, such as the camera's projection, the trail's points
 * or the rig's bone matrices. The fixture shares one box mesh and one opaque material among its
 * cubes, so a test that needs a different look passes its own material or swaps the mesh
 * afterwards. ArmMotions is a tiny motion set with known angles, so bone matrices can be worked
 * out by hand.
 */
#include "engine/anim/Animator.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasTexture.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "engine/render/CharacterRig.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureFactory.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/null/NullBackend.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A scene with a camera at the origin looking down +Z and the null backend counting draws.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        system_ = &engine_.System<RenderSystem>();
        system_->SetBackend(&backend_);
        system_->SetScreenSize(1280, 720);
        cameraObject_ = GameObject::Create("Main Camera");
        cameraObject_->tag = "MainCamera";
        camera_ = cameraObject_->AddComponent<Camera>();
    }
    // The backend is declared after the engine and so is destroyed before it. Detaching it here
    // means the render system holds no pointer to a dead backend while the engine shuts down.
    void TearDown() override { system_->SetBackend(nullptr); }

    // Without a material the cube uses the fixture's shared one, so a change to that asset shows
    // on every such cube. The mesh is shared in the same way.
    MeshRenderer* Cube(const Vec3& at, std::shared_ptr<Material> m = nullptr) {
        GameObject* g = GameObject::Create("Cube");
        g->transform().SetPosition(at);
        auto* r = g->AddComponent<MeshRenderer>();
        r->mesh = cube_;
        r->SetSharedMaterial(m ? m : shared_);
        return r;
    }
    // One step is one whole engine frame; the backend's stats and lists are read after it and
    // describe that frame.
    void Frame() { runner_.Step(1); }

    // Declaration order matters: the runner is built from a reference to the engine, so the engine
    // has to come first.
    Engine engine_;
    HeadlessRunner runner_{engine_};
    NullBackend backend_;
    RenderSystem* system_ = nullptr;
    GameObject* cameraObject_ = nullptr;
    Camera* camera_ = nullptr;
    std::shared_ptr<Mesh> cube_ = MeshFactory::Box();
    std::shared_ptr<Material> shared_ = std::make_shared<Material>("Shared", Vec4(1, 0, 0, 1));
};

TEST_F(RenderFixture, DrawsWhatTheCameraSeesAndCullsTheRest) {
    Cube({0, 0, 10});
    Cube({3, 0, 20});
    Cube({0, 0, -10});    // behind the camera
    Cube({500, 0, 10});   // far outside the field of view
    Cube({0, 0, 2000});   // beyond the far plane
    Frame();
    EXPECT_EQ(backend_.Stats().meshDraws, 2u);
    // A box has 12 triangles, so the two visible cubes give 24. The sky raises the draw call count
    // but neither the mesh draws nor the triangles.
    EXPECT_EQ(backend_.Stats().triangles, 24u);
    EXPECT_EQ(backend_.Stats().drawCalls, 3u);  // plus the sky
}

// Headless nothing is drawn, so the items are only worked out when asked for; they are the same
// as the backend would have been given.
TEST_F(RenderFixture, WithoutABackendTheItemsAreTheOnesTheBackendWouldGet) {
    Cube({0, 0, 10});
    Cube({3, 0, 20});
    Cube({0, 0, -10});  // behind the camera
    Frame();
    const size_t drawn = backend_.LastItems().size();
    ASSERT_EQ(drawn, 2u);
    EXPECT_EQ(system_->LastItems().size(), drawn);
    // From here on the backend records nothing, so the counts below can only come from the render
    // system's own list.
    system_->SetBackend(nullptr);
    // This cube is in view at 12 units ahead, so the next frame should hold the two earlier ones
    // plus this one, three in all.
    MeshRenderer* late = Cube({0, 1, 12});
    Frame();
    EXPECT_EQ(system_->LastItems().size(), drawn + 1) << "collected for the frame that went by";
    late->gameObject()->SetActive(false);
    // The two front cubes are still active and enabled; the list has to be empty purely because no
    // camera is left to see them.
    camera_->SetEnabled(false);
    Frame();
    EXPECT_TRUE(system_->LastItems().empty());
    camera_->SetEnabled(true);
    Frame();
    // Back to two and not three, since the late cube's object is still inactive.
    EXPECT_EQ(system_->LastItems().size(), drawn);
}

TEST_F(RenderFixture, HiddenObjectsDisabledRenderersAndDisabledCamerasDrawNothing) {
    MeshRenderer* a = Cube({0, 0, 10});
    MeshRenderer* b = Cube({1, 0, 10});
    a->gameObject()->SetActive(false);
    // Two different switches are tried at once: the whole object for one cube, just the component
    // for the other. Turning the first back on must bring back exactly one draw.
    b->SetEnabled(false);
    Frame();
    EXPECT_EQ(backend_.Stats().meshDraws, 0u);
    a->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(backend_.Stats().meshDraws, 1u);
    camera_->SetEnabled(false);
    Frame();
    // A disabled camera gives no view at all, which is stronger than a view that happens to
    // contain nothing.
    EXPECT_EQ(backend_.Stats().views, 0u);
    EXPECT_EQ(backend_.Stats().meshDraws, 0u);
}

TEST_F(RenderFixture, DestroyedRenderersLeaveTheDrawList) {
    MeshRenderer* a = Cube({0, 0, 10});
    Frame();
    EXPECT_EQ(system_->RendererCount(), 1u);
    Destroy(a->gameObject());
    // The count is read only after another frame, so the check does not depend on whether
    // destruction takes effect at once or at the end of a frame.
    Frame();
    EXPECT_EQ(system_->RendererCount(), 0u);
    EXPECT_EQ(backend_.Stats().meshDraws, 0u);
}

TEST_F(RenderFixture, GetMaterialCopiesOnFirstWriteSoOtherRenderersKeepTheAsset) {
    MeshRenderer* a = Cube({0, 0, 10});
    MeshRenderer* b = Cube({1, 0, 10});
    // Asking for the material through GetMaterial gives this renderer its own copy and puts it in
    // the slot, so the green goes to the copy. GetSharedMaterial returns what is in the slot
    // without copying, which is why the checks below use it.
    a->GetMaterial(0)->color = {0, 1, 0, 1};
    EXPECT_EQ(b->GetSharedMaterial(0), shared_);
    EXPECT_EQ(shared_->color, Vec4(1, 0, 0, 1));
    EXPECT_NE(a->GetSharedMaterial(0), shared_);
    EXPECT_EQ(a->GetMaterial(0), a->GetMaterial(0));  // one copy, reused
    // Editing the shared asset reaches every renderer still using it.
    shared_->mainTextureOffset = {0.25f, 0};
    EXPECT_EQ(b->GetSharedMaterial(0)->mainTextureOffset.x, 0.25f);
    // The copy was taken before the offset changed and is no longer tied to the asset, so it keeps
    // 0 while the other renderer sees 0.25.
    EXPECT_EQ(a->GetMaterial(0)->mainTextureOffset.x, 0.0f);
}

TEST_F(RenderFixture, SecondMaterialSlotOverlaysTheMeshAndCanBeRemoved) {
    MeshRenderer* r = Cube({0, 0, 10});
    auto overlay = std::make_shared<Material>("Mask");
    overlay->blend = BlendMode::Transparent;
    // Slot 1 produces a second draw item for the same renderer, and its index appears as the
    // item's subMesh. Being transparent, it sorts behind the opaque base and so is laid over it.
    r->SetSharedMaterial(overlay, 1);
    Frame();
    ASSERT_EQ(backend_.LastItems().size(), 2u);
    EXPECT_EQ(backend_.LastItems()[0].material, shared_.get());  // opaque first
    EXPECT_EQ(backend_.LastItems()[1].material, overlay.get());
    EXPECT_EQ(backend_.LastItems()[1].subMesh, 1u);
    r->KeepMaterials(1);
    EXPECT_EQ(r->MaterialCount(), 1u);
    // Asking for a slot past the end gives null; it neither fails nor creates a material.
    EXPECT_EQ(r->GetMaterial(1), nullptr);
    Frame();
    EXPECT_EQ(backend_.LastItems().size(), 1u);
}

TEST_F(RenderFixture, TransparentItemsDrawAfterOpaqueFromFarToNear) {
    // No blend mode is set here; the alpha of 0.5 alone is enough for the material to be sorted as
    // transparent.
    auto glass = std::make_shared<Material>("Glass", Vec4(1, 1, 1, 0.5f));
    Cube({0, 0, 10}, glass);
    Cube({0, 0, 30}, glass);
    // The opaque cube is made last, so creation order would put glass first. The expected order by
    // depth is 20 (opaque), then 30, then 10.
    Cube({0, 0, 20});
    Frame();
    const auto& items = backend_.LastItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FALSE(items[0].material->IsTransparent());
    EXPECT_GT(items[1].viewDepth, items[2].viewDepth);
}

TEST_F(RenderFixture, CameraMapsEngineAxesOntoTheScreen) {
    // +X is right, +Y is up, +Z is into the screen (left-handed engine space).
    const Vec2 screen(1280, 720);
    const Vec3 centre = camera_->WorldToScreenPoint({0, 0, 10}, screen);
    EXPECT_NEAR(centre.x, 640, 1e-3);
    EXPECT_NEAR(centre.y, 360, 1e-3);
    // The z of a screen point is the distance along the view direction in world units, not a 0 to
    // 1 depth value, so a point behind the camera comes out negative.
    EXPECT_NEAR(centre.z, 10, 1e-4);
    EXPECT_GT(camera_->WorldToScreenPoint({1, 0, 10}, screen).x, 640);
    EXPECT_GT(camera_->WorldToScreenPoint({0, 1, 10}, screen).y, 360);
    EXPECT_LT(camera_->WorldToScreenPoint({0, 0, -10}, screen).z, 0);
    // Turning the camera right by 90 degrees makes +X the view direction.
    cameraObject_->transform().SetEulerAngles({0, 90, 0});
    const Vec3 ahead = camera_->WorldToScreenPoint({10, 0, 0}, screen);
    EXPECT_NEAR(ahead.x, 640, 1e-2);
    EXPECT_NEAR(ahead.z, 10, 1e-4);
    Vec3 origin, dir;
    // A ray through the middle pixel is the view direction itself, which makes it a direct check
    // of the rotation.
    camera_->ScreenPointToRay({640, 360}, screen, origin, dir);
    EXPECT_NEAR(dir.x, 1, 1e-4);
    // A positive X rotation tilts the view down.
    cameraObject_->transform().SetEulerAngles({30, 0, 0});
    camera_->ScreenPointToRay({640, 360}, screen, origin, dir);
    // A tilt of 30 degrees gives a y of about -sin 30 = -0.5, so -0.4 checks the sign and rough
    // size with some room.
    EXPECT_LT(dir.y, -0.4f);
}

TEST_F(RenderFixture, CamerasDrawInDepthOrderAndMainPrefersTheTaggedOne) {
    GameObject* pip = GameObject::Create("Closeup");
    auto* second = pip->AddComponent<Camera>();
    second->depth = 5;
    second->rect = {0.7f, 0.7f, 0.3f, 0.3f};
    // Lower depth draws first, so with 1 against 5 the close-up is the second view and lands on
    // top of the main picture.
    camera_->depth = 1;
    Frame();
    ASSERT_EQ(backend_.LastViews().size(), 2u);
    EXPECT_EQ(backend_.LastViews()[1].viewport, Vec4(0.7f, 0.7f, 0.3f, 0.3f));
    EXPECT_EQ(Camera::main(), camera_);
    // With the tag gone and this camera disabled, the untagged close-up is the only enabled
    // camera, and main has to fall back to it rather than return null.
    cameraObject_->tag = "Untagged";
    camera_->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
}

TEST_F(RenderFixture, TexturesAreFilledBeforeTheScreenAndWorldCanvasesStayOffIt) {
    // A camera into a texture, whatever its depth, draws before the screen's cameras, and takes
    // the texture's shape (2:1 here, not the screen's 16:9).
    GameObject* feed = GameObject::Create("Feed");
    auto* intoTexture = feed->AddComponent<Camera>();
    intoTexture->depth = 10;
    intoTexture->targetTexture = RenderTexture::Create(256, 128);
    // A world canvas with one image in the middle of its surface.
    GameObject* board = GameObject::Create("Board");
    auto* canvas = board->AddComponent<Canvas>();
    canvas->renderMode = CanvasRenderMode::WorldSpace;
    canvas->surfacePixels = {256, 128};
    canvas->referenceResolution = {256, 128};
    auto* surface = board->AddComponent<CanvasTexture>();
    GameObject::Create("Fill", &board->transform())->AddComponent<Image>();
    Frame();
    // One view fills the texture and one the screen; the world canvas is recorded as a canvas draw
    // and adds no view.
    ASSERT_EQ(backend_.LastViews().size(), 2u);
    EXPECT_EQ(backend_.LastViews()[0].target, intoTexture->targetTexture.get());
    EXPECT_EQ(backend_.LastViews()[1].target, nullptr);
    // For a perspective matrix this quotient is the aspect ratio, since the field of view cancels
    // out: 256 / 128 = 2, where the screen would give about 1.78.
    EXPECT_NEAR(backend_.LastViews()[0].projection[1][1] / backend_.LastViews()[0].projection[0][0], 2.0f, 1e-4f);
    ASSERT_EQ(backend_.LastCanvasDraws().size(), 1u);
    EXPECT_EQ(backend_.LastCanvasDraws()[0].target, surface->texture().get());
    EXPECT_EQ(backend_.LastCanvasDraws()[0].batches, 1u);
    // Nothing of it on the screen, and the pointer passes through where it would be.
    EXPECT_EQ(backend_.LastUiBatches(), 0u);
    // The point is the centre of the 256 by 128 surface, where the image would be hit if the
    // canvas were laid out on the screen.
    EXPECT_EQ(engine_.System<UiSystem>().Raycast({128, 64}), nullptr);
    board->SetActive(false);
    Frame();
    EXPECT_TRUE(backend_.LastCanvasDraws().empty());
}

TEST_F(RenderFixture, OverlaysDrawInOrderAndCanBeRemoved) {
    std::vector<int> order;
    // The overlay with order 5 is added first and must still run second. It alone adds geometry,
    // so the UI draw count shows whether it is still registered.
    const int b = system_->AddOverlay([&](UiDrawList& l, int, int) { order.push_back(2); l.AddRect({0, 0}, {10, 10}, Vec4(1)); }, 5);
    // This one draws nothing but is still called every frame with the screen size. Both lambdas
    // hold a reference to the local list, so no frame may run after the test body ends.
    system_->AddOverlay([&](UiDrawList&, int w, int h) { order.push_back(1); EXPECT_EQ(w, 1280); EXPECT_EQ(h, 720); }, 0);
    Frame();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(backend_.Stats().uiDraws, 1u);
    system_->RemoveOverlay(b);
    order.clear();
    Frame();
    EXPECT_EQ(order, (std::vector<int>{1}));
    EXPECT_EQ(backend_.Stats().uiDraws, 0u);
}



TEST_F(RenderFixture, TrailFollowsItsObjectAndForgetsOldPoints) {
    GameObject* ball = GameObject::Create("Ball");
    auto* trail = ball->AddComponent<TrailRenderer>();
    trail->time = 0.1f;
    trail->minVertexDistance = 0.01f;
    for (int i = 0; i < 4; ++i) {
        // Each step of 0.5 is far above the minimum distance of 0.01, so each frame adds a point,
        // and the four frames are short enough for none to reach the 0.1 s limit.
        ball->transform().SetPosition({0.5f * i, 0, 10});
        Frame();
    }
    EXPECT_EQ(trail->positionCount(), 4u);
    runner_.RunFor(0.2);  // standing still: old points age out after 0.1 s, the head stays
    EXPECT_EQ(trail->positionCount(), 1u);
    // With a lifetime of zero even the head point goes, and a trail without points builds no mesh:
    // the result is null, not an empty mesh.
    trail->time = 0;
    Frame();
    EXPECT_EQ(trail->positionCount(), 0u);
    EXPECT_EQ(trail->BuildMesh({0, 0, 0}), nullptr);
}

TEST_F(RenderFixture, ParticlesReplayEachTimeTheirObjectIsShown) {
    GameObject* fx = GameObject::Create("Burst");
    fx->transform().SetPosition({0, 0, 10});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->burstCount = 12;
    ps->startLifetime = 0.2f;
    ps->duration = 0.3f;
    ps->Play();
    // The burst comes out inside Play itself, before any frame has run.
    EXPECT_EQ(ps->particleCount(), 12u);
    // Half a second is past both the 0.2 s particle lifetime and the 0.3 s duration, so the system
    // has run out by itself before it is hidden.
    runner_.RunFor(0.5);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isPlaying());
    fx->SetActive(false);
    fx->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 12u);
    Frame();
    // The twelve particles are batched into one mesh, hence a single draw.
    EXPECT_EQ(backend_.Stats().meshDraws, 1u);
}

} // namespace
} // namespace engine

namespace engine {
namespace {



TEST_F(RenderFixture, CameraBrainDecidesTheFieldOfView) {
    auto* brain = cameraObject_->AddComponent<CameraBrain>();
    // A blend of zero length makes the brain cut to the new shot, so a single frame is enough to
    // see the final values.
    brain->defaultBlend.duration = 0;
    camera_->fieldOfView = 50;
    // A brain with no virtual camera to follow leaves the camera's own field of view in force.
    EXPECT_FLOAT_EQ(camera_->EffectiveFieldOfView(), 50);
    GameObject* shot = GameObject::Create("Shot");
    shot->transform().SetPosition({0, 5, -10});
    auto* vcam = shot->AddComponent<VirtualCamera>();
    vcam->fieldOfView = 25;
    Frame();
    EXPECT_FLOAT_EQ(camera_->EffectiveFieldOfView(), 25);
    EXPECT_NEAR(glm::distance(cameraObject_->transform().position(), Vec3(0, 5, -10)), 0.0f, 1e-4f);
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST_F(RenderFixture, WorldTextBuildsCentredGlyphsOnceAndFacesTheCameraWhenAsked) {
    GameObject* board = GameObject::Create("Board");
    board->transform().SetPosition({0, 0, 10});
    auto* text = board->AddComponent<TextRenderer>();
    text->text = "124/3";
    text->lineHeight = 1.0f;
    Frame();
    ASSERT_EQ(backend_.LastItems().size(), 1u);
    const DrawItem& item = backend_.LastItems()[0];
    // Four vertices per glyph for the five characters of the text.
    EXPECT_EQ(item.mesh->vertices.size(), 4u * 5u);
    EXPECT_TRUE(item.material->IsTransparent());
    EXPECT_NE(item.material->mainTexture, nullptr);
    const glm::vec3 lo = item.mesh->BoundsMin(), hi = item.mesh->BoundsMax();
    EXPECT_NEAR(lo.x, -hi.x, 0.15f);  // centred
    EXPECT_LT(hi.y - lo.y, 1.0f);
    // Kept by value before the next frame, because item refers into the backend's list for the
    // frame just drawn.
    const uint64_t version = item.mesh->Version();
    Frame();
    EXPECT_EQ(backend_.LastItems()[0].mesh->Version(), version);  // unchanged text, no rebuild
    text->text = "";
    // Empty text yields no draw item at all, rather than an item with an empty mesh.
    Frame();
    EXPECT_TRUE(backend_.LastItems().empty());
    // A billboard turns with the camera: its local -Z (the text's front) points back at it.
    text->text = "Hi";
    text->billboard = true;
    cameraObject_->transform().SetPosition({0, 0, 0});
    cameraObject_->transform().LookAt({0, 0, 10});
    cameraObject_->transform().SetEulerAngles({0, 10, 0});
    // Placed straight ahead of the turned camera, so facing the camera and facing against its view
    // direction are the same thing.
    board->transform().SetPosition(cameraObject_->transform().forward() * 10.0f);
    Frame();
    ASSERT_EQ(backend_.LastItems().size(), 1u);
    const glm::vec3 front = -glm::vec3(backend_.LastItems()[0].model[2]);
    // Column 2 of the model matrix is the local +Z axis. A board that had not turned would score
    // cos 10 = 0.985 here, well outside the tolerance.
    EXPECT_NEAR(glm::dot(glm::normalize(front), -cameraObject_->transform().forward()), 1.0f, 1e-4f);
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST_F(RenderFixture, SmallOnScreenMeansTheLowDetailMesh) {
    auto fine = MeshFactory::Sphere(0.5f, 32, 16);
    fine->lowDetail = MeshFactory::Sphere(0.5f, 6, 4);
    MeshRenderer* near = Cube({0, 0, 5});
    near->mesh = fine;
    // Both spheres share one mesh, and at 200 units this one appears about forty times smaller
    // than the one at 5, so distance alone makes the difference.
    MeshRenderer* far = Cube({0, 0, 200});
    far->mesh = fine;
    Frame();
    bool sawFine = false, sawCoarse = false;
    for (const DrawItem& item : backend_.LastItems()) {
        sawFine = sawFine || item.mesh == fine.get();
        sawCoarse = sawCoarse || item.mesh == fine->lowDetail.get();
    }
    EXPECT_TRUE(sawFine);
    EXPECT_TRUE(sawCoarse);
    system_->lowDetailPixels = 0;  // off: always the full mesh
    Frame();
    for (const DrawItem& item : backend_.LastItems()) EXPECT_NE(item.mesh, fine->lowDetail.get());
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// A two-bone arm: the root, and a forearm 1 m up that "Raise" turns by 90 degrees about Z.
class ArmMotions : public RigMotionSet {
public:
    // Joint 0 is the root and names itself as its parent; joint 1 hangs from it, 1 m up.
    ArmMotions() {
        skeleton_.joints = {{0, 0, 0}, {0, 1, 0}};
        skeleton_.parents = {0, 0};
    }
    const RigSkeleton& Skeleton() const override { return skeleton_; }
    // Any unknown state maps to motion 0, which Evaluate leaves unrotated. The counter lets a test
    // see how often the rig asks.
    int MotionFor(std::string_view state) const override {
        ++lookups;
        return state == "Raise" ? 1 : 0;
    }
    // The forearm's angle grows linearly with t: 0.5 gives 45 degrees and 1 gives 90. Bones not
    // set here keep the pose's defaults.
    RigPose Evaluate(int motion, float t) const override {
        RigPose p;
        p.euler[1].z = motion == 1 ? 90.0f * t : 0.0f;
        return p;
    }
    // Mutable because the lookup that counts is a const method.
    mutable int lookups = 0;

private:
    RigSkeleton skeleton_;
};

TEST_F(RenderFixture, RigPosesTheBonesItsMotionSetNamesAndUploadsOnlyThose) {
    GameObject* g = GameObject::Create("Arm");
    g->transform().SetPosition({0, 0, 6});
    auto* rig = g->AddComponent<CharacterRig>();
    auto* part = GameObject::Create("Forearm", &g->transform())->AddComponent<MeshRenderer>();
    part->mesh = cube_;
    part->rig = rig;
    part->SetSharedMaterial(std::make_shared<Material>("Skin", Vec4(1, 1, 1, 1), TextureFactory::Solid({1, 1, 1, 1})));
    // Without a motion set every bone is the rig's own transform, and all are sent.
    Frame();
    ASSERT_EQ(backend_.LastItems().size(), 1u);
    EXPECT_EQ(backend_.LastItems()[0].boneCount, kMaxBones);
    EXPECT_EQ(rig->BoneWorld(1), g->transform().localToWorldMatrix());

    auto motions = std::make_shared<ArmMotions>();
    rig->motions = motions;
    rig->Play("Raise", 1.0f, 0.0f);  // a cycle of 0 s holds the phase
    // Two frames are run so that the lookup count below can tell one lookup per state from one per
    // frame.
    Frame();
    Frame();
    // The skeleton has two joints, so only two matrices are sent instead of the full kMaxBones.
    EXPECT_EQ(backend_.LastItems()[0].boneCount, 2);
    // Taking the 3 by 3 part drops the translation, leaving only how the bone is turned.
    const Vec3 along = glm::mat3(rig->BoneWorld(1)) * Vec3(0, 1, 0);
    EXPECT_NEAR(along.x, -1.0f, 1e-4f);  // turned a quarter about Z: up becomes -X
    // The bone turns about its own joint, so its origin stays at the rig's (0, 0, 6) plus the
    // joint's (0, 1, 0).
    EXPECT_NEAR(glm::distance(Vec3(rig->BoneWorld(1)[3]), Vec3(0, 1, 6)), 0.0f, 1e-4f);
    EXPECT_EQ(motions->lookups, 1);  // the state's motion is looked up once, not every frame
    // A bone the skeleton does not have is the rig's own matrix.
    EXPECT_EQ(rig->BoneWorld(5), g->transform().localToWorldMatrix());
}

TEST(RigPoseBlend, HalfwayBetweenTwoPoses) {
    RigPose a, b;
    a.euler[3] = {10, 0, 0};
    b.euler[3] = {30, 20, 0};
    b.rootOffset = {0, -0.4f, 0};
    const RigPose m = RigPose::Blend(a, b, 0.5f);
    EXPECT_FLOAT_EQ(m.euler[3].x, 20.0f);
    EXPECT_FLOAT_EQ(m.euler[3].y, 10.0f);
    // Weights outside 0 to 1 are clamped: 2 gives pose b's -0.4 and not -0.8, and -1 gives pose
    // a's 10 and not -10.
    EXPECT_FLOAT_EQ(RigPose::Blend(a, b, 2.0f).rootOffset.y, -0.4f);
    EXPECT_FLOAT_EQ(RigPose::Blend(a, b, -1.0f).euler[3].x, 10.0f);
}

} // namespace
} // namespace engine
