#include "game/menus/PracticeScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/batting/BattingRig.h"
#include "game/batting/BattingUiManager.h"
#include "game/batting/BatsmanController.h"
#include "game/batting/RunnerUIManager.h"
#include "game/delivery/Bowler.h"
#include "game/delivery/BowlerInstantiate.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/delivery/DeliveryRig.h"
#include "game/data/AppController.h"
#include "game/data/FieldGeometry.h"
#include "game/figures/CharacterStats.h"
#include "game/match/MatchField.h"
#include "game/match/MatchSceneRig.h"
#include "game/menus/BallMachineTest.h"
#include "game/menus/BowlingMachine.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/ModeHooks.h"
#include "game/menus/PracticeManager.h"
#include "game/menus/SceneCommon.h"

using namespace engine;
namespace fg = FieldGeometry;

namespace {

GameObject* Solid(const std::string& name, std::shared_ptr<Mesh> mesh, Vec4 color, Vec3 pos) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(pos);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::make_shared<Material>(name, color));
    return g;
}

// The net around the striker's end: two see-through side walls and, behind the keeper's spot, a
// real cloth that each released ball is handed to.
Cloth* Nets(const PracticeScene::Settings& s) {
    const Vec4 net{0.92f, 0.92f, 0.9f, 0.3f};
    const float z = fg::kStrikerStumpsZ + s.netBehindStumps - s.netLength / 2;
    for (float side : {-1.0f, 1.0f})
        Solid(side < 0 ? "NetLeft" : "NetRight", MeshFactory::Box({0.05f, s.netHeight, s.netLength}), net,
              {side * s.netHalfWidth, s.netHeight / 2, z});
    GameObject* back = GameObject::Create("NetCloth");
    back->transform().SetPosition({0, s.netHeight / 2, fg::kStrikerStumpsZ + s.netBehindStumps});
    auto* cloth = back->AddComponent<Cloth>();
    cloth->size = {2 * s.netHalfWidth, s.netHeight};
    cloth->pinnedEdges = kClothEdgeLeft | kClothEdgeRight | kClothEdgeTop;
    return cloth;
}

// The keyboard test machine behind the bowler's stumps, with a box on a stand for its look; its
// aim target lies far down the pitch so that the heights it is raised to are gentle angles.
BowlingMachine* Machine(const PracticeScene::Settings& s) {
    GameObject* machine = Solid("BowlingMachine", MeshFactory::Box({0.5f, 0.4f, 0.6f}), {0.25f, 0.27f, 0.3f, 1},
                                {s.machineX, s.machineReleaseHeight, fg::kBowlerStumpsZ - s.machineBehindStumps});
    Solid("BowlingMachineStand", MeshFactory::Box({0.12f, s.machineReleaseHeight - 0.2f, 0.12f}),
          {0.15f, 0.15f, 0.17f, 1}, {s.machineX, (s.machineReleaseHeight - 0.2f) / 2,
                                     fg::kBowlerStumpsZ - s.machineBehindStumps});
    GameObject* aim = GameObject::Create("BowlingMachineTarget");
    aim->transform().SetPosition({s.machineX, 5, machine->transform().position().z + s.machineTargetDistance});
    auto* bm = machine->AddComponent<BowlingMachine>();
    bm->_ref = machine;
    bm->target = aim;
    bm->_Ball = PracticeScene::kBallTemplate;
    return bm;
}

// The keyboard throwing rig at point: a plain ball (not a delivery: the bat, the body and the
// stumps do not take it) that it throws to the keeper's spot behind the striker's stumps.
BallMachineTest* ThrowingRig(const PracticeScene::Settings& s, const DeliveryRig::Settings& delivery) {
    const Vec3 hand{-s.throwFromOffSide, s.throwHandHeight, fg::kStrikerCreaseZ};
    GameObject* ball = Solid("ThrowTestBall", MeshFactory::Sphere(fg::kBallRadius, 12, 8), {0.95f, 0.95f, 0.9f, 1}, hand);
    auto* rb = ball->AddComponent<Rigidbody>();
    rb->SetMass(delivery.ballMass);
    ball->AddComponent<SphereCollider>()->radius = fg::kBallRadius;
    GameObject* keeper = GameObject::Create("ThrowTestKeeper");
    keeper->transform().SetPosition({0, 0, fg::kStrikerStumpsZ + s.keeperBehindStumps});
    GameObject* rig = GameObject::Create("BallMachineTest");
    rig->transform().SetPosition(hand);
    auto* test = rig->AddComponent<BallMachineTest>();
    test->wicketkeeper = keeper;
    test->ballRigidbody = rb;
    return test;
}

} // namespace

void PracticeScene::Build() { BuildWith(Settings{}); }

