#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/platform/OffscreenRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasTexture.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureFactory.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Small offscreen renders that pin down what the GL backend does with engine space: which side
// is right, which faces are culled, mirrored objects, blending, texture offsets.
class GlConventions : public ::testing::TestWithParam<bool> {
protected:
    static constexpr int kW = 160, kH = 90;
    void SetUp() override {
        ASSERT_TRUE(target_.Open(kW, kH, GetParam()));
        system_ = &engine_.System<RenderSystem>();
        system_->SetBackend(&target_.backend());
        system_->SetScreenSize(kW, kH);
        system_->sky.enabled = false;
        GameObject* cam = GameObject::Create("Camera");
        camera_ = cam->AddComponent<Camera>();
        camera_->clearFlags = CameraClear::SolidColor;
        camera_->backgroundColor = {0, 0, 0, 1};
    }
    void TearDown() override { system_->SetBackend(nullptr); }

    MeshRenderer* Box(const Vec3& at, const Vec4& colour, const Vec3& scale = Vec3(1)) {
        GameObject* g = GameObject::Create("Box");
        g->transform().SetPosition(at);
        g->transform().SetLocalScale(scale);
        auto* r = g->AddComponent<MeshRenderer>();
        r->mesh = MeshFactory::Box();
        auto m = std::make_shared<Material>("Flat", colour);
        m->lit = false;
        m->fog = false;
        r->SetSharedMaterial(m);
        return r;
    }
    glm::ivec4 Pixel(int x, int y) {  // y from the top
        std::vector<uint8_t> px;
        EXPECT_TRUE(target_.Capture(px));
        const uint8_t* p = &px[(static_cast<size_t>(y) * kW + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void Frame() { HeadlessRunner(engine_).Step(1); }

    OffscreenRenderer target_;
    Engine engine_;
    RenderSystem* system_ = nullptr;
    Camera* camera_ = nullptr;
};

TEST_P(GlConventions, PlusXIsRightAndSolidsShowTheirOutsides) {
    Box({3.0f, 0, 6}, {1, 0, 0, 1});  // half way to the right edge of a 60° view
    Box({-3.0f, 0, 6}, {0, 0, 1, 1});
    Frame();
    EXPECT_EQ(Pixel(kW * 3 / 4, kH / 2), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(Pixel(kW / 4, kH / 2), glm::ivec4(0, 0, 255, 255));
    // From inside a box only back faces face the camera: they are culled.
    Box({0, 0, 0}, {0, 1, 0, 1}, Vec3(3));
    Frame();
    EXPECT_EQ(Pixel(kW / 2, kH / 2), glm::ivec4(0, 0, 0, 255));
}

TEST_P(GlConventions, MirroredObjectsStillShowTheirFronts) {
    Box({0, 0, 6}, {1, 1, 0, 1}, Vec3(-1, 1, 1));
    Frame();
    EXPECT_EQ(Pixel(kW / 2, kH / 2), glm::ivec4(255, 255, 0, 255));
}

TEST_P(GlConventions, TransparentMaterialsBlendOverWhatIsBehind) {
    Box({0, 0, 8}, {0, 0, 1, 1});
    MeshRenderer* glass = Box({0, 0, 5}, {1, 0, 0, 0.5f});
    glass->GetMaterial(0)->blend = BlendMode::Transparent;
    Frame();
    const glm::ivec4 c = Pixel(kW / 2, kH / 2);
    EXPECT_NEAR(c.r, 128, 3);
    EXPECT_NEAR(c.b, 127, 3);
}

TEST_P(GlConventions, TextureOffsetShiftsTheImage) {
    // A 2×1 texture, left half red and right half green, on a plane facing the camera.
    auto tex = std::make_shared<Texture>(2, 1);
    tex->SetPixel(0, 0, {255, 0, 0, 255});
    tex->SetPixel(1, 0, {0, 255, 0, 255});
    tex->filter = TextureFilter::Nearest;
    tex->mipmaps = false;
    GameObject* g = GameObject::Create("Board");
    g->transform().SetPosition({0, 0, 3});
    g->transform().SetEulerAngles({-90, 0, 0});  // the plane's up (+Y) turned to face the camera
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = MeshFactory::Plane(20, 20);
    auto m = std::make_shared<Material>("Board", Vec4(1), tex);
    m->lit = false;
    m->doubleSided = true;
    r->SetSharedMaterial(m);
    Frame();
    const glm::ivec4 left = Pixel(kW / 4, kH / 2), right = Pixel(kW * 3 / 4, kH / 2);
    EXPECT_NE(left, right);
    r->GetMaterial(0)->mainTextureOffset = {0.5f, 0};
    Frame();
    EXPECT_EQ(Pixel(kW / 4, kH / 2), right);
    EXPECT_EQ(Pixel(kW * 3 / 4, kH / 2), left);
}

TEST_P(GlConventions, WorldTextReadsFromTheFront) {
    GameObject* g = GameObject::Create("Sign");
    g->transform().SetPosition({0, 0, 4});
    auto* t = g->AddComponent<TextRenderer>();
    t->text = "IIIIIIII";  // solid strokes across the middle of the view
    t->lineHeight = 1.5f;
    Frame();
    int lit = 0;
    for (int x = kW / 3; x < kW * 2 / 3; ++x) lit += Pixel(x, kH / 2).r > 128 ? 1 : 0;
    EXPECT_GT(lit, 5);
    // Seen from behind it is culled, like any one-sided surface.
    g->transform().SetEulerAngles({0, 180, 0});
    Frame();
    lit = 0;
    for (int x = kW / 3; x < kW * 2 / 3; ++x) lit += Pixel(x, kH / 2).r > 128 ? 1 : 0;
    EXPECT_EQ(lit, 0);
}

// A board filling the main camera's view (at the origin, looking down +Z), upright, showing a
// texture unlit. It is on layer 1, which the cameras drawing into textures leave out.
MeshRenderer* Screen(std::shared_ptr<Texture> texture) {
    GameObject* g = GameObject::Create("Screen");
    g->transform().SetPosition({0, 0, 3});
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = MeshFactory::Quad(8, 5);
    r->layer = 1;
    auto m = std::make_shared<Material>("ScreenFace", Vec4(1), std::move(texture));
    m->lit = false;
    m->fog = false;
    r->SetSharedMaterial(m);
    return r;
}

// In the board's picture: left, right and top (main-view pixels, y from the top).
struct Probe {
    int x, y;
    glm::ivec4 colour;
};

TEST_P(GlConventions, CameraIntoATextureShowsItsViewUprightOnABoard) {
    // Far behind the main camera, a second camera sees red on its left, blue on its right and
    // green across its top, into a texture the board shows.
    auto rt = RenderTexture::Create(64, 32);
    GameObject* cam = GameObject::Create("TextureCamera");
    cam->transform().SetPosition({0, 0, -100});
    auto* c = cam->AddComponent<Camera>();
    c->targetTexture = rt;
    c->clearFlags = CameraClear::SolidColor;
    c->backgroundColor = {0, 0, 0, 1};
    c->cullingMask = ~(1u << 1);
    Box({-3.5f, 0, -94}, {1, 0, 0, 1}, {4, 2, 1});
    Box({3.5f, 0, -94}, {0, 0, 1, 1}, {4, 2, 1});
    Box({0, 3.46f, -94}, {0, 1, 0, 1}, {20, 3, 1});
    camera_->cullingMask = 1u << 1;  // the main view sees only the board
    Screen(rt);
    Frame();
    for (const Probe& p : {Probe{kW / 4, kH / 2, {255, 0, 0, 255}}, Probe{kW * 3 / 4, kH / 2, {0, 0, 255, 255}},
                           Probe{kW / 2, 2, {0, 255, 0, 255}}})
        EXPECT_EQ(Pixel(p.x, p.y), p.colour) << "at " << p.x << "," << p.y;
    EXPECT_EQ(target_.backend().Stats().targetDraws, 1u);
}

TEST_P(GlConventions, WorldCanvasIsDrawnIntoItsTextureNotOverTheScreen) {
    // A 64x32 canvas: red down its left half, green across its top quarter, its clear colour
    // (blue) elsewhere; the board shows it.
    GameObject* g = GameObject::Create("BoardCanvas");
    auto* canvas = g->AddComponent<Canvas>();
    canvas->renderMode = CanvasRenderMode::WorldSpace;
    canvas->surfacePixels = {64, 32};
    canvas->referenceResolution = {64, 32};
    auto* surface = g->AddComponent<CanvasTexture>();
    surface->clearColor = {0, 0, 1, 1};
    auto fill = [&](const char* name, Vec2 lo, Vec2 hi, Color colour) {
        GameObject* o = GameObject::Create(name, &g->transform());
        auto& rt = RectTransform::Of(*o);
        rt.SetAnchors(lo, hi);
        rt.sizeDelta = {0, 0};
        auto* image = o->AddComponent<Image>();
        image->color = colour;
        return image;
    };
    Image* left = fill("Left", {0, 0}, {0.5f, 1}, {1, 0, 0, 1});
    fill("Top", {0, 0.75f}, {1, 1}, {0, 1, 0, 1});
    Screen(surface->texture());
    camera_->cullingMask = 1u << 1;
    Frame();
    for (const Probe& p : {Probe{kW / 4, kH / 2, {255, 0, 0, 255}}, Probe{kW * 3 / 4, kH / 2, {0, 0, 255, 255}},
                           Probe{kW / 2, 2, {0, 255, 0, 255}}})
        EXPECT_EQ(Pixel(p.x, p.y), p.colour) << "at " << p.x << "," << p.y;
    EXPECT_EQ(target_.backend().Stats().targetDraws, 1u);
    // Unchanged, it is not drawn again; changed, it is.
    Frame();
    EXPECT_EQ(target_.backend().Stats().targetDraws, 0u);
    EXPECT_EQ(Pixel(kW / 4, kH / 2), glm::ivec4(255, 0, 0, 255));
    left->color = {1, 1, 0, 1};
    Frame();
    EXPECT_EQ(target_.backend().Stats().targetDraws, 1u);
    EXPECT_EQ(Pixel(kW / 4, kH / 2), glm::ivec4(255, 255, 0, 255));
    // Hidden, the canvas is not drawn; the board keeps its last picture.
    g->SetActive(false);
    Frame();
    EXPECT_EQ(target_.backend().Stats().targetDraws, 0u);
    EXPECT_EQ(Pixel(kW / 4, kH / 2), glm::ivec4(255, 255, 0, 255));
}

INSTANTIATE_TEST_SUITE_P(Contexts, GlConventions, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "DesktopCore" : "Es3"; });

} // namespace
} // namespace engine
