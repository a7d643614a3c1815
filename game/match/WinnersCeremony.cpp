#include "game/match/WinnersCeremony.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/data/AssetPaths.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CharacterRig.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/match/MatchManager.h"
#include "game/figures/ShowPlayer.h"
#include "game/data/PlayerStats.h"
#include "game/data/Team.h"
#include "game/presentation/PresentationPieces.h"
#include "game/presentation/PresentationRig.h"
#include "game/presentation/ShowTeam.h"
#include "game/figures/HumanoidRig.h"
#include "game/presentation/PickUpCup.h"
#include "game/presentation/WinTeamShow.h"

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;
using presentation_pieces::Flat;
using presentation_pieces::StageCamera;
using presentation_pieces::Visual;

namespace {

// The winning captain: out of the line to the cup, down for it (the hand closes on it half way),
// then the cup over his head.
constexpr const char* kCaptainController = R"({"name": "WinnerCaptain",
  "parameters": [{"name": "Walk", "type": "bool", "default": 1}],
  "defaultState": "Walk",
  "states": [
    {"name": "Walk", "length": 1.0, "loop": true},
    {"name": "PickUp", "length": 1.2, "events": [{"name": "SetCupParent", "time": 0.6}]},
    {"name": "LiftCup", "length": 1.4, "loop": true}
  ],
  "transitions": [
    {"from": "Walk", "to": "PickUp", "conditions": [{"parameter": "Walk", "mode": "ifNot"}], "duration": 0.2},
    {"from": "PickUp", "to": "LiftCup", "exitTime": 1.0, "duration": 0.3}
  ]
})";

// Puts its object at a point of a bone (the captain's hand), upright whatever the arm does, so the
// cup it carries stays upright above his head.
class BoneFollower : public engine::Component {
public:
    engine::Ref<engine::CharacterRig> rig;
    RigBone bone = RigBone::ForeArmR;
    Vec3 local{0.0f, -0.31f, 0.0f};  // the hand, from the forearm's joint
    void LateUpdate() override {
        engine::CharacterRig* r = rig.Get();
        if (!r) return;
        r->UpdateBones();  // this frame's pose, also where nothing draws
        const glm::vec4 p = HumanoidRig::BoneWorld(*r, bone) * glm::vec4(local, 1.0f);
        transform().SetPosition(Vec3(p));
    }
};

// Moves the captain forward while his animator walks (characters move by code).
class WalkWhileWalking : public engine::Component {
public:
    engine::Animator* anim = nullptr;
    float speed = 1.1f;
    void Update() override {
        if (anim && anim->GetBool("Walk")) transform().Translate({0, 0, speed * engine::Time::deltaTime});
    }
};

// The winners' ceremony, set up each time it is shown, before the ceremony itself starts: the
// winners in their line, their captain's place in it, the cup back on its stand.
class WinnersSetup : public engine::Component {
public:
    engine::Ref<MatchManager> flow;
    engine::Ref<ShowTeam> line;
    engine::Ref<ShowPlayer> captain;
    engine::Ref<GameObject> cup, table, cupCam;
    Vec3 stage{0.0f};
    float spacing = 1.1f, lineBack = 3.0f, tableHeight = 0.8f;
    int captainIndex = 0;

    Vec3 Slot(int i) const { return stage + Vec3((i - 5) * spacing, 0.0f, lineBack); }

    void OnEnable() override {
        MatchManager* f = flow.Get();
        Team* t = f ? f->_winTeam : nullptr;
        if (!t) {
            engine::Log::Error("WinnersSetup: no winning team to show");
            return;
        }
        captainIndex = 0;
        for (size_t i = 0; i < t->_players.size(); ++i)
            if (t->_players[i] && t->_players[i]->isCaptain) captainIndex = static_cast<int>(i);
        if (ShowTeam* l = line.Get()) l->_t = t;
        // The ceremony has the screen to itself: the match's readouts go while it runs.
        hidden_.clear();
        for (const char* name : {"ScoreBar", "SpeedBox", "TargetBox", "ChooseBowler", "ChooseBowler"})
            if (GameObject* g = GameObject::Find(name)) {
                g->SetActive(false);
                hidden_.emplace_back(g);
            }
        if (ShowPlayer* c = captain.Get()) {
            c->_t1ID = t->TeamID;
            c->_playerID = captainIndex;
            c->UpdateCaptain();
        }
    }

    void OnDisable() override {
        for (auto& g : hidden_)
            if (g) g->SetActive(true);
        hidden_.clear();
    }

