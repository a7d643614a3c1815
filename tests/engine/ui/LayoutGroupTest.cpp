/*
 * Exact child rectangles are checked for the horizontal, vertical and grid layout groups. The
 * fixture makes a container on a canvas of its own and fills it with children at a deliberately
 * wrong position, so a correct result has to come from the layout. The table tests force an update
 * directly, while the list test runs frames to show that later rows join too. As y points up, the
 * first row has the highest y.
 */
#include "UiFixture.h"

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"

using namespace engine;

// Containers are 1000x200 (horizontal) or 200x1000 (vertical), lower-left at the screen origin,
// with 10 units of padding all round; children are 100x50 unless a case says otherwise.
class LayoutFixture : public UiTest {
protected:
    RectTransform* Container(Vec2 size) {
        Canvas* canvas = MakeCanvas();
        RectTransform* c = MakeRect("Strip", canvas, {0, 0}, {0, 0}, size);
        // Makes anchoredPosition the lower-left corner, so the expected values can be read as
        // distances from the container's edges.
        c->pivot = {0, 0};
        return c;
    }
    std::vector<RectTransform*> Children(RectTransform* parent, int n, Vec2 size = {100, 50}) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i) {
            // Scene code only parents the chip and sets its scale; the layout places it.
            auto* g = GameObject::Create("Chip" + std::to_string(i), &parent->transform());
            auto& rt = RectTransform::Of(*g);
            rt.sizeDelta = size;
            // A position no layout here would give. A child that still has it afterwards was left
            // alone, which the ignored child relies on.
            rt.anchoredPosition = {999, 999};
            out.push_back(&rt);
        }
        return out;
    }
    static Vec2 Min(RectTransform* r) { return r->ScreenRect().min(); }
    static Vec2 Size(RectTransform* r) { return r->ScreenRect().size(); }
};

