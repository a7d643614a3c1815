/*
 * Builds the match scene's interface in code and hands it to the match manager. Build creates each
 * box with the small helpers above it, stores the objects the flow needs in the manager's public
 * fields, and wires the buttons to calls on the manager or the scorecard review. Nearly everything
 * starts hidden, so the layout exists before play and is later revealed by switching objects on.
 * The manager's scorecard fields have to be filled before Build runs, because the review pages are
 * collected from them once, at the end.
 */
#include "game/match/MatchPanels.h"

#include "engine/render/UiShapes.h"
#include "engine/ui/PressSink.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/match/MatchManager.h"
#include "game/presentation/ShowSquad.h"
#include "game/match/ScorecardReview.h"
#include "game/scoring/BattingScorecard.h"
#include "game/scoring/BowlingScoreCard.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// The look of the flow's boxes.
struct PanelStyle {
    // Colour channels run from 0 to 1 and the fourth is opacity, so 0.88 lets a little of the
    // scene show through a box.
    Color box{0.05f, 0.09f, 0.2f, 0.88f};
    Color button{0.95f, 0.62f, 0.1f, 1};
    Color buttonText{0.08f, 0.08f, 0.12f, 1};
    Color title{1, 0.85f, 0.3f, 1};
    int titleSize = 56, textSize = 32, buttonSize = 34;
    Vec2 buttonSizeDelta{300, 90};
    Vec2 pauseButtonSize{110, 90};
    Vec2 flagSize{90, 60};
    Color dim{0, 0, 0, 0.55f};
};
// Shared by every helper and by Build, so a change to one value here moves through all the boxes
// at once.
const PanelStyle kStyle;

// Both anchors are set to the same point, so the size is the real size and does not grow with the
// parent. The position is an offset from that point with y upwards: anchor {0, 1} with {80, -65}
// lies 80 right of and 65 below the parent's top left corner.
GameObject* Node(const std::string& name, engine::Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* o = GameObject::Create(name, &parent);
    engine::RectTransform& rt = engine::RectTransform::Of(*o);
    rt.SetAnchors(anchor, anchor);
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

// The box comes back inactive, and children added to it stay unseen until it is switched on. A box
// nested in another hidden object needs its own activation as well.
GameObject* Box(const std::string& name, engine::Transform& parent, Vec2 size, Vec2 pos = {0, 0}) {
    GameObject* o = Node(name, parent, {0.5f, 0.5f}, pos, size);
    o->AddComponent<engine::Image>()->color = kStyle.box;
    o->SetActive(false);
    return o;
}

engine::Text* Label(const std::string& name, engine::Transform& parent, Vec2 pos, Vec2 size, int fontSize,
                    const std::string& text = "", Color color = Color{1, 1, 1, 1}) {
    auto* t = Node(name, parent, {0.5f, 0.5f}, pos, size)->AddComponent<engine::Text>();
    t->fontSize = fontSize;
    t->alignment = engine::TextAnchor::MiddleCenter;
    // Labels let presses through. Otherwise the text lying over a button, which has the button's
    // full size, would take the press itself.
    t->raycastTarget = false;
    t->color = color;
    t->SetText(text);
    return t;
}

engine::Image* Picture(const std::string& name, engine::Transform& parent, Vec2 pos, Vec2 size) {
    auto* i = Node(name, parent, {0.5f, 0.5f}, pos, size)->AddComponent<engine::Image>();
    i->raycastTarget = false;
    return i;
}

GameObject* ButtonAt(const std::string& name, engine::Transform& parent, Vec2 pos, const std::string& text,
                     std::function<void()> onClick) {
    return MatchPanels::Button(name, parent, {0.5f, 0.5f}, pos, text, std::move(onClick));
}

// One side's squad on the pre-match summary: eleven rows of serial number, role icon and name.
ShowSquad* SquadList(const std::string& name, engine::Transform& parent, Vec2 pos) {
    // With these numbers row 1 is centred at 225 and row 11 at 225 - 44 * 10 = -215, so the rows
    // reach from 247 down to -237, inside the list's 520 height. Across, the serial ends at -240,
    // the icon covers -232 to -198 and the name starts at -183, so the columns never touch.
    struct Row {
        float height = 44, first = 225;  // a row's pitch, the first row's centre from the middle
        Vec2 serial{-270, 0}, serialSize{60, 44};
        Vec2 icon{-215, 0}, iconSize{34, 34};
        Vec2 player{67, 0}, playerSize{500, 44};
        int textSize = 28;
    } const k;
    GameObject* list = Node(name, parent, {0.5f, 0.5f}, pos, {640, 520});
    auto* squad = list->AddComponent<ShowSquad>();
    for (int i = 0; i < 11; ++i) {
        GameObject* row = Node(name + "Row" + std::to_string(i + 1), list->transform(), {0.5f, 0.5f},
                               {0, k.first - k.height * float(i)}, {640, k.height});
        engine::Text* serial = Label("Serial", row->transform(), k.serial, k.serialSize, k.textSize);
        // Right-aligned serials and left-aligned names both sit close to the icon between them,
        // whatever their length.
        serial->alignment = engine::TextAnchor::MiddleRight;
        serial->color = {0.7f, 0.76f, 0.88f, 1};
        auto* icon = Node("Role", row->transform(), {0.5f, 0.5f}, k.icon, k.iconSize)->AddComponent<engine::Image>();
        icon->raycastTarget = false;
        icon->preserveAspect = true;
        engine::Text* player = Label("Player", row->transform(), k.player, k.playerSize, k.textSize);
        player->alignment = engine::TextAnchor::MiddleLeft;
        // The three lists grow together, one entry per row, so index i means the same row in each.
        // Adding to one without the others would pair a name with the wrong number or icon.
        squad->_srText.emplace_back(serial);
        squad->_playerRole.emplace_back(icon);
        squad->_playerNames.emplace_back(player);
    }
    return squad;
}

}  // namespace

