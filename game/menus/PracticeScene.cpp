#include "game/menus/PracticeScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureFactory.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/figures/CharacterStats.h"
#include "game/menus/BowlingMachine.h"
#include "game/menus/GraphicsQuality.h"
#include "game/menus/PracticeManager.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/PracticeBallStandIn.h"
#include "game/menus/PracticeBowlerStandIn.h"
#include "game/menus/ModeHooks.h"
#include "game/menus/SceneCommon.h"

using namespace engine;

namespace {

GameObject* Solid(const char* name, std::shared_ptr<Mesh> mesh, Vec4 color, Vec3 pos) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(pos);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::make_shared<Material>(name, color));
    return g;
}

void TrainingBall(GameObject& root) {
    auto* r = root.AddComponent<MeshRenderer>();
    r->mesh = MeshFactory::Sphere(0.036f, 12, 8);
    r->SetSharedMaterial(std::make_shared<Material>("TrainingBall", Vec4(0.8f, 0.1f, 0.1f, 1)));
    auto* capsule = root.AddComponent<CapsuleCollider>();
    capsule->radius = 0.036f;
    capsule->height = 0.072f;
    auto* rb = root.AddComponent<Rigidbody>();
    rb->SetMass(0.16f);
    root.AddComponent<PracticeBallStandIn>();
}

} // namespace

void PracticeScene::Build() {
    scene_common::Persistent();
    ModeHooks::Current().EnsureServices();
    if (!Prefabs::Has("TrainingBall")) Prefabs::Register("TrainingBall", TrainingBall);
    auto& rs = Engine::Get().System<RenderSystem>();
    rs.sky = Sky{};
    rs.lighting = Lighting{};
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform().SetPosition({0, 2.2f, -14});
    cam->transform().LookAt({0, 0.8f, 6});
    cam->AddComponent<Camera>()->farClipPlane = GraphicsQuality::Current().drawDistance;
    Solid("Ground", MeshFactory::Plane(40, 60), {0.25f, 0.5f, 0.22f, 1}, {0, 0, 0});
    Solid("Pitch", MeshFactory::Plane(3.0f, 22.0f), {0.75f, 0.68f, 0.48f, 1}, {0, 0.01f, 0});
    // The net: side walls and roof around the batting end.
    Solid("NetLeft", MeshFactory::Box({0.05f, 3.2f, 16}), {0.9f, 0.9f, 0.9f, 0.35f}, {-1.8f, 1.6f, 3});
    Solid("NetRight", MeshFactory::Box({0.05f, 3.2f, 16}), {0.9f, 0.9f, 0.9f, 0.35f}, {1.8f, 1.6f, 3});
    Solid("NetBack", MeshFactory::Box({3.6f, 3.2f, 0.05f}), {0.9f, 0.9f, 0.9f, 0.35f}, {0, 1.6f, 11});
    // Figures: placeholders dressed as the chosen players until the match's rigs join this scene.
    GameObject* batsman = Solid("Batsman", MeshFactory::Capsule(0.3f, 1.8f), {0.95f, 0.95f, 0.95f, 1}, {0, 0.9f, 9.5f});
    GameObject* bowler = Solid("Bowler", MeshFactory::Capsule(0.3f, 1.8f), {0.2f, 0.35f, 0.8f, 1}, {0, 0.9f, -9.5f});
    auto* batStats = batsman->AddComponent<CharacterStats>();
    auto* bowlStats = bowler->AddComponent<CharacterStats>();
    bowler->AddComponent<PracticeBowlerStandIn>();
    GameObject* controls = GameObject::Create("BowlingControls");
    auto* bowling = controls->AddComponent<BowlingUiManager>();
    bowling->BowlingAi = true;
    // The test rig, keyboard only.
    GameObject* machine = GameObject::Create("BowlingMachine");
    machine->transform().SetPosition({0, 1.0f, -8});
    GameObject* aim = GameObject::Create("BowlingMachineTarget");
    aim->transform().SetPosition({0, 5, 9});
    auto* bm = machine->AddComponent<BowlingMachine>();
    bm->_ref = machine;
    bm->target = aim;
    // Overlays.
    Canvas* canvas = scene_common::RootCanvas("PracticeCanvas");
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
    menu::Btn(root, "HomeBtn", "HOME", {1, 1}, {-150, -70}, {240, 100}, [pm] { pm->Home(); }, menu::kButton, 40);
    pm->_batsman = batStats;
    pm->_bowler = bowlStats;
    pm->_bowingManager = bowling;
    pm->controlObjects = {controls, batsman, bowler};
    // The back net is real cloth: each released ball is handed to it and pushes it.
    GameObject* net = GameObject::Create("NetCloth");
    net->transform().SetPosition({0, 1.6f, 10.8f});
    auto* cloth = net->AddComponent<Cloth>();
    cloth->size = {3.6f, 3.2f};
    cloth->pinnedEdges = kClothEdgeLeft | kClothEdgeRight | kClothEdgeTop;
    pm->_cloth = {cloth};
}
