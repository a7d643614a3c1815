/*
 * One authored panel is laid out on screens of different shapes, and the canvas scaling behind it
 * is checked on its own. The parameterised test first requires the widgets to lie within the
 * screen and then taps the buttons in turn, which connects layout, hit testing and clicks. The
 * remaining tests cover the scale formula of each mode, the canvas size in reference units and a
 * refused screen size.
 */
#include "UiFixture.h"

#include <vector>

using namespace engine;

// One pause panel authored against the 1920x1080 reference: corner buttons, a centred box with
// two buttons, a bar stretched along the bottom. Laid out on other screens it must stay on screen
// and a press at each button's centre must reach that button.
namespace {

struct ScreenCase {
    int width, height;
};

const ScreenCase kScreens[] = {{1920, 1080}, {2400, 1080}, {1280, 960}, {1080, 1920}, {800, 480}};

} // namespace

class ScreenLayout : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenLayout, AnchoredWidgetsStayOnScreenAndTapsLandOnTheirButtons) {
    const ScreenCase screen = GetParam();
    // Set before the canvas is made, so the whole panel is built for this screen.
    input().SetScreenSize(screen.width, screen.height);
    Canvas* canvas = MakeCanvas();

    struct Entry {
        Button* button;
        int clicks = 0;
    };
    // Sized once and never grown afterwards: the click listeners keep references to these
    // elements, and a reallocation would leave them dangling.
    std::vector<Entry> entries(7);
    entries[0].button = MakeButton("Pause", canvas, {1, 1}, {-80, -80}, {120, 120});
    entries[1].button = MakeButton("Home", canvas, {0, 1}, {80, -80}, {120, 120});
    entries[2].button = MakeButton("Bowl", canvas, {1, 0}, {-150, 150}, {260, 160});
    entries[3].button = MakeButton("Shot", canvas, {0, 0}, {150, 150}, {260, 160});
    Image* box = MakeImage("Box", canvas, {0.5f, 0.5f}, {0, 0}, {900, 600});
    entries[4].button = MakeButton("Resume", box, {0.5f, 0.5f}, {-200, -150}, {300, 120});
    entries[5].button = MakeButton("Restart", box, {0.5f, 0.5f}, {200, -150}, {300, 120});
    // A bar along the whole bottom edge with a button at its right end.
    Image* bar = MakeImage("Bar", canvas, {0, 0}, {0, 0}, {0, 0});
    auto& barRt = *bar->gameObject()->GetComponent<RectTransform>();
    // Spread between the two bottom corners, the bar takes the canvas width, and sizeDelta adds
    // nothing to it but 40 of height. It reaches up to y 40, below the Shot and Bowl buttons,
    // which start at 70.
    barRt.SetAnchors({0, 0}, {1, 0});
    barRt.pivot = {0.5f, 0};
    barRt.sizeDelta = {0, 40};
    entries[6].button = MakeButton("BarEnd", bar, {1, 0.5f}, {-30, 0}, {40, 40});
    for (auto& e : entries) e.button->onClick.AddListener([&e] { ++e.clicks; });

    const UiRect screenRect{0, 0, float(screen.width), float(screen.height)};
    for (auto& e : entries) {
        const UiRect r = e.button->gameObject()->GetComponent<RectTransform>()->ScreenRect();
        // Checked in screen pixels, after scaling. At 800x480 the scale is 800 / 1920, about
        // 0.417, so the 120-wide Pause button is 50 pixels wide.
        EXPECT_TRUE(screenRect.ContainsRect(r))
            << e.button->name() << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
    EXPECT_TRUE(screenRect.ContainsRect(box->gameObject()->GetComponent<RectTransform>()->ScreenRect()));
    // Buttons keep the reference aspect: scaling is uniform.
    const UiRect pause = entries[0].button->gameObject()->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(pause.width, pause.height, 1e-3f);

    for (size_t i = 0; i < entries.size(); ++i) {
        Tap(Center(entries[i].button));
        // Counts add up over the loop: after the third tap the first three must be 1 and the other
        // four 0. This catches a tap that hits a wrong button as well as one that hits none.
        for (size_t k = 0; k < entries.size(); ++k)
            EXPECT_EQ(entries[k].clicks, k <= i ? 1 : 0) << "after tapping " << entries[i].button->name()
                                                          << ", " << entries[k].button->name();
    }
    // A tap on the box between its buttons lands on the box, which is no control.
    Tap(Center(box));
    // Still 1 after eight taps, so the press on the box was passed on to none of the buttons.
    for (auto& e : entries) EXPECT_EQ(e.clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout, ::testing::ValuesIn(kScreens), [](const auto& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

TEST_F(UiTest, CanvasScaleModesTable) {
    struct Case {
        CanvasScaleMode mode;
        ScreenMatchMode match;
        float matchValue;
        Vec2 screen;
        float expectedScale;
    };
    // Expand takes the smaller of the width and height ratios to 1920x1080, Shrink the larger:
    // 2400x1080 gives 1.0 and 1.25. Matching at 0.5 on 3840x540 blends ratios 2 and 0.5 to 1.0, a
    // geometric mean; a plain average would give 1.25.
    const Case cases[] = {
        {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, {1920, 1080}, 1.0f},
        {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, {2400, 1080}, 1.0f},
        {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, {1280, 960}, 1280.0f / 1920.0f},
        {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0, {2400, 1080}, 1.25f},
        {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, {2400, 1080}, 1.25f},
        {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1, {2400, 1080}, 1.0f},
        {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, {3840, 540}, 1.0f},
        {CanvasScaleMode::ConstantPixelSize, ScreenMatchMode::Expand, 0, {2400, 1080}, 2.0f},
    };
    Canvas* canvas = MakeCanvas();
    // Used by ConstantPixelSize alone. Leaving it at 2 for the other rows proves that they ignore
    // it.
    canvas->scaleFactor = 2;
    for (const Case& c : cases) {
        canvas->scaleMode = c.mode;
        canvas->matchMode = c.match;
        canvas->matchWidthOrHeight = c.matchValue;
        // ScaleFor takes the screen as an argument, so the real screen size need not change for
        // each row.
        EXPECT_NEAR(canvas->ScaleFor(c.screen), c.expectedScale, 1e-4f) << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(UiTest, ExpandKeepsTheWholeReferenceOnScreen) {
    Canvas* canvas = MakeCanvas();
    for (Vec2 s : {Vec2(1920, 1080), Vec2(2400, 1080), Vec2(1280, 960), Vec2(640, 1136)}) {
        input().SetScreenSize(int(s.x), int(s.y));
        // The size is in canvas units, screen pixels divided by the scale. For 640x1136 the scale
        // is 1/3, which gives 1920x3408: the width matches the reference and the height has room
        // to spare.
        const Vec2 size = canvas->size();
        EXPECT_GE(size.x, 1920 - 1e-2f);
        EXPECT_GE(size.y, 1080 - 1e-2f);
        EXPECT_TRUE(size.x <= 1920 + 1e-2f || size.y <= 1080 + 1e-2f) << "one axis matches the reference";
    }
}

TEST_F(UiTest, BadScreenSizeIsRefusedWithAnErrorLine) {
    // A zero width is refused: the old width stays in force and exactly one error is logged.
    input().SetScreenSize(0, 720);
    EXPECT_EQ(input().screenWidth(), 1920);
    EXPECT_EQ(log.Errors().size(), 1u);
}