engine::GameObject* MatchPanels::Button(const std::string& name, engine::Transform& parent, engine::Vec2 anchor,
                                        engine::Vec2 pos, const std::string& text, std::function<void()> onClick) {
    // The button and its label each get this fixed size. Resizing the button afterwards does not
    // resize the label, so a caller that wants another size must change both.
    GameObject* o = Node(name, parent, anchor, pos, kStyle.buttonSizeDelta);
    auto* look = o->AddComponent<engine::Image>();
    look->color = kStyle.button;
    engine::UiShapes::Round(*look);
    auto* b = o->AddComponent<engine::Button>();
    b->colors.pressedColor = {0.68f, 0.68f, 0.68f, 1};
    b->onClick.AddPersistentListener(std::move(onClick));
    o->AddComponent<engine::PressSink>();
    Label(name + "Text", o->transform(), {0, 0}, kStyle.buttonSizeDelta, kStyle.buttonSize, text, kStyle.buttonText);
    return o;
}

// Meant to run once per manager: the mode name labels and the prize offers are appended to lists,
// so a second call would add duplicates and leave the first set of objects on the canvas.
void MatchPanels::Build(MatchManager& f, engine::Transform& canvas) {
    // The button callbacks keep this raw pointer long after Build returns, so the manager must
    // outlive the controls.
    MatchManager* flow = &f;

    // Pre-match summary: both squads and the start control.
    GameObject* summary = Box("StartMatchSummaryBox", canvas, {1500, 860});
    f._StartMatchSummaryBox = summary;
    f._modeNameTexts.push_back(Label("ModeName", summary->transform(), {0, 370}, {1400, 70}, kStyle.titleSize, "", kStyle.title));
    f._teamName1Text = Label("TeamName1", summary->transform(), {-360, 290}, {640, 60}, 44);
    f._teamName2Text = Label("TeamName2", summary->transform(), {360, 290}, {640, 60}, 44);
    Label("Vs", summary->transform(), {0, 290}, {80, 60}, 40, "VS", kStyle.title);
    // Each list is 640 wide and centred 360 from the middle, so the two cover -680 to -40 and 40
    // to 680. The team names use the same centre and width and so head their own columns, with the
    // 80 wide VS filling the gap.
    f.squad1 = SquadList("Squad1", summary->transform(), {-360, -10});
    f.squad2 = SquadList("Squad2", summary->transform(), {360, -10});
    f._totalOversText = Label("TotalOvers", summary->transform(), {0, -300}, {600, 50}, kStyle.textSize);
    ButtonAt("StartBtn", summary->transform(), {0, -370}, "PLAY", [flow] { flow->StartMatch(); });
    // Parented to the canvas and not to the summary, so it can stay up after the summary closes.
    // It shares the top strip with the score-to-beat box below, so showing both would stack them.
    f.ChallengBox = Box("ChallengBox", canvas, {1100, 90}, {0, 470});
    f.ChallengeText = Label("ChallengeText", f.ChallengBox->transform(), {0, 0}, {1080, 80}, kStyle.textSize);
    // Beat your best: the score to beat stays in sight over play.
    f._beatYourBestGameScreen = Box("BeatYourBestBox", canvas, {760, 70}, {0, 480});
    f._beatYourBestTargetText =
        Label("ScoreToBeat", f._beatYourBestGameScreen->transform(), {0, 0}, {740, 60}, kStyle.textSize);

    // Toss: the call, then the result with the choice.
    f._tossINtro = GameObject::Create("TossIntro", &canvas);
    f._tossINtro->SetActive(false);
    f._TossBox = Box("TossBox", canvas, {900, 300}, {0, -300});
    Label("TossTitle", f._TossBox->transform(), {0, 90}, {860, 70}, 44, "CALL THE TOSS", kStyle.title);
    // The call travels as a number: 0 for heads, 1 for tails. Any code that compares the drawn
    // face with the call has to use the same coding.
    ButtonAt("HeadsBtn", f._TossBox->transform(), {-180, -40}, "HEADS", [flow] { flow->ChoseSide(0); });
    ButtonAt("TailsBtn", f._TossBox->transform(), {180, -40}, "TAILS", [flow] { flow->ChoseSide(1); });
    f._tossbox2 = Box("TossResultBox", canvas, {1000, 340}, {0, -280});
    f._tossWinText = Label("TossWin", f._tossbox2->transform(), {0, 110}, {700, 70}, 48, "", kStyle.title);
    // The title is 700 wide and ends at 350 on either side; the flags start at 375, so even a
    // title that fills its width stays clear of them.
    f._tossWinFlag1 = Picture("TossWinFlag1", f._tossbox2->transform(), {-420, 110}, kStyle.flagSize);
    f._tossWinFlag2 = Picture("TossWinFlag2", f._tossbox2->transform(), {420, 110}, kStyle.flagSize);
    f._tosschooseText = Label("TossChoose", f._tossbox2->transform(), {0, 30}, {960, 60}, kStyle.textSize);
    f._batBtn = ButtonAt("ChooseBatBtn", f._tossbox2->transform(), {-180, -90}, "BAT", [flow] { flow->ChooseBatting(); });
    f._bowlBtn = ButtonAt("ChooseBowlBtn", f._tossbox2->transform(), {180, -90}, "BOWL", [flow] { flow->ChooseBowling(); });

    // Intro.
    f.Intros = GameObject::Create("Intros", &canvas);
    f.Intros->SetActive(false);
    f._MatchIntroBox = Box("MatchIntroBox", canvas, {1300, 280}, {0, 300});
    engine::Transform& intro = f._MatchIntroBox->transform();
    Label("Welcome", intro, {0, 80}, {1260, 80}, kStyle.titleSize, "WELCOME TO THE MATCH", kStyle.title);
    // The left half runs flag -605 to -515, then name -500 to -80, with VS from -50 to 50; the
    // right half mirrors it.
    f._introFlag1 = Picture("Flag1", intro, {-560, -10}, kStyle.flagSize);
    f._introTeam1Text = Label("Team1", intro, {-290, -10}, {420, 60}, 40);
    Label("Vs", intro, {0, -10}, {100, 60}, 40, "VS", kStyle.title);
    f._introTeam2Text = Label("Team2", intro, {290, -10}, {420, 60}, 40);
    f._introFlag2 = Picture("Flag2", intro, {560, -10}, kStyle.flagSize);
    f._introOversText = Label("Overs", intro, {0, -95}, {1000, 50}, kStyle.textSize);
    // Sits on the canvas, outside the intro box, so hiding that box does not hide it. The team
    // show's skip button takes the very same place, so only one of the two should be active at a
    // time.
    f._introSkipBtn = ButtonAt("IntroSkip", canvas, {800, -440}, "SKIP", [flow] { flow->SkipIntro(); });
    // Unlike Box, the button helpers leave their object active, so a button that must start hidden
    // and has no hidden parent is switched off by hand.
    f._introSkipBtn->SetActive(false);
    f.TeamShowSkipBtn = ButtonAt("TeamShowSkip", canvas, {800, -440}, "SKIP", [flow] { flow->SkipBatsManShow(); });
    f.TeamShowSkipBtn->SetActive(false);

    // Innings summary.
    f.InningSummaryBox = Box("InningSummaryBox", canvas, {1100, 520});
    Label("SummaryTitle", f.InningSummaryBox->transform(), {0, 190}, {1060, 80}, kStyle.titleSize, "INNINGS BREAK",
          kStyle.title);
    f._summaryScoreText = Label("FirstInnings", f.InningSummaryBox->transform(), {0, 115}, {1060, 56}, 40);
    Label("TargetLabel", f.InningSummaryBox->transform(), {-200, 40}, {400, 60}, 36, "TARGET");
    f._summaryTargetText = Label("Target", f.InningSummaryBox->transform(), {200, 40}, {400, 60}, 48, "", kStyle.title);
    Label("OversLabel", f.InningSummaryBox->transform(), {-200, -40}, {400, 60}, 36, "OVERS");
    f._summaryOversText = Label("Overs", f.InningSummaryBox->transform(), {200, -40}, {400, 60}, 48);
    ButtonAt("SecondInningsBtn", f.InningSummaryBox->transform(), {0, -170}, "CONTINUE", [flow] {
        flow->StartSecondInnings();
        flow->TurnOnUiAlphaColor();
    });

    // Pause: the button top left during play; the box dims the whole screen so nothing of play
    // behind it can be pressed.
    f._pauseBtn = MatchPanels::Button("PauseBtn", canvas, {0, 1}, {80, -65}, "II", [flow] { flow->PauseGame(); });
    // Replaces the standard 300 by 90 that every button is created with.
    engine::RectTransform::Of(*f._pauseBtn).sizeDelta = kStyle.pauseButtonSize;
    // The label is a child with its own 300 width. Left alone, it would stick out 95 beyond each
    // side of the 110 wide button.
    for (engine::Transform* label : f._pauseBtn->transform().children())
        engine::RectTransform::Of(*label->gameObject()).sizeDelta = kStyle.pauseButtonSize;
    f._pauseBtn->SetActive(false);
    f._pauseBox = Node("PauseCover", canvas, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    // Stretching ties the cover to the canvas's edges, so it fills the screen at sizes other than
    // 1920 by 1080.
    engine::RectTransform::Of(*f._pauseBox).Stretch();
    f._pauseBox->AddComponent<engine::Image>()->color = kStyle.dim;
    f._pauseBox->SetActive(false);
    GameObject* pause = Box("PauseBox", f._pauseBox->transform(), {700, 540});
    // Box returns its object hidden, but here the cover alone decides what is seen. Without this
    // line, opening the cover would show the dimming and no controls.
    pause->SetActive(true);
    Label("PauseTitle", pause->transform(), {0, 190}, {660, 80}, kStyle.titleSize, "PAUSED", kStyle.title);
    ButtonAt("ResumeBtn", pause->transform(), {0, 70}, "RESUME", [flow] { flow->Resume(); });
    ButtonAt("PauseRestartBtn", pause->transform(), {0, -45}, "RESTART", [flow] { flow->Restart(); });
    ButtonAt("PauseHomeBtn", pause->transform(), {0, -160}, "HOME", [flow] { flow->Home(); });

    // Match end.
    f.MatchEndBox = Box("MatchEndBox", canvas, {1200, 760});
    f._winTeamName = Label("WinTeamName", f.MatchEndBox->transform(), {0, 280}, {1160, 80}, kStyle.titleSize, "",
                           kStyle.title);
    f._winScoreText = Label("WinScore", f.MatchEndBox->transform(), {0, 210}, {1160, 56}, 40);
    f._endScoresText = Label("Scores", f.MatchEndBox->transform(), {0, 135}, {1160, 100}, 34);
    Label("PrizeLabel", f.MatchEndBox->transform(), {-160, 50}, {300, 60}, 36, "PRIZE");
    f._matchPrizeText = Label("Prize", f.MatchEndBox->transform(), {160, 50}, {300, 60}, 48, "0", kStyle.title);
    // Entry 0 offers the double prize and entry 1 the triple, both in the same spot, so at most
    // one should be shown.
    f.Reward2xBtns.push_back(ButtonAt("Reward2xBtn", f.MatchEndBox->transform(), {0, -30}, "2X PRIZE", [flow] {
        // Checked at the press and not while building, so the service may be set later; while it
        // is unset the button does nothing.
        if (flow->offerMultiplier) flow->offerMultiplier(2);
    }));
    f.Reward2xBtns.push_back(ButtonAt("Reward3xBtn", f.MatchEndBox->transform(), {0, -30}, "3X PRIZE", [flow] {
        if (flow->offerMultiplier) flow->offerMultiplier(3);
    }));
    for (auto* b : f.Reward2xBtns) b->SetActive(false);
    f._HomeBtn = ButtonAt("HomeBtn", f.MatchEndBox->transform(), {-330, -280}, "HOME", [flow] { flow->Home(); });
    f._restartBtn = ButtonAt("RestartBtn", f.MatchEndBox->transform(), {0, -280}, "RESTART", [flow] { flow->Restart(); });
    // NEXT and CONTINUE share one position and both are left active inside the hidden end box, so
    // one has to be switched off before the box opens.
    f._NextBtn = ButtonAt("NextBtn", f.MatchEndBox->transform(), {330, -280}, "NEXT", [flow] { flow->NextChallange(); });
    f._ContinueBtn =
        ButtonAt("ContinueBtn", f.MatchEndBox->transform(), {330, -280}, "CONTINUE", [flow] { flow->ContinueTournament(); });
    // Left of the prize offer, clear of the mode's own lines under it.
    f._scorecardBtn = ButtonAt("ScorecardBtn", f.MatchEndBox->transform(), {-330, -30}, "SCORECARD", [flow] {
        // The review is created further down, so it is looked up through the manager when pressed;
        // copying the pointer here would capture null.
        if (flow->_scorecardReview) flow->_scorecardReview->Open();
    });
    f._messageText = Label("Message", f.MatchEndBox->transform(), {0, -180}, {1100, 50}, 30);
    f._messageText->gameObject()->SetActive(false);
    // Hidden separately inside the end box, since this area is also used by the challenge boxes.
    // Its top edge at -85 stays 10 below the prize and scorecard buttons.
    f._BeatyourBestEndScreen = Box("BeatYourBestEnd", f.MatchEndBox->transform(), {600, 140}, {0, -155});
    f._BeatyourBestScore = Label("BybScore", f._BeatyourBestEndScreen->transform(), {-150, 0}, {280, 60}, 36);
    f._BeatyourBestHighest = Label("BybHighest", f._BeatyourBestEndScreen->transform(), {150, 0}, {280, 60}, 36);
    f.challengeWinBox = Box("ChallengeWin", f.MatchEndBox->transform(), {600, 80}, {0, -150});
    Label("ChallengeWinText", f.challengeWinBox->transform(), {0, 0}, {580, 70}, 36, "CHALLENGE COMPLETE", kStyle.title);
    f.challengeLoseBox = Box("ChallengeLose", f.MatchEndBox->transform(), {600, 80}, {0, -150});
    Label("ChallengeLoseText", f.challengeLoseBox->transform(), {0, 0}, {580, 70}, 36, "CHALLENGE FAILED");

    // The scorecards from the end box: the page's name above the card, the page controls along
    // the card's bottom edge where its CONTINUE sits during play. Built after the cards' panels,
    // so it is drawn over them.
    GameObject* reviewControls = Node("ScorecardReview", canvas, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    engine::RectTransform::Of(*reviewControls).Stretch();
    auto* review = reviewControls->AddComponent<ScorecardReview>();
    f._scorecardReview = review;
    review->endBox = f.MatchEndBox;
    review->controls = reviewControls;
    // The order of the calls is the order of the pages. A card that is not set, or has no panel,
    // is skipped: with only the first innings' cards there are two pages, batting then bowling.
    auto page = [review](const char* title, engine::GameObject* panel) {
        if (panel) review->pages.push_back({panel, title});
    };
    page("FIRST INNINGS - BATTING", f._battingScoreCard1 ? f._battingScoreCard1->_panel.Get() : nullptr);
    page("FIRST INNINGS - BOWLING", f._bowlingScoreCard1 ? f._bowlingScoreCard1->_panel.Get() : nullptr);
    page("SECOND INNINGS - BATTING", f._battingScoreCard2 ? f._battingScoreCard2->_panel.Get() : nullptr);
    page("SECOND INNINGS - BOWLING", f._bowlingScoreCard2 ? f._bowlingScoreCard2->_panel.Get() : nullptr);
    // A backing of its own: above the card the 3D view shows through.
    Picture("ReviewTitleBack", reviewControls->transform(), {0, 495}, {1240, 80})->color = kStyle.box;
    auto* title = Label("ReviewTitle", reviewControls->transform(), {0, 495}, {1200, 70}, 44, "", kStyle.title);
    review->titleText = title;
    // The previous and next buttons are handed to the review so it can reach them as the page
    // changes; BACK needs no such handle.
    review->previousBtn = ButtonAt("ReviewPrevBtn", reviewControls->transform(), {-400, -390}, "< PREVIOUS",
                                   [review] { review->Previous(); });
    ButtonAt("ReviewBackBtn", reviewControls->transform(), {0, -390}, "BACK", [review] { review->Back(); });
    review->nextBtn = ButtonAt("ReviewNextBtn", reviewControls->transform(), {400, -390}, "NEXT >",
                               [review] { review->Next(); });
    // Hides the title, its backing and the three buttons together, as all are children of this
    // object. The card panels are not, and keep their own state.
    reviewControls->SetActive(false);
}
