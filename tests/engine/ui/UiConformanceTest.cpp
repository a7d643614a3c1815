// The UI behaviours the game's screens depend on, one row per case.
#include "UiFixture.h"

#include <functional>

#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;

// Declared ahead because a row's function takes the fixture by reference, while the fixture itself
// is parameterised by the row type.
class UiConformance;

namespace {

// One behaviour to check: the name becomes part of the test's name, and run does the work on a
// fixture of its own.
struct ConformanceRow {
    const char* name;
    std::function<void(UiConformance&)> run;
};

} // namespace

// The fixture's helpers are protected, and the row functions are free functions, so the ones they
// need are made public here.
class UiConformance : public UiTest, public ::testing::WithParamInterface<ConformanceRow> {
public:
    using UiTest::input;
    using UiTest::MakeButton;
    using UiTest::MakeCanvas;
    using UiTest::MakeImage;
    using UiTest::Tap;
    using UiTest::ui;
    using UiTest::Center;
    // Gives the row functions access to the protected runner.
    HeadlessRunner& frames() { return runner; }
};

namespace {

// Set a slider value / toggle from code: the bound handler is not called.
void ValuesFromCodeAreSilent(UiConformance& t) {
    Canvas* canvas = t.MakeCanvas();
    Image* track = t.MakeImage("Music", canvas, {0.5f, 0.5f}, {0, 0}, {400, 40});
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->SetRange(0.0001f, 1);
    int sliderCalls = 0;
    slider->onValueChanged.AddPersistentListener([&](float) { ++sliderCalls; });

    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    Toggle* toggles[3];
    int toggleCalls[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        Image* img = t.MakeImage("Quality" + std::to_string(i), canvas, {0.5f, 0.5f}, {-300.0f + 300.0f * i, -200},
                                 {80, 80});
        toggles[i] = img->gameObject()->AddComponent<Toggle>();
        toggles[i]->SetGroup(group);
        toggles[i]->onValueChanged.AddPersistentListener([&toggleCalls, i](bool) { ++toggleCalls[i]; });
    }
    // Lets the group settle its starting state before any value is set from code.
    t.frames().Step();

    slider->SetValue(0.75f);
    // Gives 0.0001 + 0.2 * 0.9999, about 0.2, so the tap at the end is a real change of value.
    slider->SetNormalizedValue(0.2f);
    // Going 1, 2, 1 makes the group switch members off as well as on, and those knock-on changes
    // must be silent too.
    toggles[1]->SetIsOn(true);  // a stored level switches its toggle on
    toggles[2]->SetIsOn(true);
    toggles[1]->SetIsOn(true);
    t.frames().Step(2);

    EXPECT_EQ(sliderCalls, 0);
    EXPECT_EQ(toggleCalls[0] + toggleCalls[1] + toggleCalls[2], 0);
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_FALSE(toggles[2]->isOn());

    // The player's own changes do call them.
    t.Tap(UiConformance::Center(toggles[2]));
    EXPECT_EQ(toggleCalls[1], 1);  // switched off by the group
    EXPECT_EQ(toggleCalls[2], 1);
    // 100 right of the centre is (200 + 100) / 400 = 0.75 of the track, or 0.750075 in this range,
    // which is why the check allows 1e-3.
    t.Tap(UiConformance::Center(track) + Vec2(100, 0));
    EXPECT_EQ(sliderCalls, 1);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
}

// Canvas group alpha 0, blocks raycasts off: children invisible and click-through.
void HiddenGroupIsInvisibleAndClickThrough(UiConformance& t) {
    Canvas* canvas = t.MakeCanvas();
    int below = 0, above = 0;
    Button* under = t.MakeButton("Under", canvas, {0.5f, 0.5f}, {0, 0}, {300, 300}, &below);
    // Created after the button beneath and larger than it, so it covers that button completely.
    // The first tap proves that it blocks before the group is changed.
    Image* panel = t.MakeImage("ScorecardPanel", canvas, {0.5f, 0.5f}, {0, 0}, {800, 600});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    t.MakeButton("Close", panel, {0.5f, 0.5f}, {0, 0}, {200, 200}, &above);

    t.Tap({960, 540});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    // Alpha takes the panel and its button out of the draw list, and blocksRaycasts lets the tap
    // through to what lies below.
    group->alpha = 0;
    group->blocksRaycasts = false;
    const auto& items = t.ui().BuildDrawList();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].graphic->gameObject(), under->gameObject()) << "only the button beneath is drawn";
    t.Tap({960, 540});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
}

// Button on a panel at time scale 0: click delivered (and at other scales).
void ButtonClicksAtTimeScaleZero(UiConformance& t) {
    for (float scale : {0.0f, 1.0f, 0.25f}) {
        // The fixture puts the time scale back to 1 when the test ends.
        Time::timeScale = scale;
        Canvas* canvas = t.MakeCanvas("Canvas" + std::to_string(scale));
        Image* panel = t.MakeImage("PausePanel", canvas, {0.5f, 0.5f}, {0, 0}, {900, 600});
        int clicks = 0;
        Button* resume = t.MakeButton("Resume", panel, {0.5f, 0.5f}, {0, -100}, {300, 120}, &clicks);
        t.Tap(UiConformance::Center(resume));
        EXPECT_EQ(clicks, 1) << "time scale " << scale;
        // Takes this round's button out of the way of the next tap at the same spot. Its listener
        // also holds a pointer to clicks, which ends with this pass of the loop, so it must not be
        // called again.
        canvas->gameObject()->SetActive(false);
    }
}

// Names must be unique and made of letters, digits and underscores, since GoogleTest uses them as
// test names.
const ConformanceRow kRows[] = {
    {"SliderOrToggleSetFromCodeCallsNoHandler", ValuesFromCodeAreSilent},
    {"CanvasGroupAlphaZeroNoRaycastsInvisibleAndClickThrough", HiddenGroupIsInvisibleAndClickThrough},
    {"ButtonOnAPanelClickedAtTimeScaleZero", ButtonClicksAtTimeScaleZero},
};

} // namespace

TEST_P(UiConformance, Row) { GetParam().run(*this); }

INSTANTIATE_TEST_SUITE_P(Ui, UiConformance, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });
