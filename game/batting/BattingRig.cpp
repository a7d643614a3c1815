#include "game/batting/BattingRig.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/figures/HumanoidRig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/batting/BatController.h"
#include "game/batting/BatsmanAnimators.h"
#include "game/batting/BatsmanFigure.h"
#include "game/batting/BattingUiManager.h"
#include "game/batting/PlayerHit.h"
#include "game/batting/RunnerUIManager.h"
#include "game/batting/BatsmanController.h"
#include "game/figures/CharacterStats.h"
#include "game/figures/ShowPlayer.h"
#include "game/figures/fakeBatsman.h"
#include "game/data/FieldGeometry.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

GameObject* Node(const std::string& name, engine::Transform* parent, const Vec3& localPosition = Vec3(0)) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalPosition(localPosition);
    return g;
}

// World placement keeps a mark on the field's own coordinates even when Options::parent sits away
// from the origin.
GameObject* Point(const std::string& name, engine::Transform* parent, const Vec3& world) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetPosition(world);
    // Unturned: the batsmen's rigs are authored in the field's own axes (the striker looks
    // down -Z at the bowler), so a mark's rotation adds nothing.
    return g;
}

// A short wooden knock: a damped low tone with a click on top.
std::shared_ptr<engine::AudioClip> BatKnock(float hz, const std::string& name) {
    // An eighth of a second: 22050 / 8 gives 2756 samples. By then the body has decayed to
    // exp(-4.75), under 1 % of its start, so the cut is small.
    constexpr int kRate = 22050;
    const int n = kRate / 8;
    std::vector<int16_t> samples(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float body = std::sin(2 * 3.14159265f * hz * t) * std::exp(-t * 38.0f);
        const float click = std::sin(2 * 3.14159265f * hz * 4.3f * t) * std::exp(-t * 160.0f);
        // The weights add up to 1, and sine and decay stay within 1, so a sample is at most 20000
        // in size and fits int16_t, whose limit is 32767. Larger factors must keep within that.
        samples[static_cast<size_t>(i)] = static_cast<int16_t>(20000.0f * (0.7f * body + 0.3f * click));
    }
    return engine::AudioClip::FromSamples(name, kRate, 1, std::move(samples));
}

// Carries one batsman's parts from BuildBatsman to Build, which copies them into Built; the
// pointers own nothing.
struct Batsman {
    BatsmanController* controller;
    BatController* bat;
    GameObject* body;
    GameObject* pads;
};

