// The screen check: one small screen per row, with what the check must say about it.
#include "UiFixture.h"

#include <algorithm>
#include <functional>
#include <sstream>

#include "engine/ui/Outline.h"
#include "engine/ui/ScreenCheck.h"

using namespace engine;

class ScreenCheckTest;

namespace {

struct ScreenRow {
    const char* name;
    std::function<void(ScreenCheckTest&)> build;
    const char* finding;  // a part of a finding expected, or null for a clean screen
    int behindBox = 0;    // controls expected under a box over the whole screen
    int findings = 1;     // a covered control is also painted over, its label too
};

}  // namespace

class ScreenCheckTest : public UiTest, public ::testing::WithParamInterface<ScreenRow> {
public:
    using UiTest::MakeButton;
    using UiTest::MakeCanvas;
    using UiTest::MakeImage;
    Canvas* canvas = nullptr;
    Canvas* Main() {
        if (!canvas) canvas = MakeCanvas("Screen");
        return canvas;
    }
    Image* Box(const std::string& name, Vec2 pos, Vec2 size, Color color, Component* parent = nullptr) {
        Image* i = MakeImage(name, parent ? parent : Main(), {0.5f, 0.5f}, pos, size);
        i->color = color;
        return i;
    }
    Text* Words(const std::string& name, Component* parent, const std::string& text, Vec2 size, int fontSize = 30,
                Color color = Color::White()) {
        auto* t = MakeRect(name, parent, {0.5f, 0.5f}, {0, 0}, size)->gameObject()->AddComponent<Text>();
        t->text = text;
        t->fontSize = fontSize;
        t->color = color;
        t->raycastTarget = false;
        return t;
    }
    // A labelled button, as the game's screens make them.
    Button* Labelled(const std::string& name, Component* parent, Vec2 pos, Vec2 size = {300, 90}) {
        Button* b = MakeButton(name, parent, {0.5f, 0.5f}, pos, size);
        b->gameObject()->GetComponent<Image>()->color = {0.1f, 0.2f, 0.5f, 1};
        Words("Label", b, name, size);
        return b;
    }
};

