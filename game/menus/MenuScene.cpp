/*
 * Builds the whole menu scene in code. MenuScene::Build makes the canvases and calls one builder
 * after another; each creates its widgets, wires their presses to the managers and hands its root
 * object to MainMenuManager, which shows and hides it from then on. MenuRefs carries what one
 * builder makes and a later one needs, so the order of the calls matters: the tournament manager,
 * for one, must exist before the squad panel captures it. Later siblings are drawn over earlier
 * ones, and the title bar, overlays and offers sit on canvases of their own above the panels.
 */
#include "game/menus/MenuScene.h"

#include "engine/anim/Tween.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/core/Prefab.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/ads/HouseAdData.h"
#include "game/ads/RateUs.h"
#include "game/ads/RewardedAdController.h"
#include "game/economy/BetManager.h"
#include "game/economy/CurrencyUi.h"
#include "game/economy/DailyRewardManager.h"
#include "game/economy/EconomyPanels.h"
#include "game/economy/RewardAdPanels.h"
#include "game/data/AssetPaths.h"
#include "game/data/Challenges.h"
#include "game/data/TeamsData.h"
#include "game/data/Wording.h"
#include "game/menus/CaptainStage.h"
#include "game/presentation/DressingRoomStage.h"
#include "game/presentation/StageWhileShown.h"
#include "engine/render/AssetLibrary.h"
#include "engine/render/RenderTexture.h"
#include "game/menus/Challenge.h"
#include "game/menus/ChallengeSelection.h"
#include "game/commentary/CommentryLibrary.h"
#include "game/menus/CommentrySettings.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/ModeHooks.h"
#include "game/menus/OptionsMenu.h"
#include "game/menus/MenuClicks.h"
#include "game/match/FirstMatchTutorial.h"
#include "game/menus/PlayerDataBtnUi.h"
#include "game/menus/PlayerName.h"
#include "game/menus/SelectOvers.h"
#include "game/menus/SelectStadium.h"
#include "game/menus/ShowGroups.h"
#include "game/menus/SquadSelectionManager.h"
#include "game/menus/StatsManager.h"
#include "game/menus/TeamSelectionManager.h"
#include "game/menus/TournamentManager.h"
#include "game/menus/TournamentFixtures.h"
#include "game/menus/TournamentMatch.h"
#include "game/menus/TournamentResults.h"
#include "game/menus/WideLayout.h"
#include "engine/render/UiShapes.h"
#include "game/menus/MenuWidgets.h"
#include "game/economy/GameIcons.h"
#include "game/figures/HumanoidRig.h"
#include "game/figures/CharacterStats.h"
#include "game/menus/SceneCommon.h"
#include "game/stadium/StadiumLook.h"

#include <fmt/format.h>

using namespace engine;
using menu::Btn;
using menu::Img;
using menu::Label;

