#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/platform/OffscreenRenderer.h"
#include "engine/platform/Runners.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "game/data/Teams.h"
#include "engine/ui/Canvas.h"
#include "game/match/MatchScene.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/SceneCommon.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <set>

namespace engine {
namespace {

struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    glm::ivec3 At(int x, int y) const {
        const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

// The match field mid-delivery, as `korvalen --screenshot` draws it by default.
// The players are dressed from the team registry, which the game's scenes bring.
void BuildField() {
    GameObject::Create("Teams")->AddComponent<Teams>();
    MatchScene::Build();
}

// A point on the pitch between the creases, off the ball's line and clear of the players.
constexpr Vec3 kPitchProbe{1.0f, 0.0f, -3.0f};

// Renders the match field offscreen the way `korvalen --screenshot` does and reads the frame back.
class SceneScreenshot : public ::testing::TestWithParam<glm::ivec2> {
protected:
    void Render(int w, int h, Image& out, Vec2& pitchPixel) {
        OffscreenRenderer target;
        ASSERT_TRUE(target.Open(w, h)) << "no GL ES context offscreen";
        Engine engine;
        auto& rs = engine.System<RenderSystem>();
        rs.SetBackend(&target.backend());
        rs.SetScreenSize(w, h);
        engine.System<InputSystem>().SetScreenSize(w, h);  // the interface lays itself out on it
        engine.BeginConstruction();
        BuildField();
        engine.EndConstruction();
        HeadlessRunner(engine).Step(20);
        ASSERT_NE(Camera::main(), nullptr);
        const Vec3 p = Camera::main()->WorldToScreenPoint(kPitchProbe, Vec2(w, h));
        pitchPixel = {p.x, h - p.y};  // screen points count from the bottom, images from the top
        drawCalls_ = target.backend().Stats().drawCalls;
        out.w = w;
        out.h = h;
        ASSERT_TRUE(target.Capture(out.px));
        rs.SetBackend(nullptr);
    }
    uint32_t drawCalls_ = 0;
};

TEST_P(SceneScreenshot, ImageIsSaneWithPitchAndBowlingControls) {
    const glm::ivec2 size = GetParam();
    Image img;
    Vec2 pitch;
    Render(size.x, size.y, img, pitch);
    ASSERT_EQ(img.px.size(), static_cast<size_t>(size.x) * size.y * 4);

    // Not one colour: a real scene has many distinct colours.
    std::set<int> colours;
    for (int y = 0; y < img.h; y += 7)
        for (int x = 0; x < img.w; x += 7) {
            const glm::ivec3 c = img.At(x, y) / 16;
            colours.insert(c.r * 256 + c.g * 16 + c.b);
        }
    EXPECT_GT(colours.size(), 40u);

    // The pitch is a sandy brown where the camera sees it: red above green above blue.
    ASSERT_GE(pitch.x, 0);
    ASSERT_LT(pitch.x, img.w);
    ASSERT_GE(pitch.y, 0);
    ASSERT_LT(pitch.y, img.h);
    const glm::ivec3 soil = img.At(static_cast<int>(pitch.x), static_cast<int>(pitch.y));
    EXPECT_GT(soil.r, soil.g) << soil.r << "," << soil.g << "," << soil.b;
    EXPECT_GT(soil.g, soil.b + 30);
    EXPECT_GT(soil.r, 150);

    // The interface is drawn over the field: the bowl button, a red square at the right, above
    // the score bar.
    int red = 0, total = 0;
    for (int y = img.h * 64 / 100; y < img.h * 76 / 100; ++y)
        for (int x = img.w * 88 / 100; x < img.w * 95 / 100; ++x) {
            const glm::ivec3 c = img.At(x, y);
            ++total;
            if (c.r > 150 && c.g < 80 && c.b < 80) ++red;
        }
    EXPECT_GT(red, total / 2) << "bowl button";
    EXPECT_GT(drawCalls_, 20u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SceneScreenshot, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(2400, 1080)),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

// A scaled scene: the 3D views drawn smaller and scaled up to fill the frame, the interface at
// the frame's own pixels.
TEST(SceneScale, TheSceneIsDrawnAtTheCappedHeightAndFillsTheFrameWithTheInterfaceSharp) {
    const int w = 1280, h = 720;
    const struct {
        int maxSceneHeight, drawnHeight;
    } cases[] = {{0, 720}, {240, 240}, {1000, 720}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxSceneHeight);
        OffscreenRenderer target;
        ASSERT_TRUE(target.Open(w, h));
        Engine engine;
        auto& rs = engine.System<RenderSystem>();
        rs.SetBackend(&target.backend());
        rs.SetScreenSize(w, h);
        rs.maxSceneHeight = c.maxSceneHeight;
        engine.System<InputSystem>().SetScreenSize(w, h);
        engine.BeginConstruction();
        BuildField();
        // A white line two pixels wide over the field: drawn at the screen's pixels it keeps
        // its pure white; drawn with the smaller scene and scaled up it would blur into the grass.
        Canvas* overlay = scene_common::RootCanvas("Overlay", 50);
        menu::Img(overlay->gameObject(), "Line", {0.25f, 0.5f}, {0, 0}, {2, 100}, {1, 1, 1, 1});
        engine.EndConstruction();
        HeadlessRunner(engine).Step(3);
        EXPECT_EQ(target.backend().Stats().sceneHeight, c.drawnHeight);
        EXPECT_EQ(target.backend().Stats().sceneWidth, (c.drawnHeight * w + h / 2) / h);
        Image img{w, h, {}};
        ASSERT_TRUE(target.Capture(img.px));
        // The scene fills the frame: the pitch where the camera sees it, the stands in the top
        // corners (no black frame left around a corner picture).
        const Vec3 p = Camera::main()->WorldToScreenPoint(kPitchProbe, Vec2(w, h));
        const glm::ivec3 soil = img.At(static_cast<int>(p.x), h - static_cast<int>(p.y));
        EXPECT_GT(soil.r, soil.g);
        EXPECT_GT(soil.g, soil.b + 30);
        for (const glm::ivec2 corner : {glm::ivec2(4, 4), glm::ivec2(w - 5, 4)}) {
            const glm::ivec3 c3 = img.At(corner.x, corner.y);
            EXPECT_GT(c3.r + c3.g + c3.b, 60) << corner.x;
        }
        int white = 0;
        for (int x = w / 4 - 6; x <= w / 4 + 6; ++x) {
            const glm::ivec3 px = img.At(x, h / 2);
            if (px.r >= 245 && px.g >= 245 && px.b >= 245) ++white;
        }
        EXPECT_GE(white, 1) << "the interface's line is blurred";
        rs.SetBackend(nullptr);
    }
}

TEST(Screenshot, WritesAPngOfTheRequestedSize) {
    const std::string path = std::string(KORVALEN_BINARY_DIR) + "/test_screenshot_field.png";
    std::filesystem::remove(path);
    ASSERT_EQ(RenderScreenshot(path, 2, 320, 180, BuildField), 0);
    auto t = Texture::LoadPng(path);
    EXPECT_EQ(t->Width(), 320);
    EXPECT_EQ(t->Height(), 180);
}

TEST(Screenshot, RefusesBadArgumentsWithAnErrorLine) {
    LogCapture log;
    EXPECT_EQ(RenderScreenshot("never-written.png", 0, 320, 180, BuildField), 1);
    EXPECT_EQ(RenderScreenshot("never-written.png", 1, 0, 180, BuildField), 1);
    EXPECT_EQ(RenderScreenshot("/nonexistent-dir/x.png", 1, 64, 64, BuildField), 1);
    EXPECT_EQ(log.Errors().size(), 3u);
}

TEST(ParseSize, AcceptsOnlyWidthByHeight) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    } cases[] = {{"1280x720", true, 1280, 720}, {"2400X1080", true, 2400, 1080}, {"1280", false, 0, 0},
                 {"x720", false, 0, 0},         {"12a0x720", false, 0, 0},       {"0x720", false, 0, 0},
                 {"1280x-5", false, 0, 0},      {"99999x10", false, 0, 0},       {"", false, 0, 0}};
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(ParseSize(c.text, w, h), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        }
    }
}

