/*
 * Layout passes are counted to show that a container lays out again when something it reads has
 * changed, and not otherwise. CountingStrip adds the counter to the normal horizontal layout, and
 * LayoutDirty sets up one strip of three chips and lets it settle before a test starts. The table
 * test applies its changes one after another to the same strip, so its cases depend on their
 * order. Further tests cover a container inside another and one built before its canvas.
 */
#include "UiFixture.h"

#include <functional>

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"

using namespace engine;

namespace {

// A horizontal strip that counts its layout passes.
class CountingStrip : public HorizontalLayoutGroup {
public:
    int passes = 0;
    // Counts, then lets the real layout run, so chip positions can be checked together with the
    // number of passes.
    void ApplyLayout() override {
        ++passes;
        HorizontalLayoutGroup::ApplyLayout();
    }
};

// A 1000x200 strip of 100x50 chips (spacing 10, no padding) inside a panel; each case changes one
// thing the layout reads, and the strip must lay out again exactly once, with the chips where
// the change puts them. Frames with no change lay out nothing.
class LayoutDirty : public UiTest {
public:
    void SetUp() override {
        Canvas* canvas = MakeCanvas();
        panel = MakeRect("Panel", canvas, {0, 0}, {0, 0}, {1000, 200});
        // With the pivot and the position at the lower-left screen corner, the strip starts at x 0
        // and Left() reads as the offset within it.
        panel->pivot = {0, 0};
        auto* g = GameObject::Create("Strip", &panel->transform());
        stripRect = &RectTransform::Of(*g);
        stripRect->Stretch();
        strip = g->AddComponent<CountingStrip>();
        strip->spacing = 10;
        for (int i = 0; i < 3; ++i) chips.push_back(AddChip());
        // Uses up the passes caused by building the strip, so that later counts start from a
        // settled state.
        runner.Step(3);
    }
    RectTransform* AddChip() {
        auto* g = GameObject::Create("Chip", &stripRect->transform());
        auto& rt = RectTransform::Of(*g);
        rt.sizeDelta = {100, 50};
        return &rt;
    }
    float Left(int i) { return chips[size_t(i)]->ScreenRect().min().x; }

