/*
 * Builds small widget trees on a canvas and checks the draw list that comes out: order, colour,
 * alpha, fill and which widgets are left out. The tests set widget fields directly and then call
 * BuildDrawList, whose result reflects the state at the time of the call. An injected press is
 * followed by a frame step before its effect is checked.
 */
#include "UiFixture.h"

#include "engine/ui/Outline.h"

using namespace engine;

TEST_F(UiTest, DrawListIsBackToFrontWithInheritedAlphaAndFills) {
    Canvas* canvas = MakeCanvas();
    Image* bg = MakeImage("Background", canvas, {0.5f, 0.5f}, {0, 0}, {800, 600});
    bg->color = {0, 0, 0, 0.5f};
    auto* group = bg->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    Image* bar = MakeImage("SpeedBar", bg, {0.5f, 0.5f}, {0, 0}, {400, 40});
    bar->sprite = "bar";
    bar->type = ImageType::Filled;
    bar->fillMethod = ImageFillMethod::Vertical;
    bar->SetFillAmount(0.67f);
    Image* nested = MakeImage("Inner", bar, {0.5f, 0.5f}, {0, 0}, {10, 10});
    nested->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* free = MakeImage("Free", nested, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* ignoring = free->gameObject()->AddComponent<CanvasGroup>();
    ignoring->ignoreParentGroups = true;
    ignoring->alpha = 0.8f;

    const auto& items = ui().BuildDrawList();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].graphic, bg);
    // Alpha multiplies down the tree: the background has 0.5 * 0.5 = 0.25, the bar under the same
    // group 1 * 0.5 = 0.5, and the inner image 0.5 * 0.5 = 0.25. The last one ignores its parents'
    // groups and keeps its own 0.8.
    EXPECT_FLOAT_EQ(items[0].color.a, 0.25f);
    EXPECT_EQ(items[1].sprite, "bar");
    EXPECT_FLOAT_EQ(items[1].fillAmount, 0.67f);
    EXPECT_EQ(items[1].fillMethod, ImageFillMethod::Vertical);
    EXPECT_FLOAT_EQ(items[1].color.a, 0.5f);
    EXPECT_FLOAT_EQ(items[2].color.a, 0.25f);
    EXPECT_FLOAT_EQ(items[3].color.a, 0.8f);

    bar->SetFillAmount(7);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
    bar->SetFillAmount(-1);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
    bar->SetFillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
    // Out-of-range amounts are clamped silently; the one error comes from the NaN.
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(UiTest, ControlStateTintsItsGraphic) {
    Canvas* canvas = MakeCanvas();
    Button* b = MakeButton("Row", canvas, {0.5f, 0.5f}, {0, 0}, {200, 100});
    auto tintOf = [&] { return ui().BuildDrawList().at(0).color; };
    EXPECT_EQ(tintOf(), Color::White());
    b->interactable = false;
    EXPECT_EQ(tintOf(), b->colors.disabledColor);
    b->interactable = true;
    input().InjectPointerDown(960, 540);
    runner.Step();
    EXPECT_EQ(tintOf(), b->colors.pressedColor);
    b->transition = SelectableTransition::None;
    // The button is still held here, so white shows that the tint is off, not that the press
    // ended.
    EXPECT_EQ(tintOf(), Color::White());
}

TEST_F(UiTest, HiddenDisabledAndTransparentWidgetsAreNotDrawn) {
    Canvas* canvas = MakeCanvas();
    Image* hidden = MakeImage("Hidden", canvas, {0.5f, 0.5f}, {0, 0}, {10, 10});
    Image* disabled = MakeImage("Disabled", canvas, {0.5f, 0.5f}, {0, 0}, {10, 10});
    Image* clear = MakeImage("Clear", canvas, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* emptyText = MakeRect("Empty", canvas, {0.5f, 0.5f}, {0, 0}, {10, 10})->gameObject()->AddComponent<Text>();
    // Added last, so it lies on top; left as a target it would be hit before the transparent image
    // checked below.
    emptyText->raycastTarget = false;
    hidden->gameObject()->SetActive(false);
    disabled->SetEnabled(false);
    clear->color.a = 0;
    EXPECT_TRUE(ui().BuildDrawList().empty());
    // The transparent one still catches presses: it is how a screen is blocked.
    EXPECT_EQ(ui().Raycast({960, 540}), clear);
    canvas->SetEnabled(false);
    EXPECT_EQ(ui().Raycast({960, 540}), nullptr);
}