namespace {

const Color kWhite{1, 1, 1, 1}, kNavy{0.09f, 0.15f, 0.3f, 1};

const ScreenRow kRows[] = {
    {"ReadableRowsAreClean", [](ScreenCheckTest& t) { t.Words("Name", t.Box("Row", {0, 0}, {600, 48}, kNavy), "Ravi Sen", {580, 44}); },
     nullptr},
    {"WhiteTextOnAWhiteRow", [](ScreenCheckTest& t) { t.Words("Name", t.Box("Row", {0, 0}, {600, 48}, kWhite), "Ravi Sen", {580, 44}); },
     "contrast 1.00:1"},
    {"TranslucentBoxesAddUpOverTheField",
     [](ScreenCheckTest& t) {
         Image* box = t.Box("Box", {0, 0}, {600, 100}, {1, 1, 1, 0.5f});
         t.Words("Hint", box, "SWIPE", {580, 90}, 40, {1, 0.85f, 0.2f, 1});
     },
     "contrast"},
    {"AnOutlineCarriesTextOverAnything",
     [](ScreenCheckTest& t) {
         Text* w = t.Words("Hint", t.Box("Sky", {0, 0}, {600, 100}, kWhite), "AIM", {580, 90});
         w->gameObject()->AddComponent<Outline>()->effectColor = {0, 0, 0, 0.9f};
     },
     nullptr},
    {"TextWiderThanItsBox",
     [](ScreenCheckTest& t) {
         Text* w = t.Words("Extras", t.Box("Bar", {0, 0}, {600, 60}, kNavy), "EXTRAS 12 (W 5, NB 4, B 3)", {120, 50});
         w->horizontalOverflow = HorizontalWrapMode::Overflow;
     },
     "px wide in a box"},
    {"LinesCutOffAtTheBottom",
     [](ScreenCheckTest& t) {
         Text* w = t.Words("Squad", t.Box("Box", {0, 0}, {600, 200}, kNavy), "one\ntwo\nthree\nfour", {400, 80});
         w->verticalOverflow = VerticalWrapMode::Truncate;
     },
     "lines cut off"},
    {"AControlUnderAHigherCanvas",
     [](ScreenCheckTest& t) {
         t.Labelled("SpeedBar", t.Main(), {0, -470});
         Canvas* over = t.MakeCanvas("Scores", 50);
         t.Box("ScoreBar", {0, -480}, {1920, 120}, kNavy, over);
     },
     "covered by Scores/ScoreBar", 0, 3},
    {"AControlWhoseCentreAloneIsCovered",
     [](ScreenCheckTest& t) {
         t.Labelled("GROUND", t.Main(), {0, 0}, {300, 120});
         Canvas* over = t.MakeCanvas("Scores", 50);
         t.Box("Strip", {0, -20}, {400, 60}, kNavy, over);
     },
     "covered by Scores/Strip", 0, 3},
    {"ABarPaintedOverByALaterCanvas",
     [](ScreenCheckTest& t) {
         t.Box("SpeedBar", {0, -470}, {600, 30}, {0.2f, 0.85f, 0.3f, 1});
         Canvas* over = t.MakeCanvas("Scores", 50);
         t.Box("ScoreBar", {0, -480}, {1920, 120}, kNavy, over)->raycastTarget = false;
     },
     "drawn over by Scores/ScoreBar"},
    {"AReadoutOfALaterCanvasOverAControlsEdge",
     [](ScreenCheckTest& t) {
         t.Labelled("DEFEND", t.Main(), {0, 0});
         Canvas* over = t.MakeCanvas("Scores", 50);
         t.Box("TargetBox", {150, 0}, {100, 90}, kNavy, over)->raycastTarget = false;
     },
     "partly hidden by Scores/TargetBox"},
    {"AControlOffTheScreen", [](ScreenCheckTest& t) { t.Labelled("LOFT", t.Main(), {1000, 0}); }, "outside the screen"},
    {"TwoControlsOverlapping",
     [](ScreenCheckTest& t) {
         t.Labelled("LOFT", t.Main(), {0, 0});
         t.Labelled("BOWL", t.Main(), {250, 0});
     },
     "overlaps"},
    {"AControlWithoutTextOrIcon",
     [](ScreenCheckTest& t) { t.MakeButton("Field0", t.Main(), {0.5f, 0.5f}, {0, 0}, {100, 70}); },
     "neither a text nor an icon"},
    {"AnIconIsALabel",
     [](ScreenCheckTest& t) {
         t.MakeButton("Pause", t.Main(), {0.5f, 0.5f}, {0, 0}, {100, 70})->gameObject()->GetComponent<Image>()->sprite = "pause_icon";
     },
     nullptr},
    {"AFadedOutControlStillPressable",
     [](ScreenCheckTest& t) {
         Button* b = t.Labelled("BOWL", t.Main(), {0, 0});
         b->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
     },
     "invisible"},
    {"ControlsUnderABoxOverTheWholeScreenAreOutOfPlay",
     [](ScreenCheckTest& t) {
         t.Labelled("BOWL", t.Main(), {0, -300});
         t.Labelled("LOFT", t.Main(), {0, 300});
         Canvas* over = t.MakeCanvas("Pause", 50);
         Image* dim = t.MakeImage("Dim", over, {0.5f, 0.5f}, {0, 0}, {0, 0});
         RectTransform::Of(*dim->gameObject()).Stretch();
         dim->color = {0, 0, 0, 0.55f};
         t.Labelled("RESUME", dim, {0, 0});
     },
     nullptr, 2},
};

}  // namespace

TEST_P(ScreenCheckTest, SaysWhatAPlayerWouldMeet) {
    GetParam().build(*this);
    runner.Step(1);
    const ScreenCheck::Report r = ScreenCheck::Run(ui());
    std::ostringstream printed;
    ScreenCheck::Print(printed, GetParam().name, {1920, 1080}, r);
    if (!GetParam().finding) {
        EXPECT_TRUE(r.ok()) << printed.str();
    } else {
        EXPECT_EQ(int(r.findings.size()), GetParam().findings) << printed.str();
        EXPECT_TRUE(std::any_of(r.findings.begin(), r.findings.end(), [](const ScreenCheck::Finding& f) {
            return f.problem.find(GetParam().finding) != std::string::npos;
        })) << printed.str();
        EXPECT_NE(printed.str().find(GetParam().finding), std::string::npos) << "the printed block names the finding";
    }
    EXPECT_EQ(int(r.behindModal.size()), GetParam().behindBox) << printed.str();
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenCheckTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<ScreenRow>& i) { return std::string(i.param.name); });

TEST(ScreenCheckContrast, FollowsTheLuminanceRatio) {
    EXPECT_NEAR(ScreenCheck::Contrast({1, 1, 1, 1}, {0, 0, 0, 1}), 21.0f, 0.01f);
    EXPECT_NEAR(ScreenCheck::Contrast({1, 1, 1, 1}, {1, 1, 1, 1}), 1.0f, 0.001f);
    // The old row highlight under white text, and the one the cards use now.
    EXPECT_LT(ScreenCheck::Contrast({1, 1, 1, 1}, {1, 0.85f, 0.3f, 1}), 2.0f);
    EXPECT_GT(ScreenCheck::Contrast({1, 1, 1, 1}, {0.6f, 0.27f, 0.03f, 1}), 4.5f);
}
