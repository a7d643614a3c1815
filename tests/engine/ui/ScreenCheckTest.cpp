// The screen check: one small screen per row, with what the check must say about it.
#include "UiFixture.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>

#include "engine/ui/Outline.h"
#include "engine/ui/ScreenCheck.h"

using namespace engine;

// Declared ahead because the two types need each other: a row's builder takes the fixture by
// reference, and the fixture takes the row as its parameter. It stays outside the unnamed
// namespace, or it would name a different class from the one defined below.
class ScreenCheckTest;

namespace {

struct ScreenRow {
    const char* name;
    std::function<void(ScreenCheckTest&)> build;
    // Matched as a substring, both of a finding's problem and of the printed report. With null the
    // report must be ok, and the count in `findings` is not looked at.
    const char* finding;  // a part of a finding expected, or null for a clean screen
    // Compared for each row, clean or not, so the default 0 also asserts that no control is taken
    // out of play by mistake.
    int behindBox = 0;    // controls expected under a box over the whole screen
    int findings = 1;     // a covered control is also painted over, its label too
};

}  // namespace

// Builds one row's screen and runs the check on it. The builders are plain lambdas, not members,
// so the using lines make the protected helpers of UiTest public for them.
class ScreenCheckTest : public UiTest, public ::testing::WithParamInterface<ScreenRow> {
public:
    using UiTest::MakeButton;
    using UiTest::MakeCanvas;
    using UiTest::MakeImage;
    Canvas* canvas = nullptr;
    // Makes the main canvas on first use, at sorting order 0, so the canvases that rows add at 50
    // or 60 are drawn above it.
    Canvas* Main() {
        if (!canvas) canvas = MakeCanvas("Screen");
        return canvas;
    }
    // `pos` runs from the parent's centre with y upwards. On the 1080 high screen a box at y -480
    // and 120 high spans -540 to -420, the bottom strip.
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
        // The text takes no presses, so a label never stands between a tap and the button that
        // holds it.
        t->raycastTarget = false;
        return t;
    }
    // A white-tinted picture: its colour is its sprite's.
    Image* Picture(const std::string& name, Vec2 pos, Vec2 size, const std::string& sprite, Component* parent = nullptr) {
        Image* i = Box(name, pos, size, kWhitePicture, parent);
        i->sprite = sprite;
        return i;
    }
    static constexpr Color kWhitePicture{1, 1, 1, 1};
    // A labelled button, as the game's screens make them.
    Button* Labelled(const std::string& name, Component* parent, Vec2 pos, Vec2 size = {300, 90}) {
        Button* b = MakeButton(name, parent, {0.5f, 0.5f}, pos, size);
        b->gameObject()->GetComponent<Image>()->color = {0.1f, 0.2f, 0.5f, 1};
        // The label repeats the button's name and fills its whole area, so whatever hides the
        // button's middle hides the label's middle too.
        Words("Label", b, name, size);
        return b;
    }
};

