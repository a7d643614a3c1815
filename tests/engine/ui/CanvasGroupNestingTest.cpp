#include "UiFixture.h"

using namespace engine;

namespace {

// A game button beneath, and above it a panel (a closed or faded overlay) whose canvas group lets
// presses through. Inside the panel sits a child with a canvas group of its own, holding a button
// over the game button. A tap must reach what the case says.
struct NestCase {
    const char* name;
    bool panelBlocks;        // the panel's group blocks raycasts
    bool panelInteractable;  // the panel's group lets its controls act
    float panelAlpha;
    bool childIgnoresParents;  // the child's group opts out of the panel's
    bool childOwnCanvas;       // the button sits in a canvas of its own inside the child, sorted above everything
    int beneath, inside;       // expected clicks
};

const NestCase kNestCases[] = {
    {"closed panel, child group of its own", false, false, 0.0f, false, false, 1, 0},
    {"faded panel still showing", false, true, 0.4f, false, false, 1, 0},
    {"child holding a canvas sorted on its own", false, false, 0.0f, false, true, 1, 0},
    {"open panel, child holding a canvas sorted on its own", true, true, 1.0f, false, true, 0, 1},
    {"open panel: the child button takes the tap", true, true, 1.0f, false, false, 0, 1},
    {"open panel that forbids its controls: the tap stops there", true, false, 1.0f, false, false, 0, 0},
    // The one way out, asked for explicitly: a group that ignores its parents decides alone.
    {"child group that ignores its parents", false, false, 0.0f, true, false, 0, 1},
};

class NestedCanvasGroups : public UiTest, public ::testing::WithParamInterface<NestCase> {};

TEST_P(NestedCanvasGroups, PanelThatLetsPressesThroughLetsThemThroughItsChildren) {
    const NestCase& c = GetParam();
    Canvas* canvas = MakeCanvas();
    int beneath = 0, inside = 0;
    MakeButton("Bowl", canvas, {0.5f, 0.5f}, {0, 0}, {300, 300}, &beneath);
    RectTransform* panel = MakeRect("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {800, 600});
    auto* panelGroup = panel->gameObject()->AddComponent<CanvasGroup>();
    panelGroup->blocksRaycasts = c.panelBlocks;
    panelGroup->interactable = c.panelInteractable;
    panelGroup->alpha = c.panelAlpha;
    RectTransform* child = MakeRect("Row", panel, {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto* childGroup = child->gameObject()->AddComponent<CanvasGroup>();
    childGroup->ignoreParentGroups = c.childIgnoresParents;
    Component* holder = child;
    if (c.childOwnCanvas) {
        // Drawn and hit in its own batch: the groups above it (the child's and the panel's) are
        // gathered from its parents.
        holder = MakeRect("Holder", child, {0.5f, 0.5f}, {0, 0}, {300, 300});
        auto* own = holder->gameObject()->AddComponent<Canvas>();
        own->overrideSorting = true;
        own->sortingOrder = 10;
    }
    MakeButton("Watch", holder, {0.5f, 0.5f}, {0, 0}, {200, 200}, &inside);
    Tap({960, 540});
    EXPECT_EQ(beneath, c.beneath);
    EXPECT_EQ(inside, c.inside);
}

INSTANTIATE_TEST_SUITE_P(Cases, NestedCanvasGroups, ::testing::ValuesIn(kNestCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

} // namespace