// Without a display (the offscreen driver is what CI has), playing falls back to a headless run
// and says so instead of failing.
TEST(RunWindowed, FallsBackToHeadlessWithoutADisplay) {
    LogCapture log;
    bool fellBack = false;
    RunOptions o;
    o.headlessFallback = [&] {
        fellBack = true;
        return 0;
    };
    EXPECT_EQ(RunWindowed(o, BuildField), 0);
    EXPECT_TRUE(fellBack);
    bool said = false;
    for (const auto& t : log.Texts()) said = said || t.find("running headless instead") != std::string::npos;
    EXPECT_TRUE(said);
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// The shaders are written once for GLSL ES 3.00 and GLSL 3.30: on a desktop core context the
// same scene renders with the same colours where it matters.
TEST(DesktopGl, CoreContextRendersTheSamePitch) {
    OffscreenRenderer target;
    ASSERT_TRUE(target.Open(320, 180, true));
    LogCapture log;
    Engine engine;
    auto& rs = engine.System<RenderSystem>();
    rs.SetBackend(&target.backend());
    rs.SetScreenSize(320, 180);
    engine.BeginConstruction();
    BuildField();
    engine.EndConstruction();
    HeadlessRunner(engine).Step(3);
    std::vector<uint8_t> px;
    ASSERT_TRUE(target.Capture(px));
    rs.SetBackend(nullptr);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
    const Vec3 p = Camera::main() ? Camera::main()->WorldToScreenPoint(kPitchProbe, Vec2(320, 180))
                                  : Vec3(0);
    const int x = static_cast<int>(p.x), y = 180 - static_cast<int>(p.y);
    const uint8_t* c = &px[(static_cast<size_t>(y) * 320 + x) * 4];
    EXPECT_GT(c[0], c[1]);
    EXPECT_GT(c[1], c[2] + 30);
}

} // namespace
} // namespace engine