TEST_F(LayoutFixture, HorizontalTable) {
    struct Case {
        const char* name;
        TextAnchor align;
        bool controlWidth, expandWidth;
        std::vector<Vec2> mins;
        std::vector<Vec2> sizes;
    };
    // Padding 10 and spacing 5. The block is 3 * 100 + 2 * 5 = 310 wide, so centred it starts at
    // 10 + (980 - 310) / 2 = 345 and right-aligned at 990 - 310 = 680. Expanded slots are (980 -
    // 10) / 3 = 323.333 wide; a 100-wide child centred in the first starts at 121.667.
    const Case cases[] = {
        {"upper left, own sizes", TextAnchor::UpperLeft, false, false,
         {{10, 140}, {115, 140}, {220, 140}}, {{100, 50}, {100, 50}, {100, 50}}},
        {"middle centre block", TextAnchor::MiddleCenter, false, false,
         {{345, 75}, {450, 75}, {555, 75}}, {{100, 50}, {100, 50}, {100, 50}}},
        {"lower right block", TextAnchor::LowerRight, false, false,
         {{680, 10}, {785, 10}, {890, 10}}, {{100, 50}, {100, 50}, {100, 50}}},
        {"expanded slots, children centred in them", TextAnchor::UpperCenter, false, true,
         {{121.667f, 140}, {450, 140}, {778.333f, 140}}, {{100, 50}, {100, 50}, {100, 50}}},
        {"controlled and expanded: children fill", TextAnchor::UpperLeft, true, true,
         {{10, 140}, {338.333f, 140}, {666.667f, 140}}, {{323.333f, 50}, {323.333f, 50}, {323.333f, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* strip = Container({1000, 200});
        auto* layout = strip->gameObject()->AddComponent<HorizontalLayoutGroup>();
        layout->padding = {10, 10, 10, 10};
        layout->spacing = 5;
        layout->childAlignment = c.align;
        layout->childControlWidth = c.controlWidth;
        layout->childForceExpandWidth = c.expandWidth;
        auto kids = Children(strip, 3);
        // Lays out now instead of waiting for a frame, after the children have been added.
        Canvas::ForceUpdateCanvases();
        for (size_t i = 0; i < kids.size(); ++i) {
            EXPECT_NEAR(Min(kids[i]).x, c.mins[i].x, 1e-2f) << i;
            EXPECT_NEAR(Min(kids[i]).y, c.mins[i].y, 1e-2f) << i;
            EXPECT_NEAR(Size(kids[i]).x, c.sizes[i].x, 1e-2f) << i;
            EXPECT_NEAR(Size(kids[i]).y, c.sizes[i].y, 1e-2f) << i;
        }
        // Each case makes a new canvas, so the finished one is switched off to keep it out of the
        // cases that follow.
        strip->canvas()->gameObject()->SetActive(false);
    }
}

TEST_F(LayoutFixture, VerticalListSkipsHiddenAndIgnoredChildrenAndHonoursPreferredSizes) {
    RectTransform* list = Container({200, 1000});
    auto* layout = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->padding = {10, 10, 10, 10};
    layout->spacing = 4;
    layout->childControlWidth = true;
    layout->childForceExpandWidth = true;
    auto kids = Children(list, 4);
    // A hidden child takes neither height nor spacing, so the third child follows the first
    // directly.
    kids[1]->gameObject()->SetActive(false);
    // Only the width is controlled here, yet the preferred height replaces the child's own 50.
    kids[2]->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 80;
    auto* free = Children(list, 1)[0];
    free->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    runner.Step();
    // From the top: 1000 - 10 - 50 = 940, then 940 - 4 - 80 = 856, then 856 - 4 - 50 = 802. The
    // width is 200 less both paddings.
    EXPECT_EQ(kids[0]->ScreenRect(), (UiRect{10, 940, 180, 50}));
    EXPECT_EQ(kids[2]->ScreenRect(), (UiRect{10, 856, 180, 80}));
    EXPECT_EQ(kids[3]->ScreenRect(), (UiRect{10, 802, 180, 50}));
    EXPECT_EQ(free->anchoredPosition, Vec2(999, 999));

    // Rows added at run time join the list on the next frame.
    auto extra = Children(list, 1);
    runner.Step();
    // The ignored child comes before this one among the siblings and still leaves no gap.
    EXPECT_NEAR(Min(extra[0]).y, 802 - 4 - 50, 1e-2f);
}

TEST_F(LayoutFixture, GridTable) {
    struct Case {
        const char* name;
        GridConstraint constraint;
        int count;
        GridAxis axis;
        int children;
        // The last child is enough to check, since its cell depends on the column count, the row
        // count and the fill direction together.
        Vec2 expectedMinOfLast;
    };
    // 1000x200 container, padding 10, cells 100x50, spacing 10x10.
    const Case cases[] = {
        {"nine columns fit, the tenth cell wraps", GridConstraint::Flexible, 0, GridAxis::Horizontal, 10, {10, 80}},
        {"flexible second row", GridConstraint::Flexible, 0, GridAxis::Horizontal, 12, {230, 80}},
        {"two fixed columns", GridConstraint::FixedColumnCount, 2, GridAxis::Horizontal, 5, {10, 20}},
        {"two fixed rows", GridConstraint::FixedRowCount, 2, GridAxis::Horizontal, 5, {120, 80}},
        {"columns first", GridConstraint::FixedRowCount, 2, GridAxis::Vertical, 5, {230, 140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* box = Container({1000, 200});
        auto* grid = box->gameObject()->AddComponent<GridLayoutGroup>();
        grid->padding = {10, 10, 10, 10};
        grid->cellSize = {100, 50};
        grid->spacing = {10, 10};
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        grid->startAxis = c.axis;
        // The odd size 7x7 must be replaced by cellSize, which the size check on the last child
        // confirms.
        auto kids = Children(box, c.children, {7, 7});
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(Size(kids.back()), Vec2(100, 50));
        EXPECT_NEAR(Min(kids.back()).x, c.expectedMinOfLast.x, 1e-2f);
        EXPECT_NEAR(Min(kids.back()).y, c.expectedMinOfLast.y, 1e-2f);
        box->canvas()->gameObject()->SetActive(false);
    }
}