    // The captain steps out of his place in the line towards the cup in front of it.
    void PlaceCaptain() {
        const Vec3 from = Slot(captainIndex);
        if (ShowPlayer* c = captain.Get()) {
            c->transform().SetPosition(from);
            c->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
        }
        const Vec3 at = stage + Vec3(from.x, 0.0f, 0.0f);
        if (GameObject* tb = table.Get()) tb->transform().SetPosition(at);
        if (GameObject* cam = cupCam.Get()) {
            cam->transform().SetPosition(at + Vec3(1.4f, 1.9f, -4.0f));
            cam->transform().LookAt(at + Vec3(0.0f, 1.5f, 0.8f));
        }
        if (GameObject* c = cup.Get()) {
            c->transform().SetParent(table ? &table->transform() : nullptr, false);  // back from his hand
            c->transform().SetLocalPosition({0.0f, tableHeight, 0.0f});
            c->transform().SetLocalRotation(engine::math::Identity());
        }
        if (ShowTeam* l = line.Get())
            for (size_t i = 0; i < l->_players.size(); ++i)
                if (ShowPlayer* p = l->_players[i].Get()) p->gameObject()->SetActive(static_cast<int>(i) != captainIndex);
    }

private:
    std::vector<engine::Ref<GameObject>> hidden_;
};

// The second stage: the captain's walk starts from his place each time it is shown.
class CaptainStage : public engine::Component {
public:
    engine::Ref<WinnersSetup> setup;
    void OnEnable() override {
        if (WinnersSetup* s = setup.Get()) s->PlaceCaptain();
    }
};

// The winners' ceremony: the team celebrating in a line on the first stage, the captain lifting
// the cup on the second, then the fixed view the end box shows over.
} // namespace