namespace {

// The anchor at the parent's middle. Positions given with it are offsets of a widget's centre, y
// upwards, so on the 1920x1080 layout x runs from -960 to 960 and y from -540 to 540.
constexpr Vec2 C{0.5f, 0.5f};
// The position in this array is the number StadiumPanel passes to PickPitch, and its loop counts
// to 3, so a new pitch needs both changed.
const char* kPitchNames[] = {"Green", "Dry", "Dusty"};

// One player row of the squad lists (template of the squad panel's controls).
void PlayerRow(GameObject& root) {
    // Registered by Build under "PlayerDataBtn" and run on a root object it is handed, so whatever
    // PlayerDataBtnUi points at has to be made and assigned here.
    auto& rt = RectTransform::Of(root);
    // Eleven rows of 52 with the list's gaps of 6 take 11 * 52 + 10 * 6 = 632 units, inside the
    // 740 of the Playing11 list. A taller row has to keep that sum within the list.
    rt.sizeDelta = {620, 52};
    auto* bg = root.AddComponent<Image>();
    bg->color = {0.1f, 0.16f, 0.32f, 1};
    auto* btn = root.AddComponent<Button>();
    auto* outline = root.AddComponent<Outline>();
    outline->effectDistance = {3, -3};
    auto* ui = root.AddComponent<PlayerDataBtnUi>();
    ui->PlayerBtn = btn;
    ui->PlayerOutline = outline;
    // The columns are placed by their centres from the row's left edge: the number covers 5 to 55,
    // the role picture 60 to 100 and the name 110 to 470.
    ui->_indexNumText = Label(&root, "Num", "1", {0, 0.5f}, {30, 0}, {50, 50}, 30);
    ui->_playerRole = Img(&root, "Role", {0, 0.5f}, {80, 0}, {40, 30}, Color::White());
    // Left out of hit tests, so a press on the picture counts for the row beneath it.
    ui->_playerRole->raycastTarget = false;
    ui->_playerName = Label(&root, "Name", "", {0, 0.5f}, {290, 0}, {360, 50}, 30, TextAnchor::MiddleLeft);
    ui->CaptainImg = Label(&root, "Captain", "(C)", {1, 0.5f}, {-150, 0}, {60, 50}, 30, TextAnchor::MiddleCenter,
                           menu::kAccent)->gameObject();
    // Change and Replace share one place at the right end of the row and both start hidden. Code
    // that shows one has to keep the other hidden, or the later one covers the earlier.
    ui->ChangeBtn = Btn(&root, "ChangeBtn", "Change", {1, 0.5f}, {-60, 0}, {110, 44}, nullptr, {0.7f, 0.3f, 0.1f, 1},
                        26)->gameObject();
    ui->ChangeBtn->SetActive(false);
    ui->ReplaceBtn = Btn(&root, "ReplaceBtn", "Replace", {1, 0.5f}, {-60, 0}, {110, 44}, nullptr,
                         {0.1f, 0.6f, 0.3f, 1}, 26)->gameObject();
    ui->ReplaceBtn->SetActive(false);
}

GameObject* List(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
    GameObject* g = menu::Rect(parent, name, {0.5f, 0.5f}, pos, size);
    auto* layout = g->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 6;
    // The group places the rows but leaves their size alone, so a row keeps the 620 by 52 that
    // PlayerRow gives it.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    // A list shorter than its box fills from the top down instead of floating in the middle.
    layout->childAlignment = TextAnchor::UpperCenter;
    return g;
}

// A padlock drawn from plain boxes: a body with a keyhole under a shackle.
void Padlock(GameObject* parent, Vec2 pos) {
    GameObject* lock = menu::Rect(parent, "Padlock", C, pos, {52, 62});
    const Color gold = menu::kAccent;
    // The pieces are sized to meet. The legs at -13 and 13 are 7 wide, so their outer edges lie 33
    // apart, the width of the top bar. The legs reach down to y 1 while the body reaches up to 5,
    // which leaves no gap between them.
    for (const auto& [name, p, size] : {std::tuple{"ShackleLeft", Vec2{-13, 14}, Vec2{7, 26}},
                                        std::tuple{"ShackleRight", Vec2{13, 14}, Vec2{7, 26}},
                                        std::tuple{"ShackleTop", Vec2{0, 27}, Vec2{33, 7}},
                                        std::tuple{"Body", Vec2{0, -12}, Vec2{44, 34}}})
        Img(lock, name, C, p, size, gold)->raycastTarget = false;
    // Made after the body and centred on it: drawn in sibling order, it would vanish behind the
    // body if it came first.
    Img(lock, "Keyhole", C, {0, -12}, {7, 15}, {0.05f, 0.08f, 0.2f, 1})->raycastTarget = false;
}

// A modal box: a dark backdrop over the whole screen that keeps presses off the menu, and an
// opaque card in the middle. Returns the backdrop (shown and hidden as the box).
GameObject* Modal(GameObject* parent, const std::string& name, Vec2 cardSize, GameObject** card, bool active = false) {
    // The card is a child of the backdrop, so hiding the backdrop takes the card with it. Callers
    // hang their widgets on *card and keep the returned object for showing and closing.
    GameObject* backdrop = menu::Panel(parent, name, {0, 0, 0, 0.82f}, active);
    *card = Img(backdrop, name + "Card", C, {0, 0}, cardSize, menu::kPanel)->gameObject();
    return backdrop;
}

// Puts the chosen stake and its prize back into the match settings each time the stake's panel
// is shown: another mode chosen in between clears them.
class StakeOnShow : public Component {
public:
    Ref<BetManager> bet;
    void OnEnable() override {
        // OpenQuickPlay sets only the mode, so a betAmount of 0 left by a challenge would
        // otherwise carry over into the next quick match. The check is there because bet is
        // assigned after AddComponent returns, and an enable at that moment would find it empty.
        if (BetManager* b = bet.Get()) b->UpdateUI();
    }
};

// This struct lives on Build's stack and is gone once Build returns. Button callbacks therefore
// copy the pointers they need, as in [m = s.menu], and must not capture the struct itself by
// reference.
struct MenuRefs {
    MainMenuManager* menu = nullptr;
    Loading* loading = nullptr;
    GameObject* root = nullptr;  // the menu canvas
    SquadSelectionManager* squad = nullptr;
    TournamentManager* tournament = nullptr;
    // The box of our other games: built with the overlays, opened from the root.
    std::shared_ptr<Ref<GameObject>> moreGames = std::make_shared<Ref<GameObject>>();
};

// The dressing room beside the play button: the last chosen team's players, filmed live.
void DressingRoomPicture(GameObject* root) {
    const DressingRoomStage::Built room = DressingRoomStage::Build();
    // The image below names its sprite by this same string; registering the stage's picture under
    // it is what joins the two.
    AssetLibrary::Instance().RegisterSprite("DressingRoomPicture", room.picture);
    Image* picture = Img(root, "DressingRoomPicture", C, {-780, 110}, {280, 350}, Color::White());
    picture->sprite = "DressingRoomPicture";
    picture->raycastTarget = false;
    picture->gameObject()->AddComponent<StageWhileShown>()->stage = room.stage;
    Label(root, "DressingRoomLabel", "Dressing Room", C, {-780, -90}, {280, 44}, 28, TextAnchor::MiddleCenter, menu::kDim);
}

void Root(MenuRefs& s) {
    GameObject* r = s.root;
    MainMenuManager* m = s.menu;
    // The canvas draws its children in order, so the background has to be the first of them, with
    // the root's widgets and the panels following.
    menu::Panel(r, "Background", {0.04f, 0.08f, 0.18f, 1}, true);
    menu::TitleLogo(r, "Brand", C, {0, 300}, {1200, 200}, 130);
    auto* play = Btn(r, "PlayBtn", "PLAY", C, {0, 80}, {520, 140}, [m] { m->OpenClickPlay(); }, menu::kAccent, 72);
    // The button is filled with the gold accent, so its text is turned dark to stand out.
    play->gameObject()->GetComponentInChildren<Text>()->color = {0.05f, 0.08f, 0.2f, 1};
    menu::BtnIcon(play, GameIcons::kPlay);
    Label(r, "BestLabel", "Best to beat", C, {560, 110}, {360, 50}, 34, TextAnchor::MiddleCenter, menu::kDim);
    m->_beatYorBestText = Label(r, "BestScore", "0", C, {560, 55}, {360, 70}, 52);
    DressingRoomPicture(r);
    // Two rows of entries under the play button: the career, options and the economy's panels.
    struct Entry {
        const char* name;
        const char* label;
        std::function<void()> open;
        const char* icon;
    };
    // A null name ends a row: the counting loop below stops there. Entries must therefore fill a
    // row from the left, while a full row of four needs no terminator because the count is tested
    // first.
    const Entry rows[2][4] = {
        {{"StatsBtn", "Career", [m] { m->OpenPlayerStats(); }, GameIcons::kTrophy},
         {"SettingsBtn", "Options", [m] { m->OpenSettings(); }, GameIcons::kGear},
         {"ShopBtn", "Shop", [m] { m->OpenShop(); }, GameIcons::kShop},
         {"SpinBtn", "Spin Wheel", [m] { m->OpenSpinPanel(); }, GameIcons::kWheel}},
        {{"DailyBtn", "Daily Reward", [m] { m->OpenDailyRewards(); }, GameIcons::kGift},
         {"RateBtn", "Rate Us", [m] { m->OpenRateUs(); }, GameIcons::kRate},
         {"MoreGamesBtn", "More Games", [box = s.moreGames] {
              // The box does not exist yet when the root is built. The callback shares the holder
              // that MoreGamesBox fills later, and looks into it only when pressed.
              if (GameObject* g = box->Get()) g->SetActive(true);
          }, GameIcons::kPlay},
         {nullptr, nullptr, nullptr, nullptr}},
    };
    for (int row = 0; row < 2; ++row) {
        int count = 0;
        while (count < 4 && rows[row][count].name) ++count;
        // Both rows on one grid of four under the play button (the second row's fourth place is
        // the icon of our other games).
        const float first = -155.0f * 3;
        // Columns fall at -465, -155, 155 and 465. They are 310 apart and the buttons 290 wide,
        // which leaves 20 between neighbours; the rows lie at y -120 and -240.
        for (int i = 0; i < count; ++i)
            menu::BtnIcon(Btn(r, rows[row][i].name, rows[row][i].label, C, {first + 310.0f * i, -120.0f - 120.0f * row},
                              {290, 100}, rows[row][i].open, menu::kButton, 34),
                          rows[row][i].icon);
    }
    // Our other games: an icon in the free place of the second row and a turning banner below.
    EconomyPanels::BuildHouseIcon(r->transform(), -465.0f + 310.0f * 3, -240.0f);
    EconomyPanels::BuildHouseBanner(r->transform(), 0, -400);
    // Entrance: the play button grows into place each time the menu comes back to its root.
    auto* grow = play->gameObject()->AddComponent<Tween>();
    // MainMenuManager::PlayTweenAnim rewinds and replays this tween along with the others, so each
    // replay begins again at 0.6 of the button's size and ends at its full size.
    grow->property = TweenProperty::Scale;
    grow->from = {0.6f, 0.6f, 1};
    grow->to = {1, 1, 1};
    grow->duration = 0.35f;
    // Runs on real time. A menu entered from a frozen match may find the time scale still at zero,
    // and the button would then stay at its small starting size.
    grow->ignoreTimeScale = true;
}

// The cups the player can enter. The World Cup is the one there is.
GameObject* AllTournamentPanel(MenuRefs& s) {
    GameObject* p = menu::Panel(s.root, "AllTournament");
    // The tournament mode is set by this press and not by the one that opened this list: the
    // Tournament button on the mode panel only pushes the panel. A player who turns back here has
    // changed no match setting.
    Btn(p, "WorldCupBtn", "World Cup", C, {0, 60}, {620, 220}, [m = s.menu] { m->OpenTournament(); }, menu::kButton, 60);
    Label(p, "WorldCupLine", "Three group matches, a semi-final and the final", C, {0, -110}, {900, 50}, 30,
          TextAnchor::MiddleCenter, menu::kDim);
    return p;
}

GameObject* ModePanel(MenuRefs& s) {
    GameObject* p = menu::Panel(s.root, "ModeSelection");
    MainMenuManager* m = s.menu;
    struct Mode {
        const char* name;
        const char* label;
        const char* line;  // what the mode is, in one line under its button
        Vec2 pos;
        std::function<void()> open;
    };
    // Each entry calls the menu method that writes its own mode, except Tournament, which opens
    // the list of cups first. A new mode needs such a method as well as a line here, because
    // OnSelectTeams and OnSelectSquad branch on the mode it sets.
    const Mode modes[] = {
        {"QuickPlayBtn", "Quick Play", "One match against the computer, for a stake", {-420, 180},
         [m] { m->OpenQuickPlay(); }},
        {"TournamentBtn", "Tournament", "A cup of group matches, a semi-final and the final", {420, 180},
         [m] { m->OpenAllTournamentScreen(); }},
        {"ChallengesBtn", "Challenges", "A target in a few overs, for a prize; no stake", {-420, -60},
         [m] { m->OpenChallenges(); }},
        {"BeatYourBestBtn", "Beat Your Best", "Five overs to beat your best score", {420, -60},
         [m] { m->OpenBeatYourBest(); }},
        {"PracticeBtn", "Practice", "Batting or bowling in the nets", {0, -300}, [m] { m->OpenTrainings(); }},
    };
    for (const Mode& mode : modes) {
        // The button is 130 high and its line sits 95 below the button's centre. The button ends
        // at 65 below and the line covers 70 to 120 below, so 5 units separate them.
        Btn(p, mode.name, mode.label, C, mode.pos, {560, 130}, mode.open);
        Label(p, std::string(mode.name) + "Line", mode.line, C, {mode.pos.x, mode.pos.y - 95}, {760, 50}, 28,
              TextAnchor::MiddleCenter, menu::kDim);
    }
    // Called on the finished panel: a widget added after this call would not be among the children
    // it is handed.
    wide_layout::Spread(*p);
    return p;
}

// Captains in 3D: a stage far from anything else in the scene, with its own camera, so that each
// figure lands under its place on the panel (1920x1080 layout: figures 1.8 m tall drawn about
// 340 units high, their feet 330 units below the screen's middle, at the given x).
std::vector<CharacterStats*> CaptainFigures(const std::string& name, Vec3 origin, std::vector<float> xs,
                                            GameObject*& stage) {
    // These values depend on one another. At 10.7 m a vertical angle of 30 degrees takes in 2 *
    // 10.7 * tan(15) = 5.73 m, which spread over 1080 units gives about 188 a metre. A figure of
    // 1.8 m is then about 339 units high, and an eye at 1.747 m puts the feet about 329 below the
    // middle. Changing the angle or the distance means working out the others again.
    struct Settings {
        float fieldOfView = 30;      // vertical, degrees
        float distance = 10.7f;      // camera to the figures: 1.8 m reads about 340 units high
        float eyeHeight = 1.747f;    // puts the feet 330 units below the screen's middle
        float unitsPerMetre = 189;   // layout units per metre across, at the figures' distance
        float turnDegrees = 12;      // each figure turned a little towards the middle
    } const k;
    std::vector<CharacterStats*> out;
    stage = GameObject::Create(name);
    // The callers pass origins 1000 apart along x, so one stage's camera does not take in another
    // stage's figures.
    stage->transform().SetPosition(origin);
    GameObject* cam = GameObject::Create(name + "Camera", &stage->transform());
    cam->transform().SetLocalPosition({0, k.eyeHeight, 0});
    // The target is level with the eye and one metre ahead, which keeps the camera horizontal and
    // looking along z. A tilt would break the simple link between eye height and where the feet
    // appear.
    cam->transform().LookAt(origin + Vec3(0, k.eyeHeight, 1));
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = k.fieldOfView;
    camera->depth = 1;
    camera->clearFlags = CameraClear::SolidColor;  // the panel's background, with the figures on it
    camera->backgroundColor = {menu::kPanel.r, menu::kPanel.g, menu::kPanel.b, 1};
    for (size_t i = 0; i < xs.size(); ++i) {
        // Turns a place on the panel into metres on the stage: -460 / 189 is about -2.43.
        const float x = xs[i] / k.unitsPerMetre;
        GameObject* figure =
            HumanoidRig::Build(fmt::format("{}Figure{}", name, i + 1), {}, &stage->transform());
        figure->transform().SetLocalPosition({x, 0, k.distance});
        // A turn of 180 degrees faces the camera. A figure on the left gets 180 + 12 = 192, one on
        // the right 168, and one at exactly 0 looks straight ahead.
        const float turn = x < 0 ? k.turnDegrees : x > 0 ? -k.turnDegrees : 0.0f;
        figure->transform().SetEulerAngles({0, 180.0f + turn, 0});
        auto* stats = figure->AddComponent<CharacterStats>();
        stats->updateEveryBall = false;
        out.push_back(stats);
    }
    // Hidden only once it is filled. The panel's CaptainStage component is given the stage
    // afterwards; the returned pointers refer to components on the stage's figures, in the order
    // of xs.
    stage->SetActive(false);
    return out;
}

GameObject* TeamPanel(MenuRefs& s) {
    GameObject* p = menu::Panel(s.root, "TeamSelection");
    GameObject* stage = nullptr;
    // The order of the two places matters: captains[0] is used for the player's side and
    // captains[1] for the opponent's, here and in the loop below.
    const auto captains = CaptainFigures("CaptainStage", {1000, 0, 0}, {-460, 460}, stage);
    // The panel's own sound as it turns to another team (the manager plays it on this source).
    p->AddComponent<AudioSource>();
    auto* tsm = p->AddComponent<TeamSelectionManager>();
    tsm->_changeSound = AudioClip::Load(AssetPaths::Resolve("audio/sfx/team_change.ogg").string());
    tsm->_captain1 = captains[0];
    tsm->_captain2 = captains[1];
    auto* captainStage = p->AddComponent<CaptainStage>();
    captainStage->stage = stage;
    for (int side = 0; side < 2; ++side) {
        // The same 460 either side that was given to CaptainFigures. Moving a column means
        // changing both, or the figure no longer stands under its flag.
        const float x = side == 0 ? -460.0f : 460.0f;
        Label(p, side == 0 ? "YourTeam" : "Opponent", side == 0 ? "YOUR TEAM" : "OPPONENT", C, {x, 360}, {700, 60}, 40,
              TextAnchor::MiddleCenter, menu::kDim);
        Image* flag = Img(p, fmt::format("Flag{}", side + 1), C, {x, 230}, {210, 140}, Color::White());
        Text* name = Label(p, fmt::format("TeamName{}", side + 1), "", C, {x, 110}, {760, 80}, 54);
        // The strength bar with its number beside it, clear of the captain standing below.
        Image* bar = menu::Bar(p, fmt::format("Strength{}", side + 1), C, {x - 90, 45}, {320, 26}, menu::kAccent);
        // The bar covers x - 250 to x + 70 and this label begins at x + 80, so the number stays
        // beside the bar even when the bar is full.
        Text* strength = Label(p, fmt::format("StrengthValue{}", side + 1), "", C, {x + 180, 45}, {200, 46}, 28,
                               TextAnchor::MiddleLeft, menu::kDim);
        // One unit in size and out of hit tests: it fills the manager's picture field, while the
        // captain the player sees is the figure on the stage.
        Image* cap = Img(p, fmt::format("Captain{}", side + 1), C, {x, 230}, {1, 1}, Color::White());
        cap->raycastTarget = false;
        // The captain in 3D stands under his side's flag.
        captainStage->followers.push_back({captains[size_t(side)]->gameObject(), flag->gameObject()});
        if (side == 0) {
            tsm->_flag1 = flag;
            tsm->_teamName1Text = name;
            tsm->_powerBar1 = bar;
            tsm->_strength1Text = strength;
            tsm->_Team1Captain = cap;
            Btn(p, "PrevT1", "<", C, {x - 290, 230}, {120, 120}, [tsm] { tsm->PreviousT1(); }, menu::kButton, 64);
            Btn(p, "NextT1", ">", C, {x + 290, 230}, {120, 120}, [tsm] { tsm->NextT1(); }, menu::kButton, 64);
        } else {
            tsm->_flag2 = flag;
            tsm->_teamName2Text = name;
            tsm->_powerBar2 = bar;
            tsm->_strength2Text = strength;
            tsm->_Team2Captain = cap;
            Btn(p, "PrevT2", "<", C, {x - 290, 230}, {120, 120}, [tsm] { tsm->PreviousT2(); }, menu::kButton, 64);
            Btn(p, "NextT2", ">", C, {x + 290, 230}, {120, 120}, [tsm] { tsm->NextT2(); }, menu::kButton, 64);
        }
    }
    Label(p, "Versus", "VS", C, {0, 230}, {200, 120}, 80, TextAnchor::MiddleCenter, menu::kAccent);
    Btn(p, "TeamNextBtn", "NEXT", C, {0, -400}, {420, 110}, [tsm, m = s.menu] {
        // This is the team manager's StartGame, not the menu's, and it starts no match by itself.
        // It has to run first: OnSelectTeams shows the next panel at once, and panels read the
        // match settings as they are shown.
        tsm->StartGame();
        m->OnSelectTeams();
    }, menu::kAccent, 56);
    // Each side (its flag with the arrows either side, its name and strength) moves as one.
    wide_layout::SpreadColumns(*p, {{-960, -150, -460}, {150, 960, 460}});
    return p;
}

GameObject* SquadPanel(MenuRefs& s) {
    GameObject* p = menu::Panel(s.root, "SquadSelection");
    auto* ssm = p->AddComponent<SquadSelectionManager>();
    // Kept in the shared references as TournamentPanel does with its manager, so a builder called
    // after this one can reach it.
    s.squad = ssm;
    ssm->_teamNameText = Label(p, "SquadTeamName", "", C, {-520, 385}, {760, 70}, 48);
    ssm->_flag = Img(p, "SquadFlag", C, {-860, 385}, {90, 60}, Color::White());
    Label(p, "ElevenLabel", "PLAYING XI", C, {-520, 340}, {600, 50}, 34, TextAnchor::MiddleCenter, menu::kDim);
    // This list and the substitutes' list start out empty; the manager receives them as containers
    // for rows of the kind PlayerRow describes.
    ssm->Playing11Container = List(p, "Playing11", {-520, -60}, {640, 740});
    Label(p, "SubsLabel", "SUBSTITUTES", C, {200, 340}, {600, 50}, 34, TextAnchor::MiddleCenter, menu::kDim);
    ssm->SubstituteContainer = List(p, "Substitutes", {200, 30}, {640, 560});
    // The selected player's details and name.
    GameObject* field = Img(p, "NameField", C, {740, 300}, {420, 70}, {0.9f, 0.9f, 0.95f, 1})->gameObject();
    auto* input = field->AddComponent<InputField>();
    // Takes the limit from PlayerName, so the field does not accept a longer name than that class
    // allows.
    input->characterLimit = static_cast<int>(PlayerName::kMaxCharacters);
    input->textComponent = Label(field, "Text", "", C, {0, 0}, {400, 70}, 34, TextAnchor::MiddleLeft,
                                 {0.05f, 0.08f, 0.2f, 1});
    // The text handed to the listener is ignored. SaveName takes no argument, and the manager has
    // the field itself through _nameField, assigned next.
    input->onEndEdit.AddPersistentListener([ssm](const std::string&) { ssm->SaveName(); });
    ssm->_nameField = input;
    ssm->SelPlayerRole = Label(p, "SelRole", "", C, {740, 200}, {420, 60}, 36);
    ssm->BatStyle = Label(p, "SelBat", "", C, {740, 130}, {420, 60}, 36);
    ssm->BallStyle = Label(p, "SelBall", "", C, {740, 60}, {420, 60}, 36);
    ssm->MakeCaptainBtn = Btn(p, "MakeCaptainBtn", "Make Captain", C, {740, -60}, {420, 90},
                              [ssm] { ssm->MakeCaptainSeletdPlayer(); })->gameObject();
    // Lies in the same place as the tournament's confirm button below; OnSelectTeams shows this
    // one and hides the other. The squad manager's step runs before the menu moves on, since
    // OnSelectSquad brings up the next panel at once.
    s.menu->_SquadNxtBtn = Btn(p, "SquadNextBtn", "NEXT", C, {740, -380}, {380, 110}, [ssm, m = s.menu] {
        ssm->OnSquadNextBtn();
        m->OnSelectSquad();
    }, menu::kAccent, 52)->gameObject();
    // The tournament manager is copied into the callback now. TournamentPanel must therefore have
    // run already; otherwise a null pointer would be kept for good and the press would do only the
    // squad manager's part.
    s.menu->_TournamnetSquadNxtBtn = Btn(p, "TournamentSquadNextBtn", "CONFIRM SQUAD", C, {740, -380}, {380, 110},
                                         [ssm, tm = s.tournament] {
                                             ssm->OnSquadNextBtn();
                                             if (tm) tm->OnSquadSel();
                                         }, menu::kAccent, 40)->gameObject();
    // Starts hidden so that the two buttons are not both up before a mode has chosen between them.
    s.menu->_TournamnetSquadNxtBtn->SetActive(false);
    // The eleven with the team's name and flag, the substitutes, and the chosen player's column.
    wide_layout::SpreadColumns(*p, {{-960, -200, -520}, {-200, 460, 200}, {460, 960, 740}});
    return p;
}

GameObject* OversPanel(MenuRefs& s) {
    GameObject* p = menu::Panel(s.root, "OversSelection");
    auto* so = p->AddComponent<SelectOvers>();
    // The buttons follow the component's own list of tiers, so a tier added there gets its button
    // here without further change.
    for (size_t i = 0; i < so->overTiers.size(); ++i) {
        // Tier 0 lies at -540 and tier 1 at -180. The step of 360 against buttons 320 wide leaves
        // 40 between them.
        const float x = -540.0f + 360.0f * static_cast<float>(i);
        auto* b = Btn(p, fmt::format("Overs{}", i), Wording::Count(so->overTiers[i], "Over", "Overs"), C, {x, 80}, {320, 220},
                      [so, i] { so->PickOvers(static_cast<int>(i)); }, menu::kButton, 50);
        // Appended in tier order, so overBtns[i] is the picture of the button that calls
        // PickOvers(i).
        so->overBtns.emplace_back(b->gameObject()->GetComponent<Image>());
    }
    // The stake of the quick match (the only mode that reaches this panel) and its prize.
    BetManager* bet = EconomyPanels::BuildStakeSelector(p->transform());
    RectTransform::Of(*bet->gameObject()).anchoredPosition = {0, -170};
    // The selector alone is not enough: the stake has to be written again on each showing of the
    // panel, which this component does.
    p->AddComponent<StakeOnShow>()->bet = bet;
    // The menu keeps the selector because OpenQuickPlay asks it for the lowest stake before any
    // panel is opened.
    s.menu->_stake = bet;
    Btn(p, "OversNextBtn", "NEXT", C, {0, -400}, {420, 110}, [m = s.menu] { m->OnSelectOvers(); }, menu::kAccent, 56);
    wide_layout::Spread(*p);
    return p;
}

GameObject* StadiumPanel(MenuRefs& s) {
    GameObject* p = menu::Panel(s.root, "StadiumSelection");
    // Children first, panel component last: it reads the stadium controls when it wakes.
    std::vector<Ref<StadiumBtn>> btns;
    std::vector<Ref<GameObject>> highlights;
    std::vector<Ref<Image>> pitches;
    SelectStadium* ss = nullptr;
    // One control per stadium the match can build, named after it.
    const auto& stadiums = StadiumLook::All();
    // Ads needed by stadium number: none for the first, 2 for the second and 3 for the third.
    const int maxAds[] = {0, 2, 3};
    for (int i = 0; i < StadiumLook::Count(); ++i) {
        // Places are 560 apart, at -560, 0 and 560. With buttons 470 wide, that fills the 960
        // either side of the middle with three.
        const float x = -560.0f + 560.0f * i;
        // Made before its button and therefore drawn behind it. At 500 by 320 against 470 by 290,
        // it shows as a frame 15 units wide around the button.
        highlights.emplace_back(Img(p, fmt::format("StadiumHighlight{}", i), C, {x, 170}, {500, 320}, menu::kAccent)
                                    ->gameObject());
        // The callback looks the component up on each press, because SelectStadium is added only
        // after the buttons and there is no pointer to capture yet.
        auto* b = Btn(p, fmt::format("Stadium{}", i), stadiums[size_t(i)].name, C, {x, 170}, {470, 290},
                      [i, pp = p] { pp->GetComponent<SelectStadium>()->PickStadium(i); }, {0.1f, 0.45f, 0.25f, 1},
                      44);
        auto* sb = b->gameObject()->AddComponent<StadiumBtn>();
        sb->id = i;
        // The test keeps the index inside the table; a stadium past the third also asks for 3.
        sb->MaxAdsToWatch = i < 3 ? maxAds[i] : 3;
        // The name stays readable above; the lower part says it is locked and what unlocks it.
        GameObject* lock = Img(b->gameObject(), "Lock", C, {0, -84}, {440, 112}, {0, 0, 0, 0.6f})->gameObject();
        // A locked stadium must still be selectable, as its unlocking is offered below. The shade
        // therefore lets presses through to the stadium's button.
        lock->GetComponent<Image>()->raycastTarget = false;
        sb->xLock = lock;
        Padlock(lock, {-170, 14});
        Label(lock, "Locked", "LOCKED", C, {0, 20}, {260, 44}, 30, TextAnchor::MiddleLeft, menu::kAccent);
        Label(lock, "Explain", "Ads watched to unlock:", C, {-60, -26}, {300, 40}, 24, TextAnchor::MiddleRight,
              menu::kDim);
        // The sentence is put together from separate labels, so a change of count rewrites the two
        // figures and leaves the fixed words alone.
        sb->AdsWatchedTxt = Label(lock, "Watched", "0", C, {120, -26}, {50, 40}, 28);
        Label(lock, "Of", "of", C, {160, -26}, {40, 40}, 24, TextAnchor::MiddleCenter, menu::kDim);
        sb->TotalAdsToWatchTxt = Label(lock, "Total", "0", C, {200, -26}, {50, 40}, 28);
        sb->AdsProgressBar = menu::Bar(lock, "AdsProgress", {0.5f, 0}, {0, 8}, {400, 10}, menu::kAccent);
        btns.emplace_back(sb);
    }
    for (int i = 0; i < 3; ++i) {
        auto* b = Btn(p, fmt::format("Pitch{}", i), kPitchNames[i], C, {-400.0f + 400.0f * i, -120}, {340, 110},
                      [pp = p, i] { pp->GetComponent<SelectStadium>()->PickPitch(i); }, menu::kButton, 44);
        // In the order of the numbers given to PickPitch, as with stadiumBtns and highlights for
        // PickStadium; the component is handed plain lists, so position is what ties a control to
        // its choice.
        pitches.emplace_back(b->gameObject()->GetComponent<Image>());
    }
    GameObject* unlock = Btn(p, "UnlockWithAdBtn", "Watch ads to unlock", C, {-260, -330}, {560, 110},
                             [pp = p] { pp->GetComponent<SelectStadium>()->UnlockWithAd(); }, {0.7f, 0.3f, 0.1f, 1}, 36)
                             ->gameObject();
    // Anchored to the button's lower edge and set 30 below it. As a child of the button, it
    // disappears whenever the button is hidden.
    Text* remaining = Label(unlock, "Remaining", "", {0.5f, 0}, {0, -30}, {560, 50}, 30);
    // Leads to MainMenuManager::StartGame, which charges the stake before it loads the match. If
    // the charge is refused, the player stays on this panel and the notice made next appears above
    // the button.
    GameObject* next = Btn(p, "StadiumNextBtn", "PLAY", C, {420, -330}, {420, 120}, [m = s.menu] { m->StartGame(); },
                           menu::kAccent, 60)->gameObject();
    s.menu->_notEnoughCoins = Label(p, "NotEnoughCoins", "Not enough coins for this stake", C, {420, -230}, {700, 60}, 36,
                                    TextAnchor::MiddleCenter, {1, 0.45f, 0.4f, 1})->gameObject();
    s.menu->_notEnoughCoins->SetActive(false);
    ss = p->AddComponent<SelectStadium>();
    ss->stadiumBtns = btns;
    ss->_stadiumHighlights = highlights;
    ss->pitchBtns = pitches;
    ss->UnlockWithAdBtn = unlock;
    ss->_NextBtn = next;
    ss->_remainingAdsToWatch = remaining;
    wide_layout::Spread(*p);
    return p;
}

GameObject* TrainingPanel(MenuRefs& s) {
    GameObject* p = menu::Panel(s.root, "TrainingSelection");
    // Practice ends its path here: both buttons go on to load the practice scene, with no squad,
    // overs or stadium to choose. They differ only in the training type, 0 for batting and 1 for
    // bowling.
    Btn(p, "BattingPracticeBtn", "Batting Practice", C, {-380, 0}, {620, 220}, [m = s.menu] { m->StartBattingTraining(); },
        menu::kButton, 52);
    Btn(p, "BowlingPracticeBtn", "Bowling Practice", C, {380, 0}, {620, 220}, [m = s.menu] { m->StartBowlingTraining(); },
        menu::kButton, 52);
    wide_layout::Spread(*p);
    return p;
}

GameObject* ChallengePanel(MenuRefs& s) {
    GameObject* p = menu::Panel(s.root, "ChallengesSelection");
    std::vector<Ref<Challenge>> entries;
    const int n = static_cast<int>(Challenges::Shared()._challengeStats.size());
    ChallengeSelection* cs = nullptr;
    GameObject* holder = p;
    // The grid holds five rows of ten. A sixth row would lie at y -270 with its lower edge at
    // -320, running into the detail line, whose upper edge is at -290.
    for (int i = 0; i < n && i < 50; ++i) {
        // The remainder gives the column and the quotient the row. Entry 37 is in column 7 of row
        // 3, at x -810 + 1260 = 450 and y 330 - 360 = -30.
        const float x = -810.0f + 180.0f * (i % 10), y = 330.0f - 120.0f * (i / 10);
        // Comes before the button so that it lies behind it, and is 12 larger each way, which
        // leaves a rim of 6 units.
        Image* hl = Img(p, fmt::format("ChallengeHighlight{}", i), C, {x, y}, {172, 112}, menu::kAccent);
        hl->gameObject()->SetActive(false);
        // The button's own label stays empty because the title and the prize are separate
        // children, each with its own place and colour.
        auto* b = Btn(p, fmt::format("Challenge{}", i), "", C, {x, y}, {160, 100},
                      [holder, i] { holder->GetComponent<ChallengeSelection>()->PickChallenge(i); }, menu::kButton);
        auto* c = b->gameObject()->AddComponent<Challenge>();
        // The same number that the button passes to PickChallenge, counted in the order of the
        // shared challenge list.
        c->id = i;
        c->_button = b;
        c->Highlight = hl->gameObject();
        c->TitleText = Label(b->gameObject(), "Title", "", C, {0, 4}, {160, 36}, 24);
        c->PrizeText = Label(b->gameObject(), "Prize", "", C, {0, -30}, {160, 36}, 24, TextAnchor::MiddleCenter,
                             menu::kAccent);
        // Made after the title and the prize, so the shade dims them when it is shown; the DONE
        // mark follows it and is drawn on top.
        c->xLock = Img(b->gameObject(), "Lock", C, {0, 0}, {160, 100}, {0, 0, 0, 0.55f})->gameObject();
        c->xLock->GetComponent<Image>()->raycastTarget = false;
        c->xCompleted = Label(b->gameObject(), "Done", "DONE", C, {0, 36}, {160, 26}, 18, TextAnchor::MiddleCenter,
                              {0.3f, 1, 0.4f, 1})->gameObject();
        entries.emplace_back(c);
    }
    Text* detail = Label(p, "ChallengeDetail", "", C, {-200, -330}, {1200, 80}, 48);
    // OnSelectOvers does nothing but push the stadium panel, which is the next step for a
    // challenge too. The overs panel and its stake are passed by.
    GameObject* next = Btn(p, "ChallengeNextBtn", "NEXT", C, {640, -330}, {380, 110}, [m = s.menu] { m->OnSelectOvers(); },
                           menu::kAccent, 52)->gameObject();
    next->SetActive(false);
    cs = p->AddComponent<ChallengeSelection>();
    cs->challengBtns = entries;
    cs->_nextBtn = next;
    cs->_detailText = detail;
    wide_layout::Spread(*p);
    return p;
}

// Makes one row of the fixture lists. An empty play function marks a match the player does not
// take part in: no button is made and _playbtn and _btn stay unset, so code that uses them has to
// allow for that.
TournamentMatch* Fixture(GameObject* parent, int id, const std::string& title, Vec2 pos, std::function<void()> play,
                         const TournamentManager& tm) {
    GameObject* g = Img(parent, fmt::format("Fixture{}", id), C, pos, {1300, 150}, {0.1f, 0.16f, 0.32f, 1})->gameObject();
    auto* f = g->AddComponent<TournamentMatch>();
    f->id = id;
    f->overs = tm.settings.overs;
    // The number decides the prize: 0 to 2 are the group matches, 3 is the player's semi-final, 5
    // the final. Number 4 is the other semi-final, which pays nothing because the player is not in
    // it.
    f->prize = id == 3 ? tm.settings.semiPrize : id == 5 ? tm.settings.finalPrize : id == 4 ? 0 : tm.settings.groupPrize;
    f->_titleText = Label(g, "Title", title, {0, 0.5f}, {130, 40}, {240, 50}, 28, TextAnchor::MiddleCenter, menu::kAccent);
    f->flag1 = Img(g, "Flag1", C, {-330, 20}, {90, 60}, Color::White());
    f->t1NameText = Label(g, "Name1", "", C, {-105, 20}, {340, 60}, 30, TextAnchor::MiddleRight);
    Label(g, "Vs", "v", C, {95, 20}, {60, 60}, 30, TextAnchor::MiddleCenter, menu::kDim);
    f->t2NameText = Label(g, "Name2", "", C, {280, 20}, {310, 60}, 30, TextAnchor::MiddleLeft);
    f->flag2 = Img(g, "Flag2", C, {470, 20}, {90, 60}, Color::White());
    f->_infoText = Label(g, "Info", "", C, {95, -45}, {1000, 44}, 26, TextAnchor::MiddleCenter, menu::kDim);
    // Shares its place with the LOST mark below, so at most one of the two should be up at a time.
    f->_win = Label(g, "Won", "WON", {1, 0.5f}, {-60, 0}, {110, 60}, 32, TextAnchor::MiddleCenter, {0.3f, 1, 0.4f, 1})
                  ->gameObject();
    f->_lose = Label(g, "Lost", "LOST", {1, 0.5f}, {-60, 0}, {110, 60}, 32, TextAnchor::MiddleCenter, {1, 0.35f, 0.3f, 1})
                   ->gameObject();
    if (play) {
        // Anchored to the row's right edge and placed beyond it, covering 20 to 200 past the edge.
        // This is why the callers set the rows at x -120: a row then ends at 530 and its button at
        // 730.
        auto* b = Btn(g, fmt::format("PlayFixture{}", id), "PLAY", {1, 0.5f}, {110, 0}, {180, 90}, std::move(play),
                      menu::kAccent, 40);
        f->_playbtn = b->gameObject();
        f->_btn = b;
    }
    return f;
}

// The player's group as a points table, with every group fixture's result beside it.
GameObject* GroupsPanel(GameObject* parent, TournamentManager* tm) {
    GameObject* groups = menu::Panel(parent, "GroupsPanel");
    auto* sg = groups->AddComponent<ShowGroups>();
    // One column of the table, described once for its header and its cells. The cells member
    // points at a vector inside the ShowGroups component, so a single loop can fill all five.
    struct Column {
        const char* name;
        const char* header;
        float x;
        std::vector<Ref<Text>>* cells;
    };
    const Column columns[] = {{"Played", "P", 60, &sg->_played}, {"Won", "W", 150, &sg->_won},
                              {"Lost", "L", 240, &sg->_lost},      {"Points", "Pts", 340, &sg->_points},
                              {"Rate", "NRR", 470, &sg->_netRunRate}};
    // The table is laid out from these two values; changing one moves the title, headers and rows
    // together.
    const float tableX = -360, top = 300;
    Label(groups, "GroupTitle", "YOUR GROUP", C, {tableX, top + 70}, {900, 70}, 48, TextAnchor::MiddleCenter,
          menu::kAccent);
    Label(groups, "TeamHeader", "Team", C, {tableX - 300, top}, {400, 50}, 30, TextAnchor::MiddleLeft, menu::kDim);
    for (const Column& c : columns)
        Label(groups, fmt::format("{}Header", c.name), c.header, C, {tableX + c.x, top}, {120, 50}, 30,
              TextAnchor::MiddleCenter, menu::kDim);
    for (int i = 0; i < TournamentFixtures::kGroupSize; ++i) {
        // The added 1 leaves the line at 300 to the headers. Rows fall at 210, 120 and so on, and
        // with a height of 80 they stay 10 apart.
        const float y = top - 90.0f * static_cast<float>(i + 1);
        Img(groups, fmt::format("GroupRow{}", i), C, {tableX, y}, {1140, 80},
            i % 2 == 0 ? Color{0.1f, 0.16f, 0.32f, 1} : Color{0.08f, 0.13f, 0.27f, 1})->raycastTarget = false;
        // Flags, names and column cells are each appended once per row, so index i means the same
        // row in all of these vectors.
        sg->_flags.emplace_back(Img(groups, fmt::format("GroupFlag{}", i), C, {tableX - 510, y}, {84, 56}, Color::White()));
        sg->_flags.back()->raycastTarget = false;
        sg->_teamNames.emplace_back(Label(groups, fmt::format("GroupName{}", i), "", C, {tableX - 250, y}, {400, 70}, 32,
                                          TextAnchor::MiddleLeft));
        for (const Column& c : columns)
            c.cells->emplace_back(Label(groups, fmt::format("Group{}{}", c.name, i), "", C, {tableX + c.x, y},
                                        {140, 70}, 34));
    }
    Label(groups, "QualifyNote", "Win two of your three group matches to reach the semi-finals", C,
          {tableX, top - 90.0f * 5 + 20}, {1000, 50}, 28, TextAnchor::MiddleCenter, menu::kDim);
    Label(groups, "ResultsTitle", "RESULTS", C, {590, top + 70}, {700, 70}, 48, TextAnchor::MiddleCenter, menu::kAccent);
    const auto fixtures = TournamentFixtures::GroupFixtures();
    // Label i belongs to fixture i of GroupFixtures, since only the position links them. The lines
    // start at y 290 and go down by 74, which leaves 6 between labels 68 high.
    for (size_t i = 0; i < fixtures.size(); ++i)
        sg->_results.emplace_back(Label(groups, fmt::format("GroupResult{}", i), "", C,
                                        {590, top - 10.0f - 74.0f * static_cast<float>(i)}, {700, 68}, 23,
                                        TextAnchor::MiddleLeft));
    // The table (its flags, names and columns) and the results beside it move as two blocks.
    wide_layout::SpreadColumns(*groups, {{-960, 200, tableX}, {200, 960, 590}});
    // Added after the columns were spread, so it belongs to neither the table's block nor the
    // results' and is placed on the middle line.
    Btn(groups, "GroupMatchesBtn", "FIXTURES", C, {0, -380}, {460, 110}, [tm] { tm->OpenGroupMatches(); }, menu::kAccent,
        48);
    return groups;
}

GameObject* TournamentPanel(MenuRefs& s) {
    GameObject* p = menu::Panel(s.root, "Tournament");
    auto* tm = p->AddComponent<TournamentManager>();
    tm->SetEnabled(true);
    // Left for SquadPanel, whose confirm button captures this manager, and for Build, which later
    // gives it the squad panel.
    s.tournament = tm;
    tm->_loading = s.loading;
    tm->_mainMenu = s.menu;
    // Team picker: the flag and name on the left, the captain standing beside them.
    GameObject* picker = menu::Panel(p, "TournamentTeamPicker");
    auto* tts = picker->AddComponent<TournamentTeamSelection>();
    tts->_flag1 = Img(picker, "PickFlag", C, {-260, 170}, {360, 240}, Color::White());
    tts->_teamName1Text = Label(picker, "PickName", "", C, {-260, -20}, {900, 90}, 60);
    tts->_powerBar1 = menu::Bar(picker, "PickStrength", C, {-260, -110}, {520, 30}, menu::kAccent);
    tts->_strengthText = Label(picker, "PickStrengthValue", "", C, {-260, -160}, {520, 50}, 32, TextAnchor::MiddleCenter,
                               menu::kDim);
    Btn(picker, "PickPrev", "<", C, {-680, 170}, {130, 130}, [tts] { tts->PreviousT1(); }, menu::kButton, 64);
    Btn(picker, "PickNext", ">", C, {160, 170}, {130, 130}, [tts] { tts->NextT1(); }, menu::kButton, 64);
    Btn(picker, "PickSelect", "SELECT TEAM", C, {-260, -320}, {480, 120}, [tm] { tm->SelectTeam(); }, menu::kAccent, 48);
    // Filled by CaptainFigures through its reference parameter. Only one place is asked for, so
    // the returned list has one figure, taken with [0].
    GameObject* pickStage = nullptr;
    tts->_captain = CaptainFigures("PickerStage", {2000, 0, 0}, {360}, pickStage)[0];
    auto* pickCaptain = picker->AddComponent<CaptainStage>();
    // The spot the captain follows is an invisible one-unit box at x 360, the same x that was
    // passed to CaptainFigures; the two have to agree.
    pickCaptain->stage = pickStage;
    // Where the captain stands beside the team: the picker's block on the left, he on the right.
    pickCaptain->followers.push_back({tts->_captain->gameObject(), menu::Rect(picker, "CaptainSpot", C, {360, 0}, {1, 1})});
    // The only range given ends at 300, short of the captain's spot at 360, so the block with the
    // flag, name and arrows is moved without him.
    wide_layout::SpreadColumns(*picker, {{-960, 300, -260}});
    tm->_teamPicker = tts;
    tm->_TeamSelection = picker;
    GameObject* groups = GroupsPanel(p, tm);
    // Fixtures.
    GameObject* gm = menu::Panel(p, "GroupMatches");
    Label(gm, "GroupStage", "GROUP STAGE", C, {0, 370}, {900, 90}, 56, TextAnchor::MiddleCenter, menu::kAccent);
    // Matches 0, 1 and 2 lie at y 220, 45 and -130, rows of 150 with 25 between them. The loop's
    // number serves as both the fixture's id and the argument of PlayGroupMatch, while the title
    // counts from 1.
    for (int m = 0; m < 3; ++m)
        Fixture(gm, m, fmt::format("MATCH {}", m + 1), {-120, 220.0f - 175.0f * m}, [tm, m] { tm->PlayGroupMatch(m); },
                *tm);
    Btn(gm, "GroupsTableBtn", "TABLE", C, {0, -380}, {460, 110}, [tm] { tm->OpenGroupsTable(); }, menu::kButton, 48);
    wide_layout::Spread(*gm);
    GameObject* po = menu::Panel(p, "PlayoffMatches");
    Label(po, "Playoffs", "PLAY-OFFS", C, {0, 370}, {900, 90}, 56, TextAnchor::MiddleCenter, menu::kAccent);
    Fixture(po, 3, "SEMI-FINAL 1", {-120, 220}, [tm] { tm->PlaySemiFinal(); }, *tm);
    // No play function: this is the semi-final between two other teams, so its row shows the
    // fixture without a button.
    Fixture(po, 4, "SEMI-FINAL 2", {-120, 45}, nullptr, *tm);
    TournamentMatch* final = Fixture(po, 5, "FINAL", {-120, -175}, [tm] { tm->PlayGrandFinal(); }, *tm);
    // The final is listed before its teams are known, so its row is given words to stand where the
    // two names would be.
    final->placeholder1 = "Winner of semi-final 1";
    final->placeholder2 = "Winner of semi-final 2";
    Btn(po, "PlayoffsTableBtn", "GROUP TABLE", C, {0, -380}, {460, 110}, [tm] { tm->OpenGroupsTable(); }, menu::kButton,
        44);
    wide_layout::Spread(*po);
    // Result.
    GameObject* rb = menu::Panel(p, "ResultsBox", {0.02f, 0.04f, 0.1f, 0.96f});
    auto* tr = rb->AddComponent<TournamentResults>();
    tr->_flag = Img(rb, "ResultFlag", C, {0, 170}, {300, 200}, Color::White());
    tr->_TeamNametext = Label(rb, "ResultTeam", "", C, {0, 10}, {900, 80}, 56);
    // The champion's line and the knocked-out line below occupy the same place, so one has to be
    // hidden when the other is shown.
    tr->_win = Label(rb, "ResultWon", "CHAMPIONS!", C, {0, -90}, {900, 100}, 80, TextAnchor::MiddleCenter, menu::kAccent)
                   ->gameObject();
    tr->_lose = Label(rb, "ResultLost", "KNOCKED OUT", C, {0, -90}, {900, 100}, 80, TextAnchor::MiddleCenter,
                      {1, 0.35f, 0.3f, 1})->gameObject();
    GameObject* resultStage = nullptr;
    // As in the picker, the x of -650 appears twice, for the figure on the stage and for the spot
    // it follows on the panel. The origin differs from the other two stages so that they stay
    // apart.
    tr->_captain = CaptainFigures("ResultStage", {3000, 0, 0}, {-650}, resultStage)[0];
    auto* resultCaptain = rb->AddComponent<CaptainStage>();
    resultCaptain->stage = resultStage;
    resultCaptain->followers.push_back({tr->_captain->gameObject(), menu::Rect(rb, "CaptainSpot", C, {-650, 0}, {1, 1})});
    Btn(rb, "RestartTournamentBtn", "NEW WORLD CUP", C, {-300, -300}, {520, 110}, [tm] { tm->RestartTournament(); },
        menu::kAccent, 44);
    Btn(rb, "ResultsTableBtn", "GROUP TABLE", C, {300, -300}, {520, 110}, [tm] { tm->OpenGroupsTable(); },
        menu::kButton, 44);
    wide_layout::Spread(*rb);
    // The manager receives its pages only here, at the end. A page added to the tournament has to
    // be handed over in the same way, or the manager cannot show it.
    tm->_GroupsPanel = groups;
    tm->_GroupMatches = gm;
    tm->_PlayoffMatches = po;
    tm->_ResultsBox = rb;
    return p;
}

GameObject* StatsOverlay(MenuRefs& s, GameObject* overlayRoot) {
    GameObject* p = menu::Panel(overlayRoot, "PlayerStats", {0.02f, 0.04f, 0.1f, 1});
    auto* sm = p->AddComponent<StatsManager>();
    Label(p, "StatsTitle", "CAREER", C, {0, 400}, {900, 100}, 70, TextAnchor::MiddleCenter, menu::kAccent);
    // Read side by side with the fields below: label i captions field i. An entry has to be added
    // to both arrays at the same position, and the loop's 9 raised with them.
    const char* labels[] = {"Won", "Lost", "Win rate", "Fours", "Sixes", "Wickets", "Runs", "Best", "Overs"};
    // Pointers to the component's own references, so that the loop can assign through them instead
    // of naming each field.
    Ref<Text>* fields[] = {&sm->mWonText, &sm->mLostText, &sm->mWinRateText, &sm->mFoursText, &sm->mSixesText,
                           &sm->mWicketsText, &sm->mTotalScoreText, &sm->mHighestScoreText, &sm->mOversPlayedText};
    for (int i = 0; i < 9; ++i) {
        // Three to a row. Entry 5, Wickets, is in column 2 of row 1, at x 560 and y 40.
        const float x = -560.0f + 560.0f * (i % 3), y = 220.0f - 180.0f * (i / 3);
        Label(p, fmt::format("StatLabel{}", i), labels[i], C, {x, y + 40}, {500, 60}, 36, TextAnchor::MiddleCenter,
              menu::kDim);
        *fields[i] = Label(p, fmt::format("Stat{}", i), "0", C, {x, y - 20}, {500, 80}, 60);
    }
    // The button is a child of the panel it captures, so the plain pointer cannot outlast the
    // panel's tree.
    Btn(p, "StatsCloseBtn", "Close", C, {0, -400}, {360, 100}, [p] { p->SetActive(false); }, menu::kButton, 44);
    wide_layout::Spread(*p);
    return p;
}

GameObject* OptionsOverlay(GameObject* overlayRoot) {
    // Built active: it applies the stored options at menu start, then hides itself.
    GameObject* p = menu::Panel(overlayRoot, "SettingsBox", {0.02f, 0.04f, 0.1f, 1}, true);
    Label(p, "OptionsTitle", "OPTIONS", C, {0, 400}, {900, 100}, 70, TextAnchor::MiddleCenter, menu::kAccent);
    // Builds one volume row. The slider comes back as the result, and the label for its value goes
    // out through valueText, because the caller stores them in two different members.
    auto slider = [&](const std::string& name, const std::string& label, float y, Ref<Text>& valueText) {
        Img(p, name + "Icon", C, {-852, y}, {60, 60}, menu::kText, GameIcons::kSound)->raycastTarget = false;
        GameObject* g = Img(p, name, C, {0, y}, {800, 40}, {0.15f, 0.15f, 0.22f, 1})->gameObject();
        // The slider's caption is its own child, so the slider says what it sets.
        Label(g, name + "Label", label, C, {-620, 0}, {360, 80}, 44, TextAnchor::MiddleLeft);
        auto* sl = g->AddComponent<Slider>();
        GameObject* fill = menu::Rect(g, "Fill", C, {0, 0}, {800, 40});
        RectTransform::Of(*fill).Stretch();
        fill->AddComponent<Image>()->color = menu::kAccent;
        // The fill and the handle are left out of hit tests, so a press or drag anywhere along the
        // row lands on the track, which carries the Slider.
        fill->GetComponent<Image>()->raycastTarget = false;
        GameObject* handle = Img(g, "Handle", C, {0, 0}, {40, 70}, Color::White())->gameObject();
        handle->GetComponent<Image>()->raycastTarget = false;
        UiShapes::Round(*handle->GetComponent<Image>());
        // The slider needs these two to show its value. Both are children of the track, so they
        // move with it.
        sl->fillRect = &RectTransform::Of(*fill);
        sl->handleRect = &RectTransform::Of(*handle);
        valueText = Label(p, name + "Value", "", C, {540, y}, {200, 80}, 44);
        return sl;
    };
    auto* om = p->AddComponent<OptionsMenu>();
    om->MusicSlider = slider("MusicSlider", "Music", 230, om->musicVolText);
    om->SfxSlider = slider("SfxSlider", "Effects", 110, om->sfxVolText);
    // The new value is ignored here: SetMusicLevel takes no argument, and the component has the
    // slider itself in MusicSlider. The member must therefore be assigned before the listener is
    // added.
    om->MusicSlider->onValueChanged.AddPersistentListener([om](float) { om->SetMusicLevel(); });
    om->SfxSlider->onValueChanged.AddPersistentListener([om](float) { om->SetSfxLevel(); });
    Label(p, "QualityLabel", "Graphics", C, {-620, -20}, {360, 80}, 44, TextAnchor::MiddleLeft);
    // Joins the three quality switches so that choosing one turns the previous one off.
    auto* group = p->AddComponent<ToggleGroup>();
    auto toggle = [&](const std::string& name, const std::string& label, float x, int level) {
        auto* b = Img(p, name, C, {x, -20}, {240, 90}, menu::kButton);
        UiShapes::Round(*b);
        auto* t = b->gameObject()->AddComponent<Toggle>();
        Image* check = Img(b->gameObject(), "Check", C, {0, -38}, {200, 10}, menu::kAccent);
        check->raycastTarget = false;
        t->graphic = check;
        Label(b->gameObject(), "Label", label, C, {0, 6}, {240, 80}, 40);
        t->SetGroup(group);
        // Changing from Low to High reports twice, off for Low and on for High. Only the report of
        // switching on sets a level; without the test, the level being left could be applied as
        // well.
        t->onValueChanged.AddPersistentListener([om, level](bool on) {
            if (on) om->SetQuality(level);
        });
        return t;
    };
    om->low = toggle("QualityLow", "Low", -280, OptionsMenu::kLowLevel);
    om->med = toggle("QualityMed", "Medium", 0, OptionsMenu::kMedLevel);
    om->high = toggle("QualityHigh", "High", 280, OptionsMenu::kHighLevel);
    Label(p, "LanguageLabel", "Commentary", C, {-620, -160}, {360, 80}, 44, TextAnchor::MiddleLeft);
    auto* cs = p->AddComponent<CommentrySettings>();
    // Language i gets button i, and the same number goes to SetLanguage, so the order of
    // kLanguageNames is the order of the stored choice. Places start at -140 and are 280 apart.
    for (size_t i = 0; i < CommentryLibrary::kLanguageNames.size(); ++i) {
        auto* b = Btn(p, fmt::format("Language{}", i), std::string(CommentryLibrary::kLanguageNames[i]), C,
                      {-140.0f + 280.0f * static_cast<float>(i), -160}, {260, 90},
                      [cs, i] { cs->SetLanguage(static_cast<int>(i)); }, menu::kButton, 40);
        cs->languageBtns.emplace_back(b->gameObject()->GetComponent<Image>());
    }
    // The first match's prompts, once learnt, can be seen again from here.
    Btn(p, "TipsAgainBtn", "SHOW THE TIPS AGAIN", C, {0, -280}, {560, 90}, [] { FirstMatchTutorial::ShowAgain(); },
        menu::kButton, 40);
    Btn(p, "OptionsCloseBtn", "Close", C, {0, -400}, {360, 100}, [p] { p->SetActive(false); }, menu::kButton, 44);
    return p;
}

// An economy card built for any scene, made opaque where the menu shows it as a modal box.
void Opaque(GameObject* host, const std::string& card) {
    // A card that is not found under this name, or one without an image, is left as it is.
    if (Transform* t = host->transform().Find(card))
        if (auto* img = t->gameObject()->GetComponent<Image>()) img->color.a = 1;
}

// An economy panel hosted on the menu's stack: the title bar above it names it and shows the
// balance, so the panel's own title and balance go, and the panel sits below the bar.
void UnderTitleBar(GameObject* host, const std::string& panel) {
    // Found by name, so this must run after the economy builder has added its panel to the host;
    // before that it would return without doing anything.
    Transform* t = host->transform().Find(panel);
    if (!t) return;
    for (const char* own : {"Title", "Coins"})
        if (Transform* c = t->Find(own)) c->gameObject()->SetActive(false);
    auto& rt = RectTransform::Of(*t->gameObject());
    // Centred 60 below the middle and 920 high, the panel covers y -520 to 400. The title bar
    // takes the top 120 units, down to 420, so 20 stay free above the panel and 20 below it.
    rt.anchoredPosition = {0, -60};
    rt.sizeDelta = {rt.sizeDelta.x, 920};
    // As wide as the screen allows, with the margins it has on a 16:9 screen; the shop's pages
    // of items across it too.
    const float width = rt.sizeDelta.x;
    // The prefix test, rfind at position 0, picks out the pages alone; other children keep their
    // width. They are given the width read beforehand, so the widening of the panel that follows
    // does not enter into it.
    for (Transform* child : t->children())
        if (child->gameObject()->name.rfind("Page_", 0) == 0) wide_layout::Widen(*child->gameObject(), width);
    wide_layout::Widen(*t->gameObject());
}

// The coin store's panels the menu hosts. The shop and the wheel sit on the panel stack (the back
// control closes them); the daily reward and the rating prompt are overlays with their own close.
void EconomyOverlays(MenuRefs& s, GameObject* overlayRoot, GameObject* offersRoot) {
    MainMenuManager* m = s.menu;
    // Built before the spin wheel, which takes these panels as an argument.
    RewardAdPanels* offers = EconomyPanels::BuildRewardPanels(offersRoot->transform(), RewardedAdController::_instance.Get());
    // Hosted on the menu canvas rather than the overlays, so the title bar and its back control
    // stay above it and OnBack can close it like any other panel on the stack.
    GameObject* shop = menu::Panel(s.root, "ShopBox");
    EconomyPanels::BuildShop(shop->transform());
    UnderTitleBar(shop, "ShopPanel");
    m->_shopBox = shop;
    GameObject* spin = menu::Panel(s.root, "SpinBox");
    EconomyPanels::BuildSpinWheel(spin->transform(), EconomyPanels::DefaultPrizes(), offers);
    UnderTitleBar(spin, "SpinPanel");
    m->_spinPanel = spin;
    // Built shown: the menu's start hides it unless a reward is waiting.
    GameObject* daily = menu::Panel(overlayRoot, "DailyRewards", {0, 0, 0, 0.82f}, true);
    EconomyPanels::BuildDailyRewards(daily->transform());
    Opaque(daily, "DailyRewardsPanel");
    // When a reward was waiting, Start skipped the entrance, so it is played on closing. The box
    // goes first, then the animation starts over the root it uncovers.
    Btn(daily, "DailyCloseBtn", "Close", C, {0, -400}, {300, 90}, [daily, m] {
        daily->SetActive(false);
        m->PlayTweenAnim();
    }, menu::kButton, 40);
    m->_dailyRewards = daily;
    GameObject* rate = menu::Panel(overlayRoot, "RateUsDialogue", {0, 0, 0, 0.82f});
    RateUs* prompt = EconomyPanels::BuildRateUs(rate->transform());
    Opaque(rate, "RateUsPanel");
    // The prompt's own close hides its card; the dialogue around it goes too, and the card is
    // ready for the next opening.
    if (GameObject* close = prompt->closeBtn.Get())
        close->GetComponent<Button>()->onClick.AddPersistentListener([rate, card = Ref<GameObject>(prompt->gameObject())] {
            // The dialogue and the card are two objects: the card is switched on again while the
            // dialogue around it is switched off, so the next OpenRateUs, which shows only the
            // dialogue, finds a visible card inside.
            if (GameObject* c = card.Get()) c->SetActive(true);
            rate->SetActive(false);
        });
    m->_rateUsDialogue = rate;
    GameObject* houseAd = menu::Panel(overlayRoot, "HouseAdDialogue", {0, 0, 0, 0.82f});
    EconomyPanels::BuildHouseAdPanel(houseAd->transform());
    Opaque(houseAd, "HouseAdPanel");
    m->_houseAdPanel = houseAd;
}

// Quick play chosen with less than the smallest stake: why it cannot start, and where coins
// come from, each a press away (a challenge costs nothing to play).
void BrokeBox(MainMenuManager* m, GameObject* overlayRoot) {
    GameObject* card = nullptr;
    GameObject* box = Modal(overlayRoot, "NotEnoughCoinsBox", {1300, 620}, &card);
    Label(card, "BrokeTitle", "Not enough coins", C, {0, 230}, {1200, 80}, 54, TextAnchor::MiddleCenter, menu::kAccent);
    // Left empty here: OpenQuickPlay writes the lowest stake and the current balance into it just
    // before it shows the box.
    m->_brokeText = Label(card, "BrokeText", "", C, {0, 140}, {1240, 60}, 34);
    Label(card, "BrokeEarn", "Earn coins by winning a challenge, claiming the daily reward or spinning the wheel", C,
          {0, 75}, {1240, 50}, 28, TextAnchor::MiddleCenter, menu::kDim);
    Label(card, "BrokeAd", "(watch an ad for a free spin)", C, {0, 35}, {1240, 44}, 28, TextAnchor::MiddleCenter,
          menu::kDim);
    Ref<GameObject> self(box);
    // Wraps an action so that the box is closed before the action runs. The box lies on the
    // overlay canvas, above the panels, and would otherwise cover the one just opened. The
    // reference and the action are copied into the result, because the button keeps it long after
    // this function has returned.
    auto then = [self](std::function<void()> f) {
        return [self, f] {
            if (GameObject* g = self.Get()) g->SetActive(false);
            f();
        };
    };
    Btn(card, "BrokeChallengesBtn", "Play a challenge", C, {-400, -90}, {360, 100}, then([m] { m->OpenChallenges(); }),
        menu::kAccent, 36)->gameObject()->GetComponentInChildren<Text>()->color = {0.05f, 0.08f, 0.2f, 1};
    Btn(card, "BrokeDailyBtn", "Daily Reward", C, {0, -90}, {360, 100}, then([m] { m->OpenDailyRewards(); }),
        menu::kButton, 36);
    // The wheel is pushed on top of the mode list the player came from, so Back returns there to
    // try quick play again.
    Btn(card, "BrokeSpinBtn", "Spin Wheel", C, {400, -90}, {360, 100}, then([m] { m->OpenSpinPanel(); }), menu::kButton,
        36);
    // An empty action: the wrapper's hiding of the box is all that closing needs.
    Btn(card, "BrokeCloseBtn", "Close", C, {0, -230}, {300, 90}, then([] {}), menu::kButton, 36);
    m->_brokeBox = box;
}

// Our other games, each a press from its store page, and the studio's page with all of them.
void MoreGamesBox(MenuRefs& s, GameObject* overlayRoot) {
    MainMenuManager* m = s.menu;
    GameObject* card = nullptr;
    GameObject* box = Modal(overlayRoot, "MoreGamesBox", {1300, 620}, &card);
    Label(card, "MoreGamesTitle", "More of our games", C, {0, 230}, {1200, 80}, 54, TextAnchor::MiddleCenter,
          menu::kAccent);
    // In the order of the catalogue's entries. The menu's OpenGame methods read the same
    // Promotions list, so the name on a button and the page it opens belong to the same game.
    const std::function<void()> open[] = {[m] { m->OpenGame1(); }, [m] { m->OpenGame2(); }, [m] { m->OpenGame3(); },
                                          [m] { m->OpenGame4(); }};
    const auto games = HouseAdCatalogue::Promotions();
    // Stops at four buttons or at the end of the catalogue, whichever comes first. They stand two
    // to a row: the fourth, i = 3, lies at x 300 and y 100 - 130 = -30.
    for (size_t i = 0; i < 4 && i < games.size(); ++i)
        Btn(card, fmt::format("OtherGame{}Btn", i + 1), games[i].gameName, C,
            {-300.0f + 600.0f * static_cast<float>(i % 2), 100.0f - 130.0f * static_cast<float>(i / 2)}, {560, 110},
            open[i], menu::kButton, 38);
    // A reference rather than a plain pointer, so the close callback can test whether the box
    // still exists.
    Ref<GameObject> self(box);
    Btn(card, "AllOurGamesBtn", "All our games", C, {-220, -220}, {400, 100}, [m] { m->MoreGames(); }, menu::kButton, 36);
    Btn(card, "MoreGamesCloseBtn", "Close", C, {220, -220}, {300, 100}, [self] {
        if (GameObject* g = self.Get()) g->SetActive(false);
    }, menu::kButton, 36);
    *s.moreGames = box;
}

// The suggestion to practise, for a player who has played a match and never tried the nets.
void AskForTrainingsBox(MainMenuManager* m, GameObject* overlayRoot) {
    GameObject* card = nullptr;
    GameObject* box = Modal(overlayRoot, "AskForTrainings", {1300, 560}, &card);
    Label(card, "AskTrainingsTitle", "Practice in the nets?", C, {0, 190}, {1200, 80}, 54, TextAnchor::MiddleCenter,
          menu::kAccent);
    Label(card, "AskTrainingsText", "Bat against the bowling machine or bowl at a batsman, as long as you like:", C,
          {0, 90}, {1240, 50}, 32);
    Label(card, "AskTrainingsFree", "nothing is scored and it costs no coins.", C, {0, 40}, {1240, 50}, 32,
          TextAnchor::MiddleCenter, menu::kDim);
    // Neither answer hides the box here. OpenTrainings and CloseAskForTrainings both do so
    // themselves; the second also plays the entrance that was held back.
    Btn(card, "AskTrainingsYesBtn", "PRACTISE", C, {-220, -140}, {400, 110}, [m] { m->OpenTrainings(); }, menu::kAccent,
        44)->gameObject()->GetComponentInChildren<Text>()->color = {0.05f, 0.08f, 0.2f, 1};
    Btn(card, "AskTrainingsNoBtn", "Not now", C, {220, -140}, {360, 110}, [m] { m->CloseAskForTrainings(); },
        menu::kButton, 40);
    // MainMenuManager::Start decides from this member whether to show the box, so it has to be set
    // before the menu starts; with it unset the prompt is never due.
    m->_askForTrainings = box;
}

// The balance, in the title bar above every panel.
void CoinBox(GameObject* bar) {
    GameObject* box = Img(bar, "CoinBox", {1, 0.5f}, {-180, 0}, {300, 84}, {0, 0, 0, 0.45f})->gameObject();
    // For display only, so it takes no presses.
    box->GetComponent<Image>()->raycastTarget = false;
    Label(box, "CoinBoxLabel", "Coins", C, {-70, 0}, {120, 70}, 30, TextAnchor::MiddleCenter, menu::kDim);
    // The component is attached to the box and handed the label it writes the balance into; the 0
    // is only what stands there until then.
    box->AddComponent<CurrencyUi>()->_coinsText = Label(box, "CoinBalance", "0", C, {60, 0}, {160, 70}, 40,
                                                        TextAnchor::MiddleCenter, menu::kAccent);
}

} // namespace