void PracticeScene::BuildWith(const Settings& s) {
    scene_common::Persistent();
    ModeHooks::Current().EnsureServices();
    const bool batting = AppController::trainingtype != 1;

    // The match's own field, bowler, ball, batsmen, bat and controls.
    MatchField::Settings fieldSettings;
    fieldSettings.stadiums.shown = AppController::stadium;
    MatchField::Refs field = MatchField::Build(fieldSettings);
    MatchField::UseCamera(field, true);
    // Nobody keeps wicket in the nets: a ball the keeper's volume took would stop the practice
    // ball's own end and the next delivery would never come.
    if (GameObject* keeper = field.keeperVolume.Get()) keeper->SetActive(false);
    DeliveryRig::Settings deliverySettings;
    DeliveryRig::Refs delivery = DeliveryRig::Build(deliverySettings);
    DeliveryRig::RegisterBall(deliverySettings, kBallTemplate);
    if (BowlerInstantiate* launcher = delivery.launcher.Get()) launcher->ballTemplate = kBallTemplate;
    BattingRig::Options battingOptions;
    battingOptions.leftWideCollider = field.leftHanded.root;
    battingOptions.rightWideCollider = field.rightHanded.root;
    BattingRig::Built bats = BattingRig::Build(battingOptions);
    MatchSceneRig::ConnectComputerBatsman();
    MatchSceneRig::DressBoughtSkins(bats, field);
    // One batsman at the crease: his partner, the walk-on and the run stay off (nothing is run).
    if (BatsmanController* partner = bats.nonStriker.Get()) partner->gameObject()->SetActive(false);
    if (GameObject* run = bats.runButton ? bats.runButton->gameObject() : nullptr) run->SetActive(false);
    if (RunnerUIManager* runner = bats.runner.Get()) runner->SetEnabled(false);
    // The computer plays the side the player does not; practice hands the player his below.
    if (BattingUiManager* ui = bats.ui.Get()) ui->BattingAi = true;
    if (BowlingUiManager* ui = delivery.ui.Get()) ui->BowlingAi = true;
    // The other side's controls are not shown; the fielding choices have no fielders here.
    if (GameObject* other = batting ? GameObject::Find("BowlingUI") : bats.canvas.Get()) other->SetActive(false);
    if (GameObject* fieldBtns = GameObject::Find("FieldingBtns")) fieldBtns->SetActive(false);

    Cloth* cloth = Nets(s);
    BowlingMachine* machine = Machine(s);
    ThrowingRig(s, deliverySettings);

    // The overlays and the way home.
    Canvas* canvas = scene_common::RootCanvas("PracticeCanvas", 20);
    GameObject* root = canvas->gameObject();
    auto* pm = root->AddComponent<PracticeManager>();
    auto tut = [&](const char* name, const char* text) {
        GameObject* p = menu::Panel(root, name, {0.02f, 0.04f, 0.1f, 0.85f});
        menu::Label(p, "Help", text, {0.5f, 0.5f}, {0, 120}, {1500, 200}, 54);
        menu::Btn(p, std::string(name) + "Start", "START", {0.5f, 0.5f}, {0, -160}, {420, 130}, [pm] { pm->StartBtn(); },
                  menu::kAccent, 60);
        return p;
    };
    pm->battingTut = tut("BattingTut", "Swipe to play your shot as the ball arrives");
    pm->bowlingTut = tut("BowlingTut", "Aim on the pitch, choose swing and speed, press bowl");
    machine->readout = menu::Label(root, "MachineReadout", "", {0, 1}, {200, -60}, {340, 60}, 34);
    menu::Btn(root, "HomeBtn", "HOME", {1, 1}, {-150, -70}, {240, 100}, [pm] { pm->Home(); }, menu::kButton, 40);
    if (BatsmanController* striker = bats.striker.Get()) pm->_batsman = striker->gameObject()->GetComponent<CharacterStats>();
    if (Bowler* bowler = delivery.bowler.Get()) pm->_bowler = bowler->gameObject()->GetComponent<CharacterStats>();
    pm->_bowingManager = delivery.ui;
    Ref<BattingUiManager> battingUi = bats.ui;
    pm->setBattingAi = [battingUi](bool ai) {
        if (BattingUiManager* ui = battingUi.Get()) ui->BattingAi = ai;
    };
    pm->controlObjects = {delivery.ui ? delivery.ui->gameObject() : nullptr, bats.ui ? bats.ui->gameObject() : nullptr};
    pm->_cloth = {cloth};
    Ref<PracticeManager> manager = pm;
    machine->onFirstThrow = [manager] {
        if (PracticeManager* m = manager.Get()) m->MachineTakesOver();
    };
}