void WinnersCeremony::Build(const MatchPresentation::Settings& s, MatchManager& flow, MatchPresentation::Built& b) {
    GameObject* root = GameObject::Create("WinnersShow");
    root->SetActive(false);
    b.winnersShow = root;
    auto* setup = root->AddComponent<WinnersSetup>();  // before the ceremony: it picks the team
    setup->flow = &flow;
    setup->stage = s.stage;
    setup->spacing = s.lineSpacing;
    setup->lineBack = s.winnersLineBack;
    setup->tableHeight = s.cupTableHeight;
    auto* show = root->AddComponent<WinTeamShow>();
    b.ceremony = show;
    // The ceremony's own music, from the moment the show comes on.
    auto* music = root->AddComponent<engine::AudioSource>();
    music->clip = engine::AudioClip::Load(AssetPaths::Resolve("audio/music/ceremony.ogg").string());
    music->outputGroup = "Music";
    music->playOnEnable = true;

    // The line, shown for the whole ceremony, celebrating.
    GameObject* lineObject = GameObject::Create("WinnersLine", &root->transform());
    auto* line = lineObject->AddComponent<ShowTeam>();
    for (int i = 0; i < 11; ++i) {
        ShowPlayer* p = PresentationRig::Figure(("Winner" + std::to_string(i)).c_str(), lineObject, setup->Slot(i), 180.0f);
        p->_type = ShowPlayer::playerType::bowler;
        p->_animationID = 1;
        line->_players.emplace_back(p);
    }
    setup->line = line;
    b.winnersLine = lineObject;
    // Confetti over them.
    GameObject* confetti = GameObject::Create("Confetti", &root->transform());
    confetti->transform().SetPosition(s.stage + Vec3(0.0f, 4.0f, s.winnersLineBack));
    auto* ps = confetti->AddComponent<engine::ParticleSystem>();
    ps->burstCount = 80;
    ps->loop = true;
    ps->duration = 1.5f;
    ps->startLifetime = 3.0f;
    ps->startSpeed = 5.0f;
    ps->startSize = 0.18f;
    ps->endSize = 0.12f;
    ps->spreadDegrees = 80.0f;
    ps->gravity = {0.0f, -2.0f, 0.0f};
    ps->startColors = {{1, 0.85f, 0.2f, 1}, {1, 1, 1, 1}, {0.2f, 0.6f, 1, 1}, {1, 0.3f, 0.3f, 1}};
    ps->colorOverLifetime = engine::Gradient::TwoColor({1, 1, 1, 1}, {1, 1, 1, 0});
    auto confettiLook = std::make_shared<engine::Material>("Confetti", Vec4(1.0f));
    confettiLook->lit = false;
    confettiLook->blend = engine::BlendMode::Transparent;
    confettiLook->doubleSided = true;  // the quads face the camera either way round
    ps->material = confettiLook;
    ps->seed = 77;

    // Stage one: the team.
    GameObject* stage1 = GameObject::Create("WinnersStage1", &root->transform());
    StageCamera("WinnersTeamCam", &stage1->transform(), s.stage + Vec3(0.0f, 2.4f, -8.0f),
                s.stage + Vec3(0.0f, 1.1f, s.winnersLineBack), 45.0f, s.winnersCamPriority);
    stage1->SetActive(false);

    // Stage two: the cup on its stand in front of the line, and the captain who comes for it.
    GameObject* stage2 = GameObject::Create("WinnersStage2", &root->transform());
    GameObject* table = Visual("CupStand", &stage2->transform(), engine::MeshFactory::Box({0.6f, s.cupTableHeight, 0.6f}),
                               Flat("CupStand", {0.1f, 0.2f, 0.45f, 1}), {0, s.cupTableHeight / 2, 0});
    // The stand's own object carries the box; the visible block is its child at half height.
    GameObject* stand = GameObject::Create("CupStandRoot", &stage2->transform());
    table->transform().SetParent(&stand->transform(), false);
    stand->tag = "PickCup";
    auto* standBox = stand->AddComponent<engine::BoxCollider>();
    standBox->size = {0.6f, s.cupTableHeight, 0.6f};
    standBox->center = {0, s.cupTableHeight / 2, 0};
    setup->table = stand;
    b.cupTable = stand;

    GameObject* cup = GameObject::Create("Cup", &stand->transform());
    auto goldLook = Flat("CupGold", {1.0f, 0.78f, 0.18f, 1});
    Visual("CupBase", &cup->transform(), engine::MeshFactory::Cylinder(0.5f, 1.0f, 12), goldLook, {0, 0.03f, 0})
        ->transform().SetLocalScale({0.2f, 0.06f, 0.2f});
    Visual("CupStem", &cup->transform(), engine::MeshFactory::Cylinder(0.5f, 1.0f, 8), goldLook, {0, 0.15f, 0})
        ->transform().SetLocalScale({0.05f, 0.2f, 0.05f});
    Visual("CupBowl", &cup->transform(), engine::MeshFactory::Sphere(0.5f, 12, 8), goldLook, {0, 0.32f, 0})
        ->transform().SetLocalScale({0.26f, 0.24f, 0.26f});
    Visual("CupRim", &cup->transform(), engine::MeshFactory::Cylinder(0.5f, 1.0f, 12), goldLook, {0, 0.43f, 0})
        ->transform().SetLocalScale({0.27f, 0.03f, 0.27f});
    for (float x : {-0.16f, 0.16f})
        Visual("CupHandle", &cup->transform(), engine::MeshFactory::Box(), goldLook, {x, 0.34f, 0})
            ->transform().SetLocalScale({0.05f, 0.14f, 0.03f});
    setup->cup = cup;
    b.cup = cup;

    ShowPlayer* captain = PresentationRig::Figure("WinningCaptain", stage2, s.stage, 180.0f);
    captain->_type = ShowPlayer::playerType::bowler;
    GameObject* c = captain->gameObject();
    auto* anim = c->AddComponent<engine::Animator>();
    anim->SetController(engine::AnimatorController::Parse(kCaptainController, "winner captain"));
    captain->_anim = anim;
    c->AddComponent<WalkWhileWalking>()->anim = anim;
    c->GetComponent<WalkWhileWalking>()->speed = s.captainWalkSpeed;
    // He stops when the stand comes within reach: his trigger reaches a little in front of him.
    auto* reach = c->AddComponent<engine::BoxCollider>();
    reach->isTrigger = true;
    reach->size = {0.5f, 1.6f, 0.3f};
    reach->center = {0.0f, 0.9f, 0.35f};
    auto* body = c->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    GameObject* hand = GameObject::Create("CaptainHand", &stage2->transform());
    auto* follow = hand->AddComponent<BoneFollower>();
    follow->rig = c->GetComponent<engine::CharacterRig>();
    auto* pick = c->AddComponent<PickUpCup>();
    pick->_anim = anim;
    pick->HandObj = &hand->transform();
    pick->Cup = cup;
    setup->captain = captain;
    b.captain = c;
    b.pickUp = pick;
    setup->cupCam = StageCamera("WinnersCupCam", &stage2->transform(), s.stage + Vec3(1.4f, 1.9f, -4.0f),
                                s.stage + Vec3(0.0f, 1.5f, 0.8f), 42.0f, s.winnersCamPriority)
                        ->gameObject();
    stage2->AddComponent<CaptainStage>()->setup = setup;
    stage2->SetActive(false);

    // The fixed view behind the end box.
    GameObject* fix = GameObject::Create("WinFixCam", &root->transform());
    StageCamera("WinFixView", &fix->transform(), s.stage + Vec3(0.0f, 3.2f, -11.0f), s.stage + Vec3(0.0f, 1.2f, 2.0f), 45.0f,
                s.winnersCamPriority + 1);
    fix->SetActive(false);

    show->Stage1 = stage1;
    show->Stage2 = stage2;
    show->WinFixCam = fix;
    flow._winnersShow = root;
}