namespace {

const Color kWhite{1, 1, 1, 1}, kNavy{0.09f, 0.15f, 0.3f, 1};

// The names double as test names, so each must be unique and made of letters, digits or
// underscores.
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
         // White on white is 1.00:1, as in the second row, so only the dark outline can make this
         // one clean.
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
         // Four lines at font size 30 need at least 120 px, and the box is 80 high, so truncation
         // must drop some.
         Text* w = t.Words("Squad", t.Box("Box", {0, 0}, {600, 200}, kNavy), "one\ntwo\nthree\nfour", {400, 80});
         w->verticalOverflow = VerticalWrapMode::Truncate;
     },
     "lines cut off"},
    {"AControlUnderAHigherCanvas",
     [](ScreenCheckTest& t) {
         // The button spans y -515 to -425 and the bar -540 to -420, so nothing of the button is
         // left to see or press.
         t.Labelled("SpeedBar", t.Main(), {0, -470});
         Canvas* over = t.MakeCanvas("Scores", 50);
         t.Box("ScoreBar", {0, -480}, {1920, 120}, kNavy, over);
     },
     "covered by Scores/ScoreBar", 0, 3},
    {"AControlWhoseCentreAloneIsCovered",
     [](ScreenCheckTest& t) {
         // The button spans y -60 to 60 and the strip -50 to 10. Edges stay visible above and
         // below, but the centre at 0 is under the strip, which is enough for the same three
         // findings.
         t.Labelled("GROUND", t.Main(), {0, 0}, {300, 120});
         Canvas* over = t.MakeCanvas("Scores", 50);
         t.Box("Strip", {0, -20}, {400, 60}, kNavy, over);
     },
     "covered by Scores/Strip", 0, 3},
    {"ABarPaintedOverByALaterCanvas",
     [](ScreenCheckTest& t) {
         t.Box("SpeedBar", {0, -470}, {600, 30}, {0.2f, 0.85f, 0.3f, 1});
         Canvas* over = t.MakeCanvas("Scores", 50);
         // Without raycasts the bar only paints and blocks no press. The thing beneath is a plain
         // image, so being drawn over is the single finding.
         t.Box("ScoreBar", {0, -480}, {1920, 120}, kNavy, over)->raycastTarget = false;
     },
     "drawn over by Scores/ScoreBar"},
    {"AReadoutOfALaterCanvasOverAControlsEdge",
     [](ScreenCheckTest& t) {
         t.Labelled("DEFEND", t.Main(), {0, 0});
         Canvas* over = t.MakeCanvas("Scores", 50);
         // The box spans x 100 to 200 and the button -150 to 150: the right 50 px are hidden while
         // the centre stays free.
         t.Box("TargetBox", {150, 0}, {100, 90}, kNavy, over)->raycastTarget = false;
     },
     "partly hidden by Scores/TargetBox"},
    {"AControlOffTheScreen", [](ScreenCheckTest& t) { t.Labelled("LOFT", t.Main(), {1000, 0}); }, "outside the screen"},
    {"TwoControlsOverlapping",
     [](ScreenCheckTest& t) {
         // LOFT ends at x 150 and BOWL begins at 100, so they share 50 px. The pair counts as one
         // finding, not one for each button.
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
         // A child of the dim box, so it is in front of it and still in play. Only BOWL and LOFT
         // make up the expected 2.
         t.Labelled("RESUME", dim, {0, 0});
     },
     nullptr, 2},
    {"ALabelOnAColouredPictureIsJudgedByItsPixels",
     [](ScreenCheckTest& t) { t.Words("Prize", t.Picture("Sector", {0, 0}, {300, 120}, "navy_sector"), "100 Coins", {280, 50}); },
     nullptr},
    {"ALabelInAnOpenChipStandsOnTheBarBehindIt",
     [](ScreenCheckTest& t) {
         // The chip is transparent in its middle, so the blue digit really stands on navy, at
         // about 2.5:1. Taking the chip for plain white would give about 5.8:1 and miss the
         // finding.
         Image* bar = t.Box("Bar", {0, 0}, {1920, 120}, kNavy);
         t.Words("Runs", t.Picture("Chip", {0, 0}, {70, 60}, "open_edge", bar), "1", {70, 60}, 26, {0.1f, 0.35f, 0.9f, 1});
     },
     "contrast"},
    {"WhatAModalCoversIsOutOfPlayNotFaulty",
     [](ScreenCheckTest& t) {
         // The unreadable white row from above, repeated on purpose: under the modal it must give
         // no finding. The expected 1 is PLAY, since only controls are counted there.
         t.Words("Name", t.Box("Row", {0, 0}, {600, 48}, kWhite), "Ravi Sen", {580, 44});
         t.Labelled("PLAY", t.Main(), {0, -200});
         Canvas* over = t.MakeCanvas("Overlay", 50);
         Image* dim = t.MakeImage("RateUs", over, {0.5f, 0.5f}, {0, 0}, {0, 0});
         RectTransform::Of(*dim->gameObject()).Stretch();
         dim->color = {0, 0, 0, 0.8f};
         t.Labelled("Close", t.Box("Card", {0, -100}, {900, 500}, kNavy, dim), {0, -150});
     },
     nullptr, 1},
    {"AControlOnAModalUnderALaterCanvasIsStillCovered",
     [](ScreenCheckTest& t) {
         Canvas* over = t.MakeCanvas("Pause", 50);
         Image* dim = t.MakeImage("Dim", over, {0.5f, 0.5f}, {0, 0}, {0, 0});
         RectTransform::Of(*dim->gameObject()).Stretch();
         dim->color = {0, 0, 0, 0.55f};
         t.Labelled("RESUME", dim, {0, 0});
         // Sorted above the modal's canvas. The toast does not fill the screen, so RESUME is not
         // out of play but covered, with the usual three findings.
         Canvas* notice = t.MakeCanvas("Notices", 60);
         t.Box("Toast", {0, 0}, {900, 110}, kNavy, notice);
     },
     "covered by Notices/Toast", 0, 3},
    {"TwoTextsDrawnOnEachOther",
     [](ScreenCheckTest& t) {
         Image* box = t.Box("RewardBox", {0, 0}, {760, 440}, kNavy);
         t.Words("Title", box, "Daily reward", {700, 60}, 46);
         Text* total = t.Words("Total", box, "+200", {200, 50}, 34);
         // Both read from the left of their boxes: the total's letters land on the title's.
         RectTransform::Of(*total->gameObject()).anchoredPosition = {-250, 10};
     },
     "is drawn on"},
    {"ANoticeBoxOverATitleHidesItsLetters",
     [](ScreenCheckTest& t) {
         Image* panel = t.Box("Panel", {0, 0}, {1600, 900}, kNavy);
         t.Words("Title", panel, "Spin Wheel", {800, 80}, 56);
         // Made after the title in the same canvas, so it paints over it. The title's 800x80 area
         // lies inside the 900x110 box, so its letters do not clash with the notice, unlike in the
         // row before.
         t.Words("Text", t.Box("Skipped", {0, 0}, {900, 110}, {0.03f, 0.04f, 0.08f, 0.95f}), "Ad skipped: no reward", {860, 90}, 40);
     },
     nullptr},
};