    // The fixture's members are public because the case lambdas reach them through a LayoutDirty
    // reference. A test body belongs to a derived class, which may not use protected members
    // through a reference to its base.
    RectTransform* panel = nullptr;
    RectTransform* stripRect = nullptr;
    CountingStrip* strip = nullptr;
    std::vector<RectTransform*> chips;
};

struct DirtyCase {
    const char* name;
    std::function<void(LayoutDirty&)> change;
    std::function<void(LayoutDirty&)> check;
};

TEST_F(LayoutDirty, StillScreenLaysOutNothing) {
    const int settled = strip->passes;
    runner.Step(30);
    // Asking for the nodes or casting a ray must not cause a layout when nothing has changed.
    ui().Nodes();
    ui().Raycast({500, 100});
    EXPECT_EQ(strip->passes, settled);
    EXPECT_EQ(ui().lastLayoutCount(), 0);
}

TEST_F(LayoutDirty, EachChangeLaysOutOnce) {
    // Each case starts from the state left by the one before. The chips begin at x 0, 110 and 220;
    // the added one lands at 330, and hiding the second moves the third to 110.
    const std::vector<DirtyCase> cases = {
        {"chip added", [](LayoutDirty& t) { t.chips.push_back(t.AddChip()); },
         [](LayoutDirty& t) { EXPECT_FLOAT_EQ(t.Left(3), 330); }},
        {"chip hidden", [](LayoutDirty& t) { t.chips[1]->gameObject()->SetActive(false); },
         [](LayoutDirty& t) { EXPECT_FLOAT_EQ(t.Left(2), 110); }},
        {"chip shown again", [](LayoutDirty& t) { t.chips[1]->gameObject()->SetActive(true); },
         [](LayoutDirty& t) { EXPECT_FLOAT_EQ(t.Left(2), 220); }},
        {"chip destroyed", [](LayoutDirty& t) {
             // The pointer is taken out of chips along with the object, so Left(0) then means the
             // former second chip, which has moved up to x 0.
             Destroy(t.chips[0]->gameObject());
             t.chips.erase(t.chips.begin());
         },
         [](LayoutDirty& t) { EXPECT_FLOAT_EQ(t.Left(0), 0); }},
        {"chip moved to another parent", [](LayoutDirty& t) {
             t.chips.back()->transform().SetParent(&t.panel->transform());
             // chips must list the strip's children alone, so the chip that left is dropped and
             // its replacement takes the last place at 220.
             t.chips.pop_back();
             t.chips.push_back(t.AddChip());
         },
         // The same number of children as before: the new last one gives the change away.
         [](LayoutDirty& t) { EXPECT_FLOAT_EQ(t.Left(int(t.chips.size()) - 1), 220); }},
        {"spacing changed", [](LayoutDirty& t) { t.strip->spacing = 20; },
         [](LayoutDirty& t) { EXPECT_FLOAT_EQ(t.Left(1), 120); }},
        {"alignment changed", [](LayoutDirty& t) { t.strip->childAlignment = TextAnchor::UpperRight; },
         [](LayoutDirty& t) { EXPECT_FLOAT_EQ(t.Left(int(t.chips.size()) - 1), 900); }},
        {"container resized through its parent", [](LayoutDirty& t) { t.panel->sizeDelta = {600, 200}; },
         [](LayoutDirty& t) { EXPECT_FLOAT_EQ(t.Left(int(t.chips.size()) - 1), 500); }},
        {"layout element added", [](LayoutDirty& t) {
             // The strip does not control child widths here, yet the preferred width replaces the
             // chip's own 100.
             t.chips[0]->gameObject()->AddComponent<LayoutElement>()->preferredWidth = 40;
         },
         [](LayoutDirty& t) { EXPECT_FLOAT_EQ(t.chips[0]->ScreenRect().width, 40); }},
        {"marked by hand after a size change", [](LayoutDirty& t) {
             t.chips[0]->gameObject()->GetComponent<LayoutElement>()->preferredWidth = 60;
             // The new width and the explicit mark together must still cost a single pass.
             t.strip->MarkDirty();
         },
         [](LayoutDirty& t) { EXPECT_FLOAT_EQ(t.chips[0]->ScreenRect().width, 60); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = strip->passes;
        c.change(*this);
        // Three frames but one pass allowed: the first lays the strip out and the other two must
        // find nothing to do.
        runner.Step(3);
        EXPECT_EQ(strip->passes, before + 1);
        c.check(*this);
    }
}

// Nested containers: a resize of the outer one reaches the inner one in the same pass.
TEST_F(LayoutDirty, InnerContainerFollowsTheOuterInOnePass) {
    auto* inner = GameObject::Create("Inner", &stripRect->transform());
    auto& innerRect = RectTransform::Of(*inner);
    innerRect.sizeDelta = {300, 50};
    auto* innerStrip = inner->AddComponent<CountingStrip>();
    // The dot sits against the inner container's right edge, so it shows where that edge is.
    innerStrip->childAlignment = TextAnchor::UpperRight;
    auto* dot = GameObject::Create("Dot", &innerRect.transform());
    RectTransform::Of(*dot).sizeDelta = {10, 10};
    // The outer strip now sets its children's widths. Its last child, the inner container,
    // therefore ends at the strip's right edge.
    strip->childControlWidth = strip->childForceExpandWidth = true;
    runner.Step();
    const float before = RectTransform::Of(*dot).ScreenRect().max().x;
    panel->sizeDelta = {800, 200};
    // A single call, with no frame around it. The outer strip must be laid out before the inner
    // one, or the dot would still be at the old edge instead of 200 further left.
    ui().UpdateLayout();
    EXPECT_FLOAT_EQ(RectTransform::Of(*dot).ScreenRect().max().x, before - 200);
}

} // namespace

// A container built before any canvas existed, and moved under one afterwards, is laid out.
TEST_F(UiTest, ContainerBuiltBeforeItsCanvasIsLaidOut) {
    // There is no canvas yet, so the first layout can only come from the later move under one.
    auto* g = GameObject::Create("Strip");
    RectTransform::Of(*g).sizeDelta = {1000, 200};
    g->AddComponent<HorizontalLayoutGroup>()->spacing = 10;
    std::vector<RectTransform*> chips;
    for (int i = 0; i < 2; ++i) {
        auto& rt = RectTransform::Of(*GameObject::Create("Chip", &g->transform()));
        rt.sizeDelta = {100, 50};
        chips.push_back(&rt);
    }
    Canvas* canvas = MakeCanvas();
    g->transform().SetParent(&canvas->transform());
    runner.Step();
    // Only the distance is compared, 100 of width plus 10 of spacing, because the test does not
    // fix where the strip itself lies on the screen.
    EXPECT_FLOAT_EQ(chips[1]->ScreenRect().min().x - chips[0]->ScreenRect().min().x, 110);
}
