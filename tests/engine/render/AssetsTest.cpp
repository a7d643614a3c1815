/*
 * Checks PNG files, generated textures, font layout and UI geometry by their data alone: no engine
 * or render backend is created. Textures are compared pixel by pixel, text by widths and quads,
 * and the UI list by its vertices and batches. Failed loads are checked together with their log
 * lines, so a LogCapture has to exist before the failing call.
 */
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFactory.h"
#include "engine/render/UiDrawList.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

const std::string kFont = std::string(KORVALEN_SOURCE_DIR) + "/assets/fonts/DejaVuSans.ttf";

TEST(TexturePng, RoundTripsPixelsExactly) {
    Texture t(5, 3);
    // The values fit in a byte (x reaches 200, y 200, alpha 204) and differ from pixel to pixel,
    // so swapped rows, columns or channels, or a lost alpha, would show up.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) t.SetPixel(x, y, glm::u8vec4(x * 50, y * 100, 7, 200 + x));
    const std::string path = std::string(KORVALEN_BINARY_DIR) + "/test_render_roundtrip.png";
    ASSERT_TRUE(t.WritePng(path));
    auto back = Texture::LoadPng(path);
    ASSERT_EQ(back->Width(), 5);
    ASSERT_EQ(back->Height(), 3);
    EXPECT_EQ(back->Pixels(), t.Pixels());
}

TEST(TexturePng, MissingOrBrokenFilesGiveAVisibleStandInAndAnErrorLine) {
    const std::string broken = std::string(KORVALEN_BINARY_DIR) + "/test_render_broken.png";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(broken) << "not a png";
    for (const std::string& path : {std::string("/nonexistent/none.png"), broken}) {
        // A fresh capture for each path keeps the expected count at one error.
        LogCapture log;
        auto t = Texture::LoadPng(path);
        // A failed load still returns a texture, 8 pixels wide with black and magenta in it, so
        // callers get something to draw.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Width(), 8);
        EXPECT_EQ(t->GetPixel(0, 0), glm::u8vec4(0, 0, 0, 255));
        EXPECT_EQ(t->GetPixel(2, 0), glm::u8vec4(255, 0, 255, 255));
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(path), std::string::npos);
    }
}