// Pictures the rows draw with, as the game's would be sampled: a sector painted navy all over,
// and an open chip that is only its white edge.
std::optional<Color> Pixel(const std::string& sprite, Vec2 uv) {
    if (sprite == "navy_sector") return kNavy;
    if (sprite == "open_edge") {
        // The edge is a tenth of each side: on the 70x60 chip, 7 px left and right and 6 px top
        // and bottom. The rest has alpha 0.
        const bool edge = uv.x < 0.1f || uv.x > 0.9f || uv.y < 0.1f || uv.y > 0.9f;
        return Color{1, 1, 1, edge ? 1.0f : 0.0f};
    }
    // No pixels are known for other sprites, such as the pause icon.
    return std::nullopt;
}

}  // namespace

TEST_P(ScreenCheckTest, SaysWhatAPlayerWouldMeet) {
    GetParam().build(*this);
    runner.Step(1);
    ScreenCheck::Settings settings;
    settings.spritePixel = Pixel;
    const ScreenCheck::Report r = ScreenCheck::Run(ui(), settings);
    std::ostringstream printed;
    ScreenCheck::Print(printed, GetParam().name, {1920, 1080}, r);
    if (!GetParam().finding) {
        EXPECT_TRUE(r.ok()) << printed.str();
    } else {
        // The count is exact, so an extra finding fails the row as well. The text need match only
        // one of them.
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

// The ratio is (lighter + 0.05) / (darker + 0.05) over the luminances: white on black gives 1.05 /
// 0.05 = 21, and equal colours give 1.
TEST(ScreenCheckContrast, FollowsTheLuminanceRatio) {
    EXPECT_NEAR(ScreenCheck::Contrast({1, 1, 1, 1}, {0, 0, 0, 1}), 21.0f, 0.01f);
    EXPECT_NEAR(ScreenCheck::Contrast({1, 1, 1, 1}, {1, 1, 1, 1}), 1.0f, 0.001f);
    // The old row highlight under white text, and the one the cards use now.
    EXPECT_LT(ScreenCheck::Contrast({1, 1, 1, 1}, {1, 0.85f, 0.3f, 1}), 2.0f);
    // White on this brown comes to about 6.5:1, against about 1.4:1 for the yellow above.
    EXPECT_GT(ScreenCheck::Contrast({1, 1, 1, 1}, {0.6f, 0.27f, 0.03f, 1}), 4.5f);
}