Batsman BuildBatsman(const std::string& name, engine::Transform* parent, const BattingRig::Geometry& g,
                     const BattingRig::Built& points, GameObject* aimPoint, bool characters) {
    GameObject* root = Node(name, parent);
    root->AddComponent<CharacterStats>();
    // The model is mirrored and turned at the crease; everything that must follow the batting
    // hand (bat, launch frame, direction markers) hangs below it on a level that undoes the
    // right-hander's turn, so a right-hander's ring is exactly as authored and a left-hander's
    // is its mirror image.
    GameObject* model = Node("Model", &root->transform());
    GameObject* level = Node("Level", &model->transform());
    const engine::Quat rightTurn = engine::math::Euler(0, -BatsmanController::Settings{}.stanceYaw, 0);
    level->transform().SetLocalRotation(glm::inverse(rightTurn));
    auto levelPoint = [&](const Vec3& rootRelative) { return rootRelative; };

    GameObject* animated = nullptr;
    if (characters) {
        HumanoidLook look;
        look.batsmanKit = true;
        animated = HumanoidRig::Build("Figure", look, &model->transform());
    } else {
        animated = Node("Figure", &model->transform());
    }
    auto* anim = animated->AddComponent<engine::Animator>();

    const Vec3 batCentre(-g.batAcross, g.batHeight, -g.batAhead);
    GameObject* batObject = Node("Bat", &level->transform(), levelPoint(batCentre));
    batObject->tag = "Bat";
    batObject->transform().SetLocalScale(g.batInitialScale);
    auto* box = batObject->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = g.batBoxSize;
    box->center = g.batBoxCentre;
    box->SetEnabled(false);
    batObject->AddComponent<engine::AudioSource>();
    auto* bat = batObject->AddComponent<BatController>();
    bat->playerReach = {g.batBoxSize, g.batBoxCentre};
    bat->computerReach = {g.computerBatBoxSize, g.computerBatBoxCentre};
    bat->hitSound = {BatKnock(180, "bat_knock_low"), BatKnock(230, "bat_knock_high")};

    GameObject* reference = Node("BatReference", &level->transform(), levelPoint(batCentre));
    bat->_Reference = reference;
    bat->_debugBox = aimPoint;
    GameObject* ring = Node("ShotMarkers", &level->transform());
    static const char* kMarkerNames[] = {"SquareLeg", "MidWicket", "LongOn", "Straight", "LongOff",
                                         "Cover",     "ThirdMan",  "Back",   "FineLeg"};
    for (int i = 0; i < BatController::kMarkerCount; ++i) {
        const engine::Vec2 o = g.markerOffsets[static_cast<size_t>(i)];
        const Vec3 at = batCentre + Vec3(o.x, 0, o.y);
        bat->_Shots.push_back(Node(std::string("Shot_") + kMarkerNames[i], &ring->transform(), levelPoint(at)));
    }

    // The body turns a ball that misses the bat; the pads carry the leg-before check.
    GameObject* body = Node("Body", &root->transform(), {0, g.bodyBase, 0});
    body->tag = "Player";
    body->transform().SetLocalRotation(engine::math::LookRotation({0, 0, -1}));
    auto* capsule = body->AddComponent<engine::CapsuleCollider>();
    capsule->radius = g.bodyRadius;
    capsule->height = g.bodyHeight;
    const Vec3 padsAt(-g.padsAcross, 0.05f + g.padsSize.y / 2, -g.padsAhead);
    GameObject* pads = Node("Pads", &root->transform(), padsAt);
    pads->tag = "Player";
    pads->AddComponent<engine::BoxCollider>()->size = g.padsSize;

    auto* controller = root->AddComponent<BatsmanController>();
    body->AddComponent<PlayerHit>()->_batsman = controller;
    animated->AddComponent<BatsmanFigure>()->batsman = controller;
    controller->_anim = anim;
    controller->_model = model;
    controller->_bat = bat;
    controller->_pads = pads;
    controller->padsOffset = padsAt;
    controller->_strikerPosition = points.strikerPosition;
    controller->_strikerL = points.strikerL;
    controller->_strikerR = points.strikerR;
    controller->_nonStrikerL = points.nonStrikerL;
    controller->_nonStrikerR = points.nonStrikerR;
    controller->RightBatsmanAnim = BatsmanAnimators::RightHanded();
    controller->leftBatsmanAnim = BatsmanAnimators::LeftHanded();
    controller->_runner = BatsmanAnimators::Runner();
    anim->SetController(controller->RightBatsmanAnim);
    return {controller, bat, body, pads};
}

// A shot's direction as the batting help names it.
const char* ShotWord(BatController::Shots s) {
    using S = BatController::Shots;
    switch (s) {
    case S::Back: return "BACK (KEEPER)";
    case S::Straight: return "STRAIGHT";
    case S::Cover: return "COVER";
    case S::SquareLeg: return "SQUARE LEG";
    case S::FineLeg: return "FINE LEG";
    case S::ThirdMan: return "THIRD MAN";
    case S::LongOn: return "LONG ON";
    case S::LongOff: return "LONG OFF";
    default: return "";
    }
}

// The timing bar: its width on the canvas and the seconds (on the delivery's clock) it spans.
constexpr float kTimingBarWidth = 700, kTimingBarRange = 1.8f;

// Both anchors are the same point, so the rectangle keeps its given size whatever the parent's,
// and pos is the offset from that point.
engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* g = GameObject::Create(name, parent);
    auto& rt = engine::RectTransform::Of(*g);
    rt.SetAnchors(anchor, anchor);
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return &rt;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                    const std::string& text, int fontSize) {
    auto* t = Rect(name, parent, anchor, pos, size)->gameObject()->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    return t;
}

