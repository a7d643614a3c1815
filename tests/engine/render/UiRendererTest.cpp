/*
 * Builds small canvases and checks the vertices, texture coordinates and batches that the UI
 * renderer makes from them. Widget places a component at an exact pixel rectangle, and Draw runs
 * the renderer straight into a fresh draw list without stepping a frame. Only the last test goes
 * through a full engine frame, to show that the render system draws the canvases without being
 * asked. Sprites are registered in the shared asset library and widgets refer to them by name.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/AssetLibrary.h"
#include "engine/render/FontTextMeasurer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureFactory.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/null/NullBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The UI model drawn through the renderer's overlay: a 1920×1080 screen, so one canvas unit is
// one pixel and positions can be checked exactly (y flips from the UI's bottom-left origin to
// the draw list's top-left).
class UiRendererTest : public ::testing::Test {
protected:
    // Input and rendering are given the same screen size, and Draw passes it once more; the pixel
    // positions in the tests rely on all three agreeing.
    void SetUp() override {
        engine_.System<InputSystem>().SetScreenSize(1920, 1080);
        auto& rs = engine_.System<RenderSystem>();
        rs.SetBackend(&backend_);
        rs.SetScreenSize(1920, 1080);
        GameObject* g = GameObject::Create("Canvas");
        RectTransform::Of(*g);
        canvas_ = g->AddComponent<Canvas>();
    }
    // The backend is destroyed before the engine, so it is detached first.
    void TearDown() override { engine_.System<RenderSystem>().SetBackend(nullptr); }

    // Anchors and pivot all sit at the bottom left, so pos is the widget's lower-left corner on
    // the canvas and size is its full extent, with no stretching.
    template <class T>
    T* Widget(Vec2 pos, Vec2 size) {
        GameObject* g = GameObject::Create("Widget", &canvas_->transform());
        auto& rt = RectTransform::Of(*g);
        rt.SetAnchors({0, 0}, {0, 0});
        rt.pivot = {0, 0};
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        return g->AddComponent<T>();
    }
    UiDrawList Draw() {
        UiDrawList list;
        UiRenderer::Draw(engine_.System<UiSystem>(), list, 1920, 1080);
        return list;
    }

    Engine engine_;
    NullBackend backend_;
    Canvas* canvas_ = nullptr;
};

TEST_F(UiRendererTest, ImagesLandWhereTheLayoutPutsThemWithYFlipped) {
    auto* img = Widget<Image>({100, 50}, {200, 100});
    img->color = {1, 0, 0, 1};
    UiDrawList list = Draw();
    ASSERT_EQ(list.Vertices().size(), 4u);
    // Vertex 0 is the top left and vertex 2 the bottom right. The box spans 50 to 150 from the
    // bottom, which is 930 to 1030 from the top.
    EXPECT_EQ(list.Vertices()[0].position, glm::vec2(100, 1080 - 150));
    EXPECT_EQ(list.Vertices()[2].position, glm::vec2(300, 1080 - 50));
    EXPECT_EQ(list.Vertices()[0].color, glm::vec4(1, 0, 0, 1));
}

TEST_F(UiRendererTest, FilledImagesAndNamedSpritesAndMissingSprites) {
    // The library is one shared instance, so each test registers its sprite under a name of its
    // own.
    AssetLibrary::Instance().RegisterSprite("test_flag", TextureFactory::Flag({{1, 1, 1, 1}}));
    auto* bar = Widget<Image>({0, 0}, {400, 20});
    bar->type = ImageType::Filled;
    bar->fillMethod = ImageFillMethod::Horizontal;
    bar->SetFillAmount(0.25f);
    auto* flag = Widget<Image>({0, 100}, {30, 20});
    flag->sprite = "test_flag";
    auto* ghost = Widget<Image>({0, 200}, {30, 20});
    ghost->sprite = "no_such_sprite_anywhere";
    // Capture starts before the first draw, because that is when the missing sprite is reported.
    LogCapture log;
    UiDrawList list = Draw();
    ASSERT_EQ(list.Vertices().size(), 12u);
    EXPECT_FLOAT_EQ(list.Vertices()[2].position.x, 100.0f);  // a quarter of 400
    // Each image uses a different texture or none, so the three cannot be merged into fewer
    // batches.
    ASSERT_EQ(list.Batches().size(), 3u);
    EXPECT_EQ(list.Batches()[1].texture, AssetLibrary::Instance().GetSprite("test_flag").texture.get());
    EXPECT_EQ(list.Batches()[2].texture, nullptr);  // drawn as a plain rectangle
    EXPECT_EQ(log.Errors().size(), 1u);
    Draw();
    EXPECT_EQ(log.Errors().size(), 1u);  // said once
}

TEST_F(UiRendererTest, SpritesFromASheetSampleOnlyTheirRectangle) {
    auto sheet = std::make_shared<Texture>(64, 32);
    // The rectangle starts at x 32 and is 32 by 16 on a 64 by 32 sheet, so u runs from 0.5 to 1
    // and v from 0 to 0.5.
    AssetLibrary::Instance().RegisterSprite("test_icon", Sprite::FromSheet(sheet, 32, 0, 32, 16));
    auto* icon = Widget<Image>({0, 0}, {40, 40});
    icon->sprite = "test_icon";
    icon->preserveAspect = true;  // a 2:1 icon in a square box: 40×20, centred
    UiDrawList list = Draw();
    ASSERT_EQ(list.Vertices().size(), 4u);
    EXPECT_EQ(list.Vertices()[0].uv, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(list.Vertices()[2].uv, glm::vec2(1.0f, 0.5f));
    EXPECT_FLOAT_EQ(list.Vertices()[2].position.y - list.Vertices()[0].position.y, 20.0f);
    // Centring the 20-pixel height in 40 leaves 10 below and above, so the top edge is 30 from the
    // bottom.
    EXPECT_FLOAT_EQ(list.Vertices()[0].position.y, 1080.0f - 30.0f);
}

TEST_F(UiRendererTest, SlicedImagesKeepTheirCornersAtAnySize) {
    // A 64-pixel card with 20-pixel margins, as the rounded buttons are drawn.
    Sprite card;
    card.texture = std::make_shared<Texture>(64, 64);
    card.border = glm::vec4(20);
    AssetLibrary::Instance().RegisterSprite("test_card", card);
    struct Case {
        Vec2 size;
        float corner;   // the corner patch's size on screen
        size_t patches; // an edge squeezed to nothing is not drawn
    };
    Image* previous = nullptr;
    // Two 20-pixel margins need 40. A width of 30 shrinks the corners to 15 on both axes and
    // leaves no middle column, so 3 rows of 2 remain; a height of 20 gives corners of 10 and 2
    // rows of 3.
    for (const Case& c : {Case{{300, 100}, 20, 9}, Case{{30, 100}, 15, 6}, Case{{300, 20}, 10, 6}}) {
        // The earlier card is hidden so that the list holds just the current one and index 0 is
        // its first corner.
        if (previous) previous->gameObject()->SetActive(false);
        auto* img = previous = Widget<Image>({100, 100}, c.size);
        img->sprite = "test_card";
        img->type = ImageType::Sliced;
        UiDrawList list = Draw();
        ASSERT_EQ(list.Vertices().size(), c.patches * 4u) << c.size.x << "x" << c.size.y;
        const UiVertex* first = &list.Vertices()[0];  // the top-left corner: its own pixels, unscaled
        EXPECT_FLOAT_EQ(first[2].position.x - first[0].position.x, c.corner);
        EXPECT_FLOAT_EQ(first[2].position.y - first[0].position.y, c.corner);
        // The sampled area stays the full 20 pixels even where the corner is drawn at 15 or 10, so
        // the corner art shrinks rather than being cut off.
        EXPECT_FLOAT_EQ(first[2].uv.x, 20.0f / 64.0f);
        const UiVertex* last = &list.Vertices()[(c.patches - 1) * 4];  // the bottom-right corner ends at the box's
        EXPECT_FLOAT_EQ(last[2].position.x, 100 + c.size.x);
        // The right margin starts at 64 - 20 = 44 in the texture.
        EXPECT_FLOAT_EQ(last[0].uv.x, 44.0f / 64.0f);
        EXPECT_FLOAT_EQ(last[2].uv.y, 1.0f);
    }
}

TEST_F(UiRendererTest, TextUsesTheRealFontForLayoutAndDrawsItsGlyphs) {
    auto* t = Widget<Text>({0, 0}, {600, 100});
    t->text = "Loading: 50.0%";
    t->fontSize = 40;
    t->alignment = TextAnchor::MiddleCenter;
    UiDrawList list = Draw();
    const auto* measurer = dynamic_cast<const FontTextMeasurer*>(&engine_.System<UiSystem>().textMeasurer());
    ASSERT_NE(measurer, nullptr);
    auto font = AssetLibrary::Instance().GetFont("");
    ASSERT_NE(font, nullptr);
    // All glyphs come from one atlas, so a whole line of text is a single batch.
    ASSERT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches()[0].texture, font->Atlas().get());
    EXPECT_EQ(list.Vertices().size(), 4u * 13u);  // 14 characters, one of them a space
    // Centred: the glyphs span the middle of the box.
    float lo = 1e9f, hi = -1e9f;
    for (const UiVertex& v : list.Vertices()) {
        lo = std::min(lo, v.position.x);
        hi = std::max(hi, v.position.x);
    }
    // The box is 600 wide, so its middle is 300. The tolerance allows for the gap between a
    // glyph's visible edges and the space it takes up in the line.
    EXPECT_NEAR((lo + hi) * 0.5f, 300.0f, 6.0f);
    // The drawn extent has to match the font's own measure, which ties layout and drawing to the
    // same metrics.
    EXPECT_NEAR(hi - lo, font->MeasureWidth(t->text, 40), 6.0f);
}

TEST_F(UiRendererTest, RendererDrawsTheCanvasesEveryFrame) {
    Widget<Image>({0, 0}, {10, 10});
    // Draw is not called here; one engine step must carry the canvas to the backend by itself.
    HeadlessRunner(engine_).Step(1);
    EXPECT_EQ(backend_.Stats().uiDraws, 1u);
}

} // namespace
} // namespace engine
