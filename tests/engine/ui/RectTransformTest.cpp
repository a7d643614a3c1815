/*
 * Rectangles on screen are compared with values worked out by hand from anchors, pivot, offset and
 * size. The parameterised cases place one child in a fixed parent; the other tests cover
 * stretching with insets, rotation and scale about the pivot, and a parent that has no
 * RectTransform. No frame is run between a change and the check, so the geometry must be computed
 * from the current values when it is asked for.
 */
#include "UiFixture.h"

using namespace engine;

namespace {

struct RectCase {
    const char* name;
    // The size is the anchor span times the parent's size plus sizeDelta: full stretch with {-20,
    // -40} gives 400 - 20 = 380 by 200 - 40 = 160. The pivot is the point of the child that sits
    // at the anchor point: with pivot {0, 1} at the parent's centre (300, 150), a 60x60 child
    // starts at (300, 90).
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    UiRect expected;  // screen pixels, y up, on a 1920x1080 screen inside a 400x200 parent at (100, 50)
};

// The parent occupies x 100..500, y 50..250.
const RectCase kRectCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {250, 130, 100, 40}},
    {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 50}, {110, 70, 50, 50}},
    {"upper-right, pivot at its corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 30}, {440, 210, 50, 30}},
    {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 70, 380, 160}},
    {"stretched horizontally, fixed height at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {100, 220, 400, 30}},
    {"pivot off-centre moves the anchored point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {60, 60}, {300, 90, 60, 60}},
    {"anchors spanning the right half", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {0, 0}, {305, 50, 200, 200}},
};

} // namespace

class RectTransformCases : public UiTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectTransformCases, ScreenRectFollowsAnchorsPivotAndOffsets) {
    const RectCase& c = GetParam();
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = MakeRect("Parent", canvas, {0, 0}, {100, 50}, {400, 200});
    // Puts the parent's lower-left corner, not its centre, at (100, 50), as the expected values
    // assume.
    parent->pivot = {0, 0};
    auto* g = GameObject::Create("Child", &parent->transform());
    auto& rt = RectTransform::Of(*g);
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.anchoredPosition;
    rt.sizeDelta = c.sizeDelta;
    const UiRect r = rt.ScreenRect();
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
    EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Anchoring, RectTransformCases, ::testing::ValuesIn(kRectCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // Commas, hyphens and spaces are not allowed in test names, so they
                             // turn into underscores.
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(UiTest, OffsetsRoundTripAndStretchFillsTheParent) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {10, 10});
    // The first pair is the inset from left and bottom, the second from right and top. The second
    // comes back negative from offsetMax, which is measured from the upper-right anchor.
    rt->Stretch({20, 30}, {40, 50});
    EXPECT_EQ(rt->offsetMin(), Vec2(20, 30));
    EXPECT_EQ(rt->offsetMax(), Vec2(-40, -50));
    const UiRect r = rt->ScreenRect();
    EXPECT_NEAR(r.x, 20, 1e-3f);
    EXPECT_NEAR(r.y, 30, 1e-3f);
    EXPECT_NEAR(r.width, 1920 - 60, 1e-3f);
    EXPECT_NEAR(r.height, 1080 - 80, 1e-3f);

    // With both anchors on one point the parent adds nothing to the size, so the rectangle is
    // exactly what SetSize asks for.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSize({300, 100});
    EXPECT_NEAR(rt->rect().width, 300, 1e-3f);
    EXPECT_NEAR(rt->rect().height, 100, 1e-3f);
}

TEST_F(UiTest, RotationAndScaleTurnTheRectangleAboutItsPivot) {
    Canvas* canvas = MakeCanvas();
    RectTransform* wheel = MakeRect("Wheel", canvas, {0.5f, 0.5f}, {0, 0}, {200, 100});
    wheel->transform().SetLocalEulerAngles({0, 0, 90});
    // ScreenRect is the upright box around the turned rectangle, so width and height change places
    // while the centre stays put.
    const UiRect r = wheel->ScreenRect();
    EXPECT_NEAR(r.width, 100, 1e-2f);
    EXPECT_NEAR(r.height, 200, 1e-2f);
    EXPECT_NEAR(r.center().x, 960, 1e-2f);
    // Counter-clockwise: the local +x edge now points up.
    const auto corners = wheel->ScreenCorners();
    // Corner 3 is the local lower right, (100, -50) from the pivot. A quarter turn takes it to
    // (50, 100), which is (1010, 640) on the screen.
    EXPECT_NEAR(corners[3].x, 1010, 1e-2f);
    EXPECT_NEAR(corners[3].y, 640, 1e-2f);
    EXPECT_NEAR(wheel->transform().localEulerAngles().z, 90, 1e-3f);

    wheel->transform().SetLocalEulerAngles({0, 0, 0});
    wheel->transform().SetLocalScale({2, 0.5f, 1});
    const UiRect s = wheel->ScreenRect();
    EXPECT_NEAR(s.width, 400, 1e-2f);
    EXPECT_NEAR(s.height, 50, 1e-2f);
    // Scaled to 400x50, the half sizes are 200 and 25, so 190 to the right is inside and 30 above
    // is outside.
    EXPECT_TRUE(wheel->ContainsScreenPoint({960 + 190, 540}));
    EXPECT_FALSE(wheel->ContainsScreenPoint({960, 540 + 30}));
}

TEST_F(UiTest, ObjectsWithoutRectTransformFillTheirParent) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("Panel", canvas, {0, 0}, {100, 100}, {200, 200});
    panel->pivot = {0, 0};
    // This object is never given a RectTransform. It must act as a full-size parent, so the
    // stretched child gets the panel's own rectangle.
    auto* group = GameObject::Create("Group", &panel->transform());
    auto* child = GameObject::Create("Child", &group->transform());
    auto& rt = RectTransform::Of(*child);
    rt.Stretch();
    EXPECT_EQ(rt.ScreenRect(), (UiRect{100, 100, 200, 200}));
}