// A dark edge round a label drawn straight over the field: the pale pitch and the sunlit grass
// would swallow its letters otherwise.
void Edged(engine::Text& text) {
    auto* edge = text.gameObject()->AddComponent<engine::Outline>();
    edge->effectColor = {0.05f, 0.05f, 0.05f, 0.9f};
    edge->effectDistance = {2, -2};
}

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                           const std::string& label, engine::Color colour) {
    engine::RectTransform* rt = Rect(name, parent, anchor, pos, size);
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->color = colour;
    auto* b = rt->gameObject()->AddComponent<engine::Button>();
    auto* text = Label("Label", &rt->transform(), {0.5f, 0.5f}, {0, 0}, size, label, 34);
    text->color = engine::Color::White();
    return b;
}

void BuildControls(BattingRig::Built& built, engine::Transform* parent, BattingUiManager* ui, RunnerUIManager* runner) {
    GameObject* canvasObject = GameObject::Create("BattingCanvas", parent);
    engine::RectTransform::Of(*canvasObject);
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 5;
    built.canvas = canvasObject;
    engine::Transform* c = &canvasObject->transform();

    GameObject* controls = GameObject::Create("BattingControls", c);
    engine::RectTransform::Of(*controls).Stretch();
    built.controls = controls;
    ui->_BattingControls = controls;

    // Shot types bottom right, the chosen one ringed; they and the move buttons sit clear above
    // the score bar along the bottom of the screen (120 canvas units high).
    constexpr float kRowY = 205;
    static const char* kTypes[] = {"DEFEND", "GROUND", "LOFT"};
    for (int j = 0; j < 3; ++j) {
        engine::Button* b = MakeButton(std::string("ShotType") + std::to_string(j), &controls->transform(), {1, 0},
                                       {-520.0f + 170.0f * j, kRowY}, {150, 90}, kTypes[j], {0.1f, 0.25f, 0.55f, 0.85f});
        engine::RectTransform* ring = Rect("Selected", &b->transform(), {0.5f, 0.5f}, {0, -52}, {150, 10});
        auto* mark = ring->gameObject()->AddComponent<engine::Image>();
        mark->color = {1.0f, 0.8f, 0.1f, 1};
        mark->raycastTarget = false;
        ring->gameObject()->SetActive(false);
        ui->_shotSelect.push_back(ring->gameObject());
        engine::Ref<BattingUiManager> r = ui;
        b->onClick.AddListener([r, j] {
            if (r) r->ToggleShot(j);
        });
        built.shotButtons[static_cast<size_t>(j)] = b;
    }
    // Steps across the crease bottom left.
    {
        engine::Ref<BattingUiManager> r = ui;
        engine::Button* left = MakeButton("MoveLeft", &controls->transform(), {0, 0}, {110, kRowY}, {130, 110}, "<",
                                          {0.1f, 0.25f, 0.55f, 0.85f});
        left->onClick.AddListener([r] {
            if (r) r->MoveLeft();
        });
        engine::Button* right = MakeButton("MoveRight", &controls->transform(), {0, 0}, {260, kRowY}, {130, 110}, ">",
                                           {0.1f, 0.25f, 0.55f, 0.85f});
        right->onClick.AddListener([r] {
            if (r) r->MoveRight();
        });
        built.moveLeft = left;
        built.moveRight = right;
    }
    // The run button right of centre, only while a run is on.
    {
        engine::Ref<RunnerUIManager> r = runner;
        engine::Button* run = MakeButton("RunButton", c, {1, 0.5f}, {-170, 0}, {220, 120}, "RUN",
                                         {0.1f, 0.6f, 0.25f, 0.9f});
        run->onClick.AddListener([r] {
            if (r) r->Run();
        });
        run->gameObject()->SetActive(false);
        runner->runBtn = run->gameObject();
        runner->runLook = run->gameObject()->GetComponent<engine::Image>();
        if (engine::Transform* label = run->transform().GetChild(0))
            runner->runLabel = label->gameObject()->GetComponent<engine::Text>();
        built.runButton = run;
    }
    // Timing bar across the top while the ball is in the air, the grade under it after a hit.
    {
        engine::RectTransform* bar = Rect("TimingSlider", c, {0.5f, 1}, {0, -70}, {kTimingBarWidth, 26});
        auto* back = bar->gameObject()->AddComponent<engine::Image>();
        back->color = {0, 0, 0, 0.45f};
        back->raycastTarget = false;
        engine::RectTransform* fill = Rect("Fill", &bar->transform(), {0, 0}, {0, 0}, {0, 0});
        fill->Stretch();
        auto* fillImage = fill->gameObject()->AddComponent<engine::Image>();
        fillImage->color = {1.0f, 0.8f, 0.1f, 1};
        fillImage->raycastTarget = false;
        auto* slider = bar->gameObject()->AddComponent<engine::Slider>();
        slider->fillRect = fill;
        slider->interactable = false;
        slider->SetRange(0, kTimingBarRange);
        // The target zone: where the bar stands while a swipe is graded perfect. The bar runs on
        // the delivery's own clock, so the zone stays put whatever the ball's speed.
        {
            const auto& t = ui->settings;
            const float from = (t.earlyBefore + t.sliderLead) / kTimingBarRange * kTimingBarWidth;
            const float to = (t.lateFrom + t.sliderLead) / kTimingBarRange * kTimingBarWidth;
            engine::RectTransform* zone =
                Rect("TargetZone", &bar->transform(), {0, 0.5f}, {(from + to) / 2, 0}, {to - from, 40});
            auto* zoneImage = zone->gameObject()->AddComponent<engine::Image>();
            zoneImage->color = {0.2f, 1.0f, 0.35f, 0.45f};
            zoneImage->raycastTarget = false;
            built.timingZone = zone;
        }
        bar->gameObject()->SetActive(false);
        ui->_timingSlider = slider;
        built.timingSlider = slider;
        engine::Text* word = Label("TimingText", c, {0.5f, 1}, {0, -150}, {700, 110}, "", 72);
        word->color = {1.0f, 0.85f, 0.2f, 1};
        ui->_TimingText = word;
        built.timingText = word;
    }
    // Tutorial and the run view's overlay.
    {
        engine::RectTransform* tut = Rect("BattingTutorial", c, {0.5f, 0.5f}, {0, 120}, {900, 120});
        Edged(*Label("Hint", &tut->transform(), {0.5f, 0.5f}, {0, 0}, {900, 120}, "SWIPE TO PLAY YOUR SHOT", 52));
        // Where each swipe sends the ball, read from the swipe sectors themselves: a label out
        // along each of the eight directions, below the hint.
        engine::RectTransform* compass = Rect("SwipeCompass", &tut->transform(), {0.5f, 0.5f}, {0, -260}, {10, 10});
        for (int i = 0; i < 8; ++i) {
            const float a = -1.0f + 0.25f * static_cast<float>(i);  // atan2(dy, dx) / pi, y up
            BatController::Shots shot{};
            if (!BattingUiManager::SwipeShot(a > 0.99f || a < -0.99f ? 1.0f - 1e-3f : a, shot)) continue;
            const float rad = a * 3.14159265f;
            engine::Text* word = Label(std::string("Swipe") + ShotWord(shot), &compass->transform(), {0.5f, 0.5f},
                                       {std::cos(rad) * 300.0f, std::sin(rad) * 150.0f}, {300, 50}, ShotWord(shot), 34);
            word->color = {1.0f, 0.9f, 0.4f, 1};
            Edged(*word);
        }
        Edged(*Label("SwipeFrom", &compass->transform(), {0.5f, 0.5f}, {0, 0}, {200, 50}, "SWIPE", 30));
        tut->gameObject()->SetActive(false);
        ui->_battingTutorial = tut->gameObject();
        built.tutorial = tut->gameObject();
        // The run view itself is the camera's; its overlay is a hook for art (empty here).
        engine::RectTransform* view = Rect("RunView", c, {0, 1}, {170, -60}, {300, 60});
        view->gameObject()->SetActive(false);
        ui->_runnerCamUI = view->gameObject();
        built.runView = view->gameObject();
    }
}

} // namespace

