/*
 * Creates the widgets of the score displays in code and stores pointers to them in the component
 * that will later write to them. Small helpers stack up: a placed rectangle becomes a box, label
 * or picture, and those become header, rows and cells of a table. The builders hold no state and
 * leave nearly all texts empty; just column titles and fixed captions are filled in here. Each
 * builder needs a live component and a live parent, and the two card builders append to the
 * component's lists, so they are meant to run once per component.
 */
#include "game/scoring/ScorePanels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"

#include <utility>
#include <vector>
#include "game/scoring/BallImg.h"
#include "game/scoring/BattingScorecard.h"
#include "game/scoring/BowlingScoreCard.h"
#include "game/scoring/ScoreBoardManager.h"
#include "game/scoring/ScoreCardManager.h"
#include "game/scoring/bowlerSelectID.h"

namespace {

using engine::Vec2;

// A rectangle placed by its centre within the parent: anchors at `anchor` (fractions of the
// parent), `pos` the offset from there, `size` in canvas units.
engine::GameObject* Node(const std::string& name, engine::Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    // Both anchors are the same point, so sizeDelta is the rectangle's real size and
    // anchoredPosition its distance from that point. A caller that spreads the anchors afterwards
    // must also reset sizeDelta, as the score bar does.
    engine::GameObject* o = engine::GameObject::Create(name, &parent);
    engine::RectTransform& rt = engine::RectTransform::Of(*o);
    rt.SetAnchors(anchor, anchor);
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

// A translucent black backing that can start hidden. Children may be added while it is inactive,
// and they appear and disappear with it, which is why the texts of a readout are made children of
// its box.
engine::GameObject* Box(const std::string& name, engine::Transform& parent, bool shown, Vec2 anchor = {0.5f, 0.5f},
                        Vec2 pos = {0, 0}, Vec2 size = {400, 120}) {
    engine::GameObject* o = Node(name, parent, anchor, pos, size);
    auto* back = o->AddComponent<engine::Image>();
    back->color = engine::Color{0, 0, 0, 0.6f};
    o->SetActive(shown);
    return o;
}

// The text runs past its rectangle rather than wrapping, so a long name stays on one line. It
// takes no presses: a caption or cell lying over a button must let the press reach the image
// beneath.
engine::Text* Label(const std::string& name, engine::Transform& parent, Vec2 anchor = {0.5f, 0.5f}, Vec2 pos = {0, 0},
                    Vec2 size = {200, 40}, int fontSize = 28) {
    auto* t = Node(name, parent, anchor, pos, size)->AddComponent<engine::Text>();
    t->fontSize = fontSize;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    t->raycastTarget = false;
    return t;
}

// Like Label, it ignores presses, so a flag or role picture inside a clickable row does not
// swallow them. No sprite is set here.
engine::Image* Picture(const std::string& name, engine::Transform& parent, Vec2 anchor = {0.5f, 0.5f}, Vec2 pos = {0, 0},
                       Vec2 size = {60, 40}) {
    auto* i = Node(name, parent, anchor, pos, size)->AddComponent<engine::Image>();
    i->raycastTarget = false;
    return i;
}

// A cell of a table row, laid out left to right by the row's layout group.
engine::Text* Cell(const std::string& name, engine::Transform& row, float width) {
    // The anchor and the zero position are only starting values, since the row's layout group
    // places the cell. The width is repeated as preferredWidth because that is what the layout
    // group reads.
    engine::Text* t = Label(name, row, {0, 1}, {0, 0}, {width, 44}, 24);
    t->gameObject()->AddComponent<engine::LayoutElement>()->preferredWidth = width;
    return t;
}

// A table of rows stacked from the top of `parent`.
engine::Transform& Rows(engine::Transform& parent, float top, float height) {
    // Nodes are placed by their centre, so half the height is added to bring the upper edge to
    // `top`. With top 145 and height 572 the centre lies 431 below the parent's top and the rows
    // span 145 to 717.
    engine::GameObject* rows = Node("Rows", parent, {0.5f, 1}, {0, -top - height / 2}, {1500, height});
    auto* layout = rows->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 4;
    return rows->transform();
}

// The column titles over a table, in the cells' widths (an empty title leaves its column blank).
void Header(engine::Transform& parent, float top, const std::vector<std::pair<const char*, float>>& columns) {
    // Spacing and alignment must stay equal to those in Row, and the widths equal to the cells',
    // or the titles drift away from their columns. With top 100 the header spans 100 to 140, just
    // above rows that start at 145.
    engine::GameObject* o = Node("Header", parent, {0.5f, 1}, {0, -top - 20}, {1500, 40});
    auto* layout = o->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 8;
    layout->childAlignment = engine::TextAnchor::MiddleLeft;
    for (const auto& [title, width] : columns) {
        engine::Text* t = Label(std::string("Col") + title, o->transform(), {0, 1}, {0, 0}, {width, 40}, 22);
        t->gameObject()->AddComponent<engine::LayoutElement>()->preferredWidth = width;
        t->text = title;
        t->color = engine::Color{1, 0.85f, 0.3f, 1};
    }
}

// Returns the background image rather than the object, because the cards keep it to tint the line
// and the builders reach the row's transform through it. The image is also what receives the press
// when a row is given a button.
engine::Image* Row(const std::string& name, engine::Transform& rows) {
    engine::GameObject* o = Node(name, rows, {0, 1}, {0, 0}, {1500, 48});
    auto* layout = o->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 8;
    layout->childAlignment = engine::TextAnchor::MiddleLeft;
    return o->AddComponent<engine::Image>();
}

} // namespace

// The registry is asked on every call, while only the name is kept in the static, so the prefab is
// registered again if the registry no longer holds it. The returned reference stays valid for the
// rest of the program.
const std::string& ScorePanels::ChipPrefab() {
    static const std::string name = "BallDataImg";
    if (!engine::Prefabs::Has(name)) BallImg::RegisterPrefab(name);
    return name;
}

// Binds every widget straight into the manager's fields. Only the speed box starts shown; the
// target, boundaries, six distance and truck boxes start hidden. All of them hang under the
// returned group except the screen fade, which is a child of the canvas.
engine::CanvasGroup* ScorePanels::BuildScoreBar(ScoreCardManager& m, engine::Transform& canvas) {
    // The bar and its boxes in one group, which the flow and the panels fade and hide together.
    // They are readouts: presses pass through them to the controls.
    engine::GameObject* group = Node("ScoreUI", canvas, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    engine::RectTransform::Of(*group).Stretch();
    auto* scoreUi = group->AddComponent<engine::CanvasGroup>();
    scoreUi->blocksRaycasts = false;
    engine::Transform& parent = group->transform();
    // A strip along the bottom of the screen, as wide as the screen; the boxes float above it.
    engine::GameObject* bar = Node("ScoreBar", parent, {0.5f, 0}, {0, 60}, {1920, 120});
    // The anchors now span the parent's width, so the x of sizeDelta means extra width beyond it
    // and has to become 0; leaving 1920 would double the bar on a 1920 canvas. The height is still
    // a plain 120, and the centre at 60 puts the lower edge on the screen's bottom.
    engine::RectTransform::Of(*bar).SetAnchors({0, 0}, {1, 0});
    engine::RectTransform::Of(*bar).sizeDelta = {0, 120};
    bar->AddComponent<engine::Image>()->color = engine::Color{0.05f, 0.1f, 0.25f, 0.85f};
    engine::Transform& t = bar->transform();
    // Team and score hang from the left edge, the batsmen from the middle and the over from the
    // right edge, so on a wider or narrower screen each group keeps its distance from its own
    // edge.
    m.Flag1 = Picture("Flag1", t, {0, 0.5f}, {60, 0}, {80, 54});
    m.TeamName = Label("TeamName", t, {0, 0.5f}, {260, 20}, {300, 40}, 26);
    m.ScoreText = Label("ScoreText", t, {0, 0.5f}, {220, -25}, {120, 50}, 40);
    m.WicketsText = Label("WicketsText", t, {0, 0.5f}, {320, -25}, {80, 50}, 40);
    m.OversText = Label("OversText", t, {0, 0.5f}, {480, -25}, {200, 40}, 28);
    m._batsman1ScoreText = Label("Batsman1Score", t, {0.5f, 0.5f}, {-100, 22}, {520, 36}, 26);
    m._batsman2ScoreText = Label("Batsman2Score", t, {0.5f, 0.5f}, {-100, -22}, {520, 36}, 26);
    m.ThisOverText = Label("ThisOverText", t, {1, 0.5f}, {-560, 0}, {120, 40}, 24);
    // The strip covers 490 to 10 units from the right edge and its caption 620 to 500, which
    // leaves a gap of 10 between them. Widening either one means moving the other.
    m.ThisOverContainer = Node("ThisOver", t, {1, 0.5f}, {-250, 0}, {480, 70});
    // Fetching the name through ChipPrefab also makes sure the prefab is registered before the
    // manager needs a chip.
    m.BallDataImg = ChipPrefab();
    m.currentPoints = Label("ChallengePoints", parent, {0.5f, 1}, {0, -40}, {900, 44}, 30);

    // Top right, clear of the bowling controls at the bottom; a readout, so presses go through it.
    engine::GameObject* speed = Box("SpeedBox", parent, true, {1, 1}, {-160, -120}, {280, 60});
    speed->GetComponent<engine::Image>()->raycastTarget = false;
    m._SpeedBox = speed;
    m.BallSpeedText = Label("BallSpeedText", speed->transform(), {0.5f, 0.5f}, {0, 0}, {260, 50}, 32);

    // The chase's need, top centre: clear of both sides' controls along the bottom, between the
    // pause and field buttons on the left and the readouts on the right.
    engine::GameObject* target = Box("TargetBox", parent, false, {0.5f, 1}, {0, -60}, {620, 60});
    m._targetBox = target;
    m.Flag2 = Picture("Flag2", target->transform(), {0, 0.5f}, {45, 0}, {70, 46});
    // Shifted 40 to the right to clear the flag: in the 620 wide box the flag ends 80 from the
    // left edge and the text begins at 90.
    m.TargetText = Label("TargetText", target->transform(), {0.5f, 0.5f}, {40, 0}, {520, 50}, 30);

    engine::GameObject* boundaries = Box("BoundariesBox", parent, false, {0, 0.5f}, {220, 0}, {360, 140});
    m._BoundariesBox = boundaries;
    m._innings6Text = Label("Sixes", boundaries->transform(), {0.5f, 0.5f}, {0, 30}, {320, 50}, 34);
    m._innings4Text = Label("Fours", boundaries->transform(), {0.5f, 0.5f}, {0, -30}, {320, 50}, 34);

    // Spans 105 to 175 below the top of the screen, under the target box that ends at 90, so both
    // can be up during a chase.
    engine::GameObject* six = Box("SixDistanceBox", parent, false, {0.5f, 1}, {0, -140}, {420, 70});
    m.SixDistanceBox = six;
    m.SixDistanceText = Label("SixDistanceText", six->transform(), {0.5f, 0.5f}, {0, 0}, {400, 60}, 40);

    engine::GameObject* truck = Box("CelebTruck", parent, false, {0.5f, 0.5f}, {0, 200}, {500, 120});
    m.CelebTruck = truck;
    m.TruckScoreTxt = Label("TruckScore", truck->transform(), {0.5f, 0.5f}, {0, 0}, {460, 100}, 60);

    // A full-screen black cover between deliveries.
    engine::GameObject* fade = Node("ScreenFade", canvas, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    // The cover hangs from the canvas and not from the score group, so hiding or fading the group
    // leaves it untouched. It must be stretched like the group to cover screens of other shapes.
    engine::RectTransform::Of(*fade).Stretch();
    fade->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.8f};
    fade->SetActive(false);
    m._Screenfade = fade;
    return scoreUi;
}

// Fills the card's lists in step: entry i of every list belongs to row i, so the card can address
// a line by one index. A new column must therefore be added for each row, at the same place in the
// header and in the loop. The statistics box and skip buttons are siblings of the panel and can be
// shown without it.
void ScorePanels::BuildBattingPanel(BattingScorecard& c, engine::Transform& parent) {
    engine::GameObject* panel = Box("BattingPanel", parent, false, {0.5f, 0.5f}, {0, 0}, {1600, 900});
    engine::Transform& p = panel->transform();
    c._panel = panel;
    c._flag = Picture("Flag", p, {0, 1}, {80, -50}, {90, 60});
    c._teamNameText = Label("TeamName", p, {0.5f, 1}, {0, -50}, {800, 60}, 40);
    // The blank titles stand over the row number, the role picture and the status text. The widths
    // add up to 1320, and eight gaps of 8 bring the line to 1384 of the 1500 available.
    Header(p, 100, {{"", 50}, {"", 40}, {"BATSMAN", 380}, {"", 380}, {"R", 90}, {"B", 90}, {"4s", 80}, {"6s", 80}, {"SR", 130}});
    // A row is 48 high with a gap of 4, hence 52 for each of the eleven. The table ends 717 below
    // the panel's top, and the totals line begins at 735.
    engine::Transform& rows = Rows(p, 145, 11 * 52);
    for (int i = 0; i < BattingScorecard::kPlayers; ++i) {
        engine::Image* line = Row("Row" + std::to_string(i + 1), rows);
        engine::Transform& row = line->transform();
        c._bgLines.push_back(line);
        // Despite its name, _srText takes the row number cell; the strike rate goes to
        // _strikeRateText.
        c._srText.push_back(Cell("No", row, 50));
        c._playerRole.push_back(Picture("Role", row, {0, 1}, {0, 0}, {40, 40}));
        // Picture adds no layout element of its own, so the width of the header's second column
        // has to be given here.
        c._playerRole.back()->gameObject()->AddComponent<engine::LayoutElement>()->preferredWidth = 40;
        c._playerNames.push_back(Cell("Name", row, 380));
        c._statusText.push_back(Cell("Status", row, 380));
        c._runsText.push_back(Cell("Runs", row, 90));
        c._ballsText.push_back(Cell("Balls", row, 90));
        c._4sText.push_back(Cell("Fours", row, 80));
        c._6sText.push_back(Cell("Sixes", row, 80));
        c._strikeRateText.push_back(Cell("StrikeRate", row, 130));
    }
    // The totals line under the rows, clear above the panel's button along the bottom edge.
    c._totalScoreText = Label("Total", p, {0, 0}, {250, 140}, {420, 50}, 32);
    c._oversText = Label("Overs", p, {0, 0}, {650, 140}, {300, 50}, 32);
    c._extrasText = Label("Extras", p, {0, 0}, {1000, 140}, {360, 50}, 32);
    c._runRateText = Label("RunRate", p, {0, 0}, {1370, 140}, {360, 50}, 32);

    // The statistics box is shown over the field, not inside the panel.
    engine::GameObject* box = Box("BattingStatsBox", parent, false, {0.5f, 0.5f}, {0, 0}, {700, 420});
    engine::Transform& b = box->transform();
    c._battingStatsBox = box;
    c._bstFlag = Picture("Logo", b, {0, 1}, {70, -60}, {90, 90});
    // A child of the logo and of the same size, so the initials lie over it and go away with it.
    // The dark outline keeps them readable on a light background.
    c._bstInitials = Label("Initials", c._bstFlag->transform(), {0.5f, 0.5f}, {0, 0}, {90, 90}, 34);
    c._bstInitials->fontStyle = engine::FontStyle::Bold;
    c._bstInitials->gameObject()->AddComponent<engine::Outline>()->effectColor = engine::Color{0, 0, 0, 0.9f};
    c._bstPlayerNameText = Label("Name", b, {0.5f, 1}, {40, -50}, {500, 50}, 36);
    c._bstBatsmanTypeText = Label("Hand", b, {0.5f, 1}, {40, -100}, {500, 40}, 26);
    c._outTypeText = Label("HowOut", b, {0.5f, 1}, {0, -150}, {600, 40}, 26);
    // The four figures are anchored at fifths of the width, 140 units apart in the 700 wide box,
    // so 120 wide labels do not touch.
    c._bstRunsText = Label("Runs", b, {0.2f, 0.35f}, {0, 0}, {120, 50}, 34);
    c._bstBallsText = Label("Balls", b, {0.4f, 0.35f}, {0, 0}, {120, 50}, 34);
    c._bst4sText = Label("Fours", b, {0.6f, 0.35f}, {0, 0}, {120, 50}, 34);
    c._bst6sText = Label("Sixes", b, {0.8f, 0.35f}, {0, 0}, {120, 50}, 34);
    c._bstStrikeRateText = Label("StrikeRate", b, {0.5f, 0.15f}, {0, 0}, {200, 50}, 30);
    // Both buttons get the same place, just under the statistics box with their right edges in
    // line, so only one of them should be active at a time. Both start hidden.
    auto skip = [&](const char* name, auto action) {
        engine::GameObject* o = Box(name, parent, false, {0.5f, 0.5f}, {260, -250}, {180, 64});
        Label("Caption", o->transform(), {0.5f, 0.5f}, {0, 0}, {170, 56}, 30)->text = "SKIP";
        o->AddComponent<engine::Button>()->onClick.AddListener(action);
        return o;
    };
    // The listeners hold the card by reference, so the card has to outlive the buttons.
    c.skipBtn1 = skip("SkipExit", [&c] { c.SkipBatsmanExit(); });
    c.skipBtn2 = skip("SkipEntry", [&c] { c.SkipBatsmanEntry(); });
}

// Same scheme as the batting panel, with one list entry per row in each list, but here every row
// is also a button for choosing the bowler.
void ScorePanels::BuildBowlingPanel(BowlingScoreCard& c, engine::Transform& parent) {
    engine::GameObject* panel = Box("BowlingPanel", parent, false, {0.5f, 0.5f}, {0, 0}, {1600, 900});
    engine::Transform& p = panel->transform();
    c._panel = panel;
    c._flag = Picture("Flag", p, {0, 1}, {80, -50}, {90, 60});
    c._teamNameText = Label("TeamName", p, {0.5f, 1}, {0, -50}, {800, 60}, 40);
    Header(p, 100, {{"", 50}, {"", 40}, {"BOWLER", 420}, {"TYPE", 120}, {"O", 120}, {"R", 120}, {"W", 120}, {"ECON", 180}});
    engine::Transform& rows = Rows(p, 145, 11 * 52);
    for (int i = 0; i < BowlingScoreCard::kPlayers; ++i) {
        engine::Image* line = Row("Row" + std::to_string(i + 1), rows);
        engine::Transform& row = line->transform();
        auto* select = line->gameObject()->AddComponent<bowlerSelectID>();
        // Each listener captures its own row's bowlerSelectID, which is how SelectBowler learns
        // which line was pressed. That component sits on the same object as the button, while the
        // card is held by reference and must outlive both.
        line->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([&c, select] { c.SelectBowler(select); });
        c._bgLines.push_back(line);
        // As on the batting card, _srText is the row number cell.
        c._srText.push_back(Cell("No", row, 50));
        c._playerRole.push_back(Picture("Role", row, {0, 1}, {0, 0}, {40, 40}));
        c._playerRole.back()->gameObject()->AddComponent<engine::LayoutElement>()->preferredWidth = 40;
        c._playerNames.push_back(Cell("Name", row, 420));
        c._typeText.push_back(Cell("Type", row, 120));
        c._oversText.push_back(Cell("Overs", row, 120));
        c._runsText.push_back(Cell("Runs", row, 120));
        c._wicketsText.push_back(Cell("Wickets", row, 120));
        c._economyText.push_back(Cell("Economy", row, 180));
    }
    // Hangs from the parent and not from the panel, so the prompt can be up while the panel is
    // closed.
    c._bowlerChoice = Box("ChooseBowler", parent, false, {1, 1}, {-220, -60}, {400, 70});
    Label("Prompt", c._bowlerChoice->transform(), {0.5f, 0.5f}, {0, 0}, {380, 60}, 30)->text = "CHOOSE BOWLER";
}

void ScorePanels::BuildScoreBoard(ScoreBoardManager& s, engine::Transform& parent) {
    // Seen across the ground, so few things and large: the show's headline, the two sides either
    // side of the score, the overs, the two batsmen.
    const engine::Color gold{1.0f, 0.82f, 0.2f, 1}, dim{0.75f, 0.8f, 0.9f, 1};
    engine::GameObject* screen = Node("Screen", parent, {0.5f, 0.5f}, {0, 0}, kScoreBoardSize);
    screen->AddComponent<engine::Image>()->color = engine::Color{0.02f, 0.02f, 0.05f, 1};
    engine::Transform& t = screen->transform();
    // Made before the headline text so that the text, a later sibling, is drawn over it. At 0.86
    // of 800 its centre is 688 up, so it covers 593 to 783.
    engine::Image* band = Picture("HeadlineBand", t, {0.5f, 0.86f}, {0, 0}, {1600, 190});
    band->color = {0.55f, 0.05f, 0.1f, 1};
    s._boundaryTxt = Label("Headline", t, {0.5f, 0.86f}, {0, 0}, {1560, 180}, 140);
    s._boundaryTxt->color = gold;
    s.FlagT1 = Picture("Flag1", t, {0.09f, 0.6f}, {0, 0}, {150, 100});
    s._team1Txt = Label("Team1", t, {0.23f, 0.6f}, {0, 0}, {260, 110}, 84);
    s._cpt1Img = Picture("Captain1", t, {0.09f, 0.37f}, {0, 0}, {150, 150});
    s.FlagT2 = Picture("Flag2", t, {0.91f, 0.6f}, {0, 0}, {150, 100});
    s._team2Txt = Label("Team2", t, {0.77f, 0.6f}, {0, 0}, {260, 110}, 84);
    s._cpt2Img = Picture("Captain2", t, {0.91f, 0.37f}, {0, 0}, {150, 150});
    // The score is aligned to the right and the wickets to the left, and their boxes end exactly
    // where the 60 wide slash begins and ends. Thus 7/0 and 212/10 both sit tight against the
    // slash.
    s._scoreTxt = Label("Score", t, {0.5f, 0.6f}, {-150, 0}, {240, 150}, 130);
    s._scoreTxt->alignment = engine::TextAnchor::MiddleRight;
    Label("Slash", t, {0.5f, 0.6f}, {0, 0}, {60, 150}, 130)->text = "/";
    s._wicketsTxt = Label("Wickets", t, {0.5f, 0.6f}, {150, 0}, {240, 150}, 130);
    s._wicketsTxt->alignment = engine::TextAnchor::MiddleLeft;
    s._oversTxt = Label("Overs", t, {0.5f, 0.42f}, {0, 0}, {500, 80}, 62);
    s._oversTxt->color = dim;
    // The name box runs from 226 to 926 across and the score box from 974 to 1394, so a name wider
    // than 700 would start to run towards the figures.
    s._bats1NamTxt = Label("Batsman1", t, {0.36f, 0.24f}, {0, 0}, {700, 80}, 58);
    s._bat1ScoreTxt = Label("Batsman1Score", t, {0.74f, 0.24f}, {0, 0}, {420, 80}, 58);
    s._bats2NamTxt = Label("Batsman2", t, {0.36f, 0.1f}, {0, 0}, {700, 80}, 58);
    s._bat2ScoreTxt = Label("Batsman2Score", t, {0.74f, 0.1f}, {0, 0}, {420, 80}, 58);
}