TEST(TextureFactory, CrowdSheetsAndFlagsAreDeterministic) {
    EXPECT_EQ(TextureFactory::CrowdSheet(4, 2, 9)->Pixels(), TextureFactory::CrowdSheet(4, 2, 9)->Pixels());
    // Only the last argument differs, so it alone must change the picture.
    EXPECT_NE(TextureFactory::CrowdSheet(4, 2, 9)->Pixels(), TextureFactory::CrowdSheet(4, 2, 10)->Pixels());
    auto flag = TextureFactory::Flag({{1, 0, 0, 1}, {0, 0, 1, 1}}, true);
    // The two colours are stacked: the first fills the top row, the second the bottom one.
    EXPECT_EQ(flag->GetPixel(0, 0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(flag->GetPixel(0, flag->Height() - 1), glm::u8vec4(0, 0, 255, 255));
}

TEST(FontAtlas, MeasuresAndLaysOutTextAndReportsBadFiles) {
    auto font = Font::Load(kFont, 32.0f);
    ASSERT_NE(font, nullptr);
    EXPECT_GT(font->MeasureWidth("WWW", 32), font->MeasureWidth("iii", 32));
    // Width grows in proportion to the size asked for, whatever size the atlas was loaded at.
    EXPECT_NEAR(font->MeasureWidth("abc", 64), 2 * font->MeasureWidth("abc", 32), 1e-3);
    // The widest line counts, not the sum of the lines.
    EXPECT_FLOAT_EQ(font->MeasureWidth("ab\nabcd", 32), font->MeasureWidth("abcd", 32));
    EXPECT_EQ(font->Layout("a b", {0, 0}, 32).size(), 2u);  // spaces make no quad
    EXPECT_EQ(font->Layout("é€", {0, 0}, 32).size(), 2u);  // outside the atlas shows as '?'
    LogCapture log;
    // Unlike a texture, a font that cannot be loaded gives null, so callers must check. Each of
    // the two failures logs one line.
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_EQ(Font::FromMemory({1, 2, 3, 4}, 32, "junk"), nullptr);
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST(FontAtlas, DecodesUtf8AndReplacesBrokenSequences) {
    // Two bytes C3 A9 give 0x03 << 6 | 0x29 = 0xE9. A broken lead byte costs one '?' and decoding
    // resumes at the very next byte, so E2 28 A1 keeps its '(' between two marks; a stray
    // continuation byte or a cut-off sequence also gives one '?'.
    struct Case {
        std::string text;
        std::vector<uint32_t> codepoints;
    } cases[] = {{"A1", {'A', '1'}},
                 {"\xC3\xA9", {0xE9}},
                 {"\xE2\x82\xAC", {0x20AC}},
                 {"\xF0\x9F\x8F\x8F", {0x1F3CF}},
                 {"\x80x", {'?', 'x'}},
                 {"\xC3", {'?'}},
                 {"\xE2\x28\xA1", {'?', '(', '?'}}};
    for (const Case& c : cases) EXPECT_EQ(Font::DecodeUtf8(c.text), c.codepoints) << c.text;
}

TEST(UiDrawList, BatchesRunsOfTheSameTextureAndClipsSeparately) {
    auto font = Font::Load(kFont, 32.0f);
    ASSERT_NE(font, nullptr);
    auto image = TextureFactory::Solid({1, 0, 0, 1});
    UiDrawList list;
    list.AddRect({0, 0}, {10, 10}, Vec4(1));
    list.AddOutline({0, 0}, {10, 10}, 1, Vec4(1));
    list.AddRect({0, 0}, {0, 10}, Vec4(1));         // empty: nothing added
    list.AddRect({0, 0}, {10, 10}, Vec4(1, 1, 1, 0));  // invisible: nothing added
    EXPECT_EQ(list.Batches().size(), 1u);
    // One quad for the rectangle and four for the sides of the outline, at six indices each: 30.
    EXPECT_EQ(list.Batches()[0].indexCount, 5u * 6u);
    list.AddText(*font, "Hi", {0, 0}, {100, 40}, 20, Vec4(1));
    list.AddText(*font, "there", {0, 40}, {100, 40}, 20, Vec4(1));
    // Both texts draw from the same font atlas and so share the second batch.
    EXPECT_EQ(list.Batches().size(), 2u);
    list.AddImage({0, 0}, {5, 5}, image, Vec4(1));
    // The same image follows, but a new clip cannot join the old batch, which makes the fourth.
    list.SetClip({0, 0, 50, 50});
    list.AddImage({0, 0}, {5, 5}, image, Vec4(1));
    EXPECT_EQ(list.Batches().size(), 4u);
    EXPECT_EQ(list.Batches()[3].clip, glm::ivec4(0, 0, 50, 50));
}

TEST(UiDrawList, FillsShowOnlyTheirAmount) {
    struct Case {
        FillMethod method;
        float amount;
        float expectWidth, expectHeight;
    } cases[] = {{FillMethod::Horizontal, 0.25f, 25, 10}, {FillMethod::Horizontal, 1.5f, 100, 10},
                 {FillMethod::Vertical, 0.5f, 100, 5}};
    for (const Case& c : cases) {
        UiDrawList list;
        list.AddFilled({0, 0}, {100, 10}, nullptr, Vec4(1), c.method, c.amount);
        ASSERT_EQ(list.Vertices().size(), 4u);
        // Vertices 0 and 2 are opposite corners of the quad, so their difference is its size. An
        // amount of 1.5 is held to 1 and shows the full 100.
        const glm::vec2 size = list.Vertices()[2].position - list.Vertices()[0].position;
        EXPECT_FLOAT_EQ(size.x, c.expectWidth);
        EXPECT_FLOAT_EQ(size.y, c.expectHeight);
    }
    UiDrawList none;
    none.AddFilled({0, 0}, {100, 10}, nullptr, Vec4(1), FillMethod::Radial360, 0.0f);
    EXPECT_TRUE(none.Empty());
    // The centre is (50, 50) and y grows downwards here, so the top-right quadrant has x from 50
    // up and y up to 50.
    none.AddFilled({0, 0}, {100, 100}, nullptr, Vec4(1), FillMethod::Radial360, 0.25f);
    // A quarter sweep clockwise from twelve o'clock stays in the top-right quadrant.
    for (const UiVertex& v : none.Vertices()) {
        EXPECT_GE(v.position.x, 50 - 1e-3);
        EXPECT_LE(v.position.y, 50 + 1e-3);
    }
}


} // namespace
} // namespace engine
