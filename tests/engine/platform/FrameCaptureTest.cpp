#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/platform/OffscreenRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

std::string OutPath(const char* name) { return std::string(KORVALEN_BINARY_DIR) + "/" + name; }

// A camera over a black background with a red box filling the middle of the view.
void RedBoxScene() {
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition({0, 0, -5});
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = CameraClear::SolidColor;
    camera->backgroundColor = {0, 0, 0, 1};
    GameObject* box = GameObject::Create("Box");
    box->transform().SetLocalScale({2, 2, 2});
    auto* r = box->AddComponent<MeshRenderer>();
    r->mesh = MeshFactory::Box();
    auto m = std::make_shared<Material>("Red", Vec4(1, 0, 0, 1));
    m->lit = false;
    m->fog = false;
    r->SetSharedMaterial(m);
}

// A capture asked for during a frame writes that frame as drawn, once, and only that frame.
TEST(FrameCapture, WritesTheNextDrawnFrameOnce) {
    constexpr int kW = 160, kH = 90;
    OffscreenRenderer target;
    ASSERT_TRUE(target.Open(kW, kH));
    Engine engine;
    auto& rs = engine.System<RenderSystem>();
    rs.SetBackend(&target.backend());
    rs.SetScreenSize(kW, kH);
    rs.sky.enabled = false;
    engine.BeginConstruction();
    RedBoxScene();
    engine.EndConstruction();
    HeadlessRunner runner(engine);
    runner.Step(1);

    const std::string a = OutPath("frame_capture_a.png"), b = OutPath("frame_capture_b.png");
    std::filesystem::remove(a);
    std::filesystem::remove(b);
    rs.CaptureNextFrame(a);
    rs.CaptureNextFrame(b);
    EXPECT_EQ(rs.PendingCaptures(), 2u);
    runner.Step(1);
    EXPECT_EQ(rs.PendingCaptures(), 0u);
    for (const auto& path : {a, b}) {
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        auto t = Texture::LoadPng(path);
        ASSERT_EQ(t->Width(), kW);
        ASSERT_EQ(t->Height(), kH);
        const uint8_t* centre = &t->Pixels()[(static_cast<size_t>(kH / 2) * kW + kW / 2) * 4];
        const uint8_t* corner = &t->Pixels()[0];
        EXPECT_GT(centre[0], 200) << path;  // the box
        EXPECT_LT(centre[1], 40) << path;
        EXPECT_LT(corner[0], 40) << path;   // the background
        EXPECT_EQ(corner[3], 255) << path;  // opaque, as the window shows it
    }
    // Later frames leave the pictures alone.
    std::filesystem::remove(a);
    runner.Step(3);
    EXPECT_FALSE(std::filesystem::exists(a));
    rs.SetBackend(nullptr);
}

// Headless there is no frame to read: the request is dropped with an error line, not kept for
// ever or written as an empty picture.
TEST(FrameCapture, HeadlessDropsTheRequestWithAnErrorLine) {
    LogCapture log;
    Engine engine;
    auto& rs = engine.System<RenderSystem>();
    engine.BeginConstruction();
    RedBoxScene();
    engine.EndConstruction();
    HeadlessRunner runner(engine);
    const std::string path = OutPath("frame_capture_headless.png");
    std::filesystem::remove(path);
    rs.CaptureNextFrame(path);
    runner.Step(1);
    EXPECT_EQ(rs.PendingCaptures(), 0u);
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(path), std::string::npos);
}

} // namespace
} // namespace engine