Vec3 BattingRig::StrikerMark() { return StrikerMark(Geometry{}); }
BattingRig::Built BattingRig::Build(const Options& options) { return Build(options, Geometry{}); }

Vec3 BattingRig::StrikerMark(const Geometry& g) {
    return {0, 0, FieldGeometry::kStrikerCreaseZ + g.stanceBehindCrease};
}

BattingRig::Built BattingRig::Build(const Options& options, const Geometry& g) {
    Built built;
    GameObject* root = GameObject::Create("Batting", options.parent);
    built.root = root;
    engine::Transform* r = &root->transform();

    const float strikerRunZ = FieldGeometry::kStrikerCreaseZ + g.runBehindCrease;
    const float nonStrikerRunZ = FieldGeometry::kBowlerCreaseZ - g.runBehindCrease;
    built.strikerPosition = Point("StrikerPosition", r, StrikerMark(g));
    built.strikerL = Point("StrikerL", r, {-g.runLaneX, 0, strikerRunZ});
    built.strikerR = Point("StrikerR", r, {g.runLaneX, 0, strikerRunZ});
    built.nonStrikerL = Point("NonStrikerL", r, {-g.runLaneX, 0, nonStrikerRunZ});
    built.nonStrikerR = Point("NonStrikerR", r, {g.runLaneX, 0, nonStrikerRunZ});
    GameObject* aim = Node("ShotAim", r);

    // Both batsmen carry the same set-up; which end each takes is his side.
    Batsman one = BuildBatsman("Batsman1", r, g, built, aim, options.characters);
    Batsman two = BuildBatsman("Batsman2", r, g, built, aim, options.characters);
    two.controller->_myside = two.controller->_runningSide = BatsmanController::BatsmanSide::NonStriker;
    for (BatsmanController* b : {one.controller, two.controller}) {
        b->_OffsideChecker = options.offsideChecker;
        b->ResetBatsman();
    }
    one.controller->ResetBatsman();
    built.striker = one.controller;
    built.nonStriker = two.controller;
    built.strikerBat = one.bat;
    built.nonStrikerBat = two.bat;
    built.body = {one.body, two.body};
    built.pads = {one.pads, two.pads};

    // The walk-on figure: from the gate at square leg to the striker's mark and back.
    {
        GameObject* figure = options.characters ? HumanoidRig::Build("WalkOnBatsman", {}, r)
                                                : Node("WalkOnBatsman", r);
        auto* walk = figure->AddComponent<fakeBatsman>();
        walk->_anim = figure->AddComponent<engine::Animator>();
        walk->_anim->SetController(BatsmanAnimators::WalkOn());
        walk->_batsmanPos = built.strikerPosition;
        // Dressed as the batsman going out or coming in: the scorecard names him on this figure.
        figure->AddComponent<CharacterStats>();
        auto* dress = figure->AddComponent<ShowPlayer>();
        dress->_anim = walk->_anim;
        dress->_animationID = 3;  // walking
        walk->entrypos = Point("WalkOnEntry", r, {55, 0, 20});
        walk->exitpos = walk->entrypos;
        figure->SetActive(false);
        built.walkOn = walk;
    }

    GameObject* manager = Node("BattingUiManager", r);
    auto* ui = manager->AddComponent<BattingUiManager>();
    auto* runner = manager->AddComponent<RunnerUIManager>();
    runner->_batsman = one.controller;
    runner->_batsman2 = two.controller;
    ui->_leftWideCollider = options.leftWideCollider;
    ui->_rightWideCollider = options.rightWideCollider;
    built.ui = ui;
    built.runner = runner;
    if (options.controls) BuildControls(built, r, ui, runner);

    if (options.runCamera) {
        // Square of the wicket, high, watching both batsmen run.
        GameObject* cam = Node("RunningCamera", r, {24, 9, 0});
        auto* vcam = cam->AddComponent<engine::VirtualCamera>();
        vcam->priority = 30;
        vcam->lookAt = built.strikerPosition;
        vcam->lookAtOffset = {0, 0, -FieldGeometry::kPitchLength / 2};
        cam->SetActive(false);
        ui->_runningCamera = cam;
        built.runCamera = cam;
    }
    return built;
}
