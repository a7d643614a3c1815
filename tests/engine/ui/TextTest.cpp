/*
 * Checks how text is split into lines and what a text widget hands to the draw list. The first
 * test calls Text::Wrap directly with a measurer of one unit per character, so widths in its table
 * are character counts. The others build a widget, call BuildDrawList and inspect the single item
 * that comes back, in screen pixels.
 */
#include "UiFixture.h"

#include "engine/ui/Outline.h"
#include "engine/ui/TextMeasurer.h"

using namespace engine;

TEST(TextWrap, Table) {
    FixedAdvanceTextMeasurer m(1.0f, 1.0f);  // one unit per character at size 1
    const struct {
        const char* text;
        float width;
        bool wrap;
        // A space at a break is dropped, a word longer than the width is cut between characters,
        // and empty text still gives one empty line. The accented row is counted in characters,
        // not bytes: its first word is 5 bytes but 3 characters, so it fits in 4.
        std::vector<std::string> lines;
    } cases[] = {
        {"short", 10, true, {"short"}},
        {"two words", 5, true, {"two", "words"}},
        {"the quick brown fox", 10, true, {"the quick", "brown fox"}},
        {"line one\nline two", 100, true, {"line one", "line two"}},
        {"abcdefghij", 4, true, {"abcd", "efgh", "ij"}},
        {"no wrapping at all", 4, false, {"no wrapping at all"}},
        {"", 10, true, {""}},
        {"\xC3\xA9t\xC3\xA9 caf\xC3\xA9", 4, true, {"\xC3\xA9t\xC3\xA9", "caf\xC3\xA9"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Text::Wrap(c.text, c.width, 1, m, c.wrap), c.lines) << c.text;
}

TEST_F(UiTest, PlayerTextIsShownExactlyAsTyped) {
    Canvas* canvas = MakeCanvas();
    auto* rt = MakeRect("Name", canvas, {0.5f, 0.5f}, {0, 0}, {1000, 100});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->fontSize = 40;
    // Markup, placeholders and a backslash followed by n (two characters, not a line break) must
    // all pass through untouched. At 22 units a character the 41 characters take 902 of the 1000
    // units, so wrapping does not split them.
    text->text = "<b>Sam</b> <color=red>X</color> {0} %s \\n";
    const auto& items = ui().BuildDrawList();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, UiDrawItem::Kind::Text);
    EXPECT_EQ(items[0].text, text->text);
    ASSERT_EQ(items[0].lines.size(), 1u);
    EXPECT_EQ(items[0].lines[0], text->text);
}

TEST_F(UiTest, TextItemCarriesPixelMetricsOutlineAndTruncation) {
    input().SetScreenSize(960, 540);  // half the reference: everything at scale 0.5
    Canvas* canvas = MakeCanvas();
    auto* rt = MakeRect("Label", canvas, {0.5f, 0.5f}, {0, 0}, {160, 100});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->fontSize = 40;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = {1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    text->text = "aaaa bbbb cccc";
    auto* outline = rt->gameObject()->AddComponent<Outline>();
    outline->effectColor = {1, 0, 0, 1};
    outline->effectDistance = {-2, -2};

    const auto& items = ui().BuildDrawList();
    ASSERT_EQ(items.size(), 1u);
    const UiDrawItem& t = items[0];
    EXPECT_FLOAT_EQ(t.fontSize, 20);
    EXPECT_FLOAT_EQ(t.lineHeight, 0.5f * 40 * 1.2f);
    EXPECT_EQ(t.lines, (std::vector<std::string>{"aaaa", "bbbb", "cccc"}));  // 88 units a word, 198 for two
    EXPECT_EQ(t.alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(t.color, text->color);
    EXPECT_TRUE(t.outline);
    EXPECT_EQ(t.outlineColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(t.outlineDistance, Vec2(-1, -1));
    // The box is 160x100 units, so 80x50 pixels about the screen centre (480, 270), which puts its
    // corner at 440, 245.
    EXPECT_EQ(t.screenRect, (UiRect{440, 245, 80, 50}));

    // A third line would need 144 units. The list is built again to pick up the new mode.
    text->verticalOverflow = VerticalWrapMode::Truncate;  // two 48-unit lines fit in 100
    EXPECT_EQ(ui().BuildDrawList()[0].lines.size(), 2u);
}