void MenuScene::Build() {
    scene_common::Persistent();
    // Comes before the panels, because the menu's Start and the buttons wired below go through
    // these hooks for rewards, coins and advertisements.
    ModeHooks::Current().EnsureServices();
    // The chosen commentary is fetched while the player is in the menus (a browser downloads it
    // apart, after the first frame), so a match finds it there.
    CommentryLibrary::Prefetch(CommentrySettings::Current());
    scene_common::UiCamera();
    // Build can run more than once in a session, and the test keeps the row from being registered
    // a second time. The registration has to precede the squad panel's use of the rows.
    if (!Prefabs::Has("PlayerDataBtn")) Prefabs::Register("PlayerDataBtn", PlayerRow);
    MenuRefs s;
    Canvas* canvas = scene_common::RootCanvas("MenuCanvas");
    s.root = canvas->gameObject();
    // Made ahead of the panels because TournamentPanel copies this pointer; a later assignment
    // would leave the tournament without a loading screen.
    s.loading = scene_common::LoadingScreen();
    s.menu = s.root->AddComponent<MainMenuManager>();
    MainMenuManager* m = s.menu;
    m->_loading = s.loading;
    // The root's widgets come first on the canvas, so the panels made after it are drawn over
    // them.
    Root(s);
    m->_modeSelection = ModePanel(s);
    m->_AllTournament = AllTournamentPanel(s);
    m->_teamSelection = TeamPanel(s);
    m->_tournament = TournamentPanel(s);
    m->_squadSelection = SquadPanel(s);  // after the tournament: it is shown over it
    m->_oversSelection = OversPanel(s);
    m->_stadiumSelection = StadiumPanel(s);
    m->_trainingSelection = TrainingPanel(s);
    m->_challengesSelection = ChallengePanel(s);
    // The tournament and the squad panel need each other. The squad panel took the tournament's
    // manager while it was built, so the way back can be tied only now, when both exist. The two
    // buttons were put on the menu by SquadPanel.
    s.tournament->_SquadSelection = m->_squadSelection;
    s.tournament->_SquadNxtBtn = m->_SquadNxtBtn;
    s.tournament->_TournamnetSquadNxtBtn = m->_TournamnetSquadNxtBtn;
    // The title bar and back control stay above every panel.
    Canvas* titles = scene_common::RootCanvas("TitleCanvas", 5);
    GameObject* bar = Img(titles->gameObject(), "TitleBar", {0.5f, 1}, {0, -60}, {1920, 120}, {0.02f, 0.04f, 0.1f, 0.9f})->gameObject();
    {
        auto& rt = RectTransform::Of(*bar);
        // The bar was made with a fixed width and is now tied to both upper corners. With such
        // anchors the x of sizeDelta is added to the parent's width, so 0 means the full width of
        // the screen, whatever its shape.
        rt.SetAnchors({0, 1}, {1, 1});
        rt.sizeDelta = {0, 120};
    }
    m->TitleText = Label(bar, "TitleText", MainMenuManager::kRootTitle, C, {0, 0}, {1200, 110}, 64);
    // Sits outside the panels, so one control serves the whole stack; the menu hides it while the
    // stack is empty.
    m->_backbtn = Btn(bar, "BackBtn", "< BACK", {0, 0.5f}, {150, 0}, {260, 90}, [m] { m->OnBack(); }, menu::kButton, 40)
                      ->gameObject();
    // Higher than the title canvas's 5, so an open overlay covers the title bar and its back
    // control too. That is why the overlays bring their own close buttons.
    Canvas* overlays = scene_common::RootCanvas("OverlayCanvas", 10);
    m->_playerStats = StatsOverlay(s, overlays->gameObject());
    m->_settingsBox = OptionsOverlay(overlays->gameObject());
    // Goes on the title bar, not on the overlay canvas, and so is out of sight while an opaque
    // overlay is open.
    CoinBox(bar);
    BrokeBox(m, overlays->gameObject());
    MoreGamesBox(s, overlays->gameObject());
    AskForTrainingsBox(m, overlays->gameObject());
    // Reward notices and offers above the overlays.
    Canvas* offers = scene_common::RootCanvas("OffersCanvas", 20);
    // Runs after MoreGamesBox and the other overlay boxes, so its daily reward, rating and
    // house-ad dialogues are drawn over them on the same canvas.
    EconomyOverlays(s, overlays->gameObject(), offers->gameObject());
    // Free coins for a rewarded ad, beside the balance they go into.
    Btn(bar, "FreeCoinsBtn", "FREE 1000", {1, 0.5f}, {-470, 0}, {250, 84}, [] {
        // Looked up at each press, so nothing happens when no offer panels exist at that moment.
        if (RewardAdPanels* o = RewardAdPanels::Instance.Get()) o->_FreeCoinsAD();
    }, menu::kButton, 34);
    // The menu's music loop, on the music group so the options' music volume governs it.
    auto* music = s.root->AddComponent<AudioSource>();
    music->clip = AudioClip::Load(AssetPaths::Resolve("audio/music/menu_loop.ogg").string());
    music->outputGroup = "Music";
    // Repeats for as long as the menu is up; the source belongs to the menu canvas and goes when
    // the canvas does.
    music->loop = true;
    music->playOnEnable = true;
    // Every press on a control ticks.
    auto* clicks = s.root->AddComponent<MenuClicks>();
    auto* clickSource = s.root->AddComponent<AudioSource>();
    // A source of its own, apart from the music's, because a source feeds one group: this one
    // follows the effects volume and the other the music volume.
    clickSource->outputGroup = "Sfx";
    clicks->source = clickSource;
    clicks->click = AudioClip::Load(AssetPaths::Resolve("audio/sfx/click.ogg").string());
}
