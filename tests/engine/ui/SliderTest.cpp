/*
 * Checks how a slider turns pointer presses, drags and values set from code into its own value.
 * The tests build a slider on a centred image with the UiTest helpers, inject pointer input in
 * screen pixels, run frames and only then read the result. On the fixture's 1920x1080 screen the
 * centre is (960, 540), so a track 400 wide spans x 760 to 1160, and the expected values follow
 * from that.
 */
#include "UiFixture.h"

#include "engine/ui/Slider.h"

using namespace engine;

namespace {

// The value is the press's share of the track along the direction, times 10: an x offset of 195
// gives (195 + 200) / 400 * 10 = 9.875. The offset across the direction has no effect, and y grows
// upwards, so BottomToTop reads +100 as 7.5.
struct DragCase {
    SliderDirection direction;
    Vec2 pressOffset;  // from the slider's centre, pixels
    float expected;    // value in a 0..10 range
};

// A 400x400 slider centred on screen: offsets of +-100 are a quarter of the way from the centre.
const DragCase kDragCases[] = {
    {SliderDirection::LeftToRight, {-100, 0}, 2.5f},
    {SliderDirection::LeftToRight, {100, 50}, 7.5f},
    {SliderDirection::RightToLeft, {-100, 0}, 7.5f},
    {SliderDirection::BottomToTop, {0, 100}, 7.5f},
    {SliderDirection::TopToBottom, {0, 100}, 2.5f},
    {SliderDirection::LeftToRight, {195, 0}, 9.875f},
};

} // namespace

class SliderDrag : public UiTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(SliderDrag, PressSetsTheValueAlongTheDirection) {
    Canvas* canvas = MakeCanvas();
    Image* track = MakeImage("Track", canvas, {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->direction = GetParam().direction;
    slider->SetRange(0, 10);
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    const Vec2 p = Vec2(960, 540) + GetParam().pressOffset;
    input().InjectPointerDown(p.x, p.y);
    runner.Step();
    EXPECT_NEAR(slider->value(), GetParam().expected, 1e-3f);
    // Checked before the release, so the single call belongs to the press.
    ASSERT_EQ(seen.size(), 1u);
    input().InjectPointerUp(p.x, p.y);
    runner.Step();
}

INSTANTIATE_TEST_SUITE_P(Directions, SliderDrag, ::testing::ValuesIn(kDragCases));

TEST_F(UiTest, SliderDragFollowsTheHeldPointerBeyondItsEnds) {
    Canvas* canvas = MakeCanvas();
    Image* track = MakeImage("Track", canvas, {0.5f, 0.5f}, {0, 0}, {400, 40});
    auto* slider = track->gameObject()->AddComponent<Slider>();
    // The fill starts with zero size, so the widths checked below come from the slider stretching
    // it.
    auto* fill = MakeRect("Fill", track, {0, 0}, {0, 0}, {0, 0});
    slider->fillRect = fill;
    auto* handle = MakeRect("Handle", track, {0, 0}, {0, 0}, {20, 40});
    slider->handleRect = handle;
    // No range is set here, so the middle of the track reads as 0.5 of the default 0..1.
    input().InjectPointerDown(960, 540);
    runner.Step();
    EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
    EXPECT_NEAR(fill->ScreenRect().width, 200, 1e-2f);
    EXPECT_NEAR(handle->ScreenRect().center().x, 960, 1e-2f);
    input().InjectPointerMove(2000, 900);  // off the slider, still held
    runner.Step();
    EXPECT_FLOAT_EQ(slider->value(), 1);
    EXPECT_NEAR(fill->ScreenRect().width, 400, 1e-2f);
    // Both events are queued before any frame runs. The final 0 shows that the move to x 0, left
    // of the track's start at 760, still counts before the drag ends.
    input().InjectPointerMove(0, 540);
    input().InjectPointerUp(0, 540);
    runner.Step(2);
    EXPECT_FLOAT_EQ(slider->value(), 0);
}

TEST_F(UiTest, SliderValuesFromCodeAreClampedRoundedAndChecked) {
    Canvas* canvas = MakeCanvas();
    auto* slider = MakeImage("S", canvas, {0.5f, 0.5f}, {0, 0}, {100, 10})->gameObject()->AddComponent<Slider>();
    slider->SetRange(-1, 1);
    // The row order matters: the last one leaves -0.25, which the NaN check below expects to find
    // unchanged.
    const struct {
        float in, out;
    } cases[] = {{0.3f, 0.3f}, {5, 1}, {-7, -1}, {-0.25f, -0.25f}};
    for (const auto& c : cases) {
        slider->SetValue(c.in);
        EXPECT_FLOAT_EQ(slider->value(), c.out);
    }
    slider->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->value(), -0.25f);
    EXPECT_EQ(log.Errors().size(), 1u);
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    slider->SetValue(6.6f);
    EXPECT_FLOAT_EQ(slider->value(), 7);
    // The value is 7 at this point, so the swapped range 2..5 also pulls it down to 5. The swap
    // logs the second error; clamping and rounding logged none.
    slider->SetRange(5, 2);  // reversed: swapped
    EXPECT_FLOAT_EQ(slider->minValue(), 2);
    EXPECT_FLOAT_EQ(slider->value(), 5);
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(UiTest, NonInteractableSliderIgnoresPresses) {
    Canvas* canvas = MakeCanvas();
    auto* slider = MakeImage("Swing", canvas, {0.5f, 0.5f}, {0, 0}, {400, 40})->gameObject()->AddComponent<Slider>();
    slider->SetRange(-1, 1);
    slider->interactable = false;
    Tap({1100, 540});
    EXPECT_FLOAT_EQ(slider->value(), 0);
    slider->interactable = true;
    Tap({1100, 540});
    // x 1100 is (1100 - 760) / 400 = 0.85 along the track, and -1 + 0.85 * 2 = 0.7.
    EXPECT_NEAR(slider->value(), 0.7f, 1e-4f);
}
