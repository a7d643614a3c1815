#include "game/matchflow/MatchPresentation.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CharacterRig.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureFactory.h"
#include "game/batting/BattingRig.h"
#include "game/batting/BattingUiManager.h"
#include "game/delivery/Ball.h"
#include "game/delivery/Wickets.h"
#include "game/economy/UmpireSkins.h"
#include "game/fielding/Fielder.h"
#include "game/fielding/GoalKeeper.h"
#include "game/flow/Bowler.h"
#include "game/flow/CharacterStats.h"
#include "game/flow/MatchManager.h"
#include "game/flow/ShowPlayer.h"
#include "game/match/Team.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/LoadIntroPlayers.h"
#include "game/presentation/ShowTeam.h"
#include "game/scoring/ScoreCardManager.h"
#include "game/visuals/AudienceOptimizer.h"
#include "game/visuals/CricketParticles.h"
#include "game/visuals/HumanoidRig.h"
#include "game/visuals/PickUpCup.h"
#include "game/visuals/SimpleBlobShadow.h"
#include "game/visuals/Umpire.h"
#include "game/visuals/WinTeamShow.h"

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

namespace {

MatchPresentation::Built gBuilt;

// The umpire's signals: each scoring event's parameter leads to a held signal, long enough to
// last through the close-up that follows it, then back to standing.
constexpr const char* kUmpireController = R"({"name": "Umpire",
  "parameters": [
    {"name": "six", "type": "trigger"}, {"name": "four", "type": "trigger"},
    {"name": "out", "type": "bool"}, {"name": "notout", "type": "trigger"},
    {"name": "noball", "type": "bool"}, {"name": "wideball", "type": "trigger"}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 3.0, "loop": true},
    {"name": "Signal_Six", "length": 5.5}, {"name": "Signal_Four", "length": 5.5},
    {"name": "Signal_Out", "length": 5.5}, {"name": "Signal_NotOut", "length": 5.5},
    {"name": "Signal_NoBall", "length": 5.5}, {"name": "Signal_Wide", "length": 5.5}
  ],
  "transitions": [
    {"from": "*", "to": "Signal_Six", "conditions": [{"parameter": "six"}], "duration": 0.15},
    {"from": "*", "to": "Signal_Four", "conditions": [{"parameter": "four"}], "duration": 0.15},
    {"from": "*", "to": "Signal_Out", "conditions": [{"parameter": "out"}], "duration": 0.15},
    {"from": "*", "to": "Signal_NotOut", "conditions": [{"parameter": "notout"}], "duration": 0.15},
    {"from": "*", "to": "Signal_NoBall", "conditions": [{"parameter": "noball"}], "duration": 0.15},
    {"from": "*", "to": "Signal_Wide", "conditions": [{"parameter": "wideball"}], "duration": 0.15},
    {"from": "Signal_Six", "to": "Idle", "exitTime": 1.0, "duration": 0.4},
    {"from": "Signal_Four", "to": "Idle", "exitTime": 1.0, "duration": 0.4},
    {"from": "Signal_Out", "to": "Idle", "exitTime": 1.0, "duration": 0.4},
    {"from": "Signal_NotOut", "to": "Idle", "exitTime": 1.0, "duration": 0.4},
    {"from": "Signal_NoBall", "to": "Idle", "exitTime": 1.0, "duration": 0.4},
    {"from": "Signal_Wide", "to": "Idle", "exitTime": 1.0, "duration": 0.4}
  ]
})";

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

// The shop's umpire outfits, in the shop's order ("Selectedumpires" indexes them).
const Vec4 kUmpireOutfits[] = {{0.95f, 0.95f, 0.95f, 1}, {0.12f, 0.2f, 0.5f, 1}, {0.75f, 0.12f, 0.18f, 1}, {0.82f, 0.68f, 0.45f, 1}};

// Holds a camera manager shot while its object is shown: the umpire's close-up (which the umpire
// shows and hides), the toss box, the intro's line-ups.
class ShotWhileShown : public engine::Component {
public:
    CameraManager::Shot shot = CameraManager::Shot::Broadcast;
    CameraManager::Blend blend = CameraManager::Blend::Cut;
    void OnEnable() override {
        if (CameraManager* c = CameraManager::instance.Get()) handle_ = c->Request(shot, 0.0f, blend);
    }
    void OnDisable() override {
        if (CameraManager* c = CameraManager::instance.Get()) c->Release(handle_);
        handle_ = 0;
    }

private:
    int handle_ = 0;
};

// Keeps the ball's shadow under whichever ball is in play, fading as the ball climbs.
class BallShadowFollower : public engine::Component {
public:
    SimpleBlobShadow* shadow = nullptr;
    engine::MeshRenderer* look = nullptr;
    float alpha = 0.45f, fadeHeight = 18;
    void Update() override {
        Ball* ball = Ball::_ball.Get();
        const bool shown = ball && ball->gameObject()->activeInHierarchy();
        if (shadow) shadow->target = shown ? &ball->transform() : nullptr;
        if (!look) return;
        look->SetEnabled(shown);
        if (!shown) return;
        const float height = std::max(0.0f, ball->transform().position().y);
        if (engine::Material* m = look->GetMaterial()) m->color.a = alpha * std::clamp(1.0f - height / fadeHeight, 0.15f, 1.0f);
    }
};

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

// The milestone's dancer: the cover that dims the field for a milestone lifts as he comes on (a dip
// to black between the play and the dance), and his own camera holds him while he dances.
class DancerReveal : public engine::Component {
public:
    engine::Ref<ScoreCardManager> scoring;
    void OnEnable() override {
        if (ScoreCardManager* m = scoring.Get())
            if (GameObject* cover = m->_Screenfade.Get()) cover->SetActive(false);
    }
};

// Once the scene is up: the crowd's frame-rate guard takes the stadiums the match has (the
// stadiums are laid after this was built), and the run view comes in once a fielder has the ball
// while the batsmen run, until the delivery is over.
class PresentationDirector : public engine::Component {
public:
    engine::Ref<MatchManager> flow;
    engine::Ref<AudienceOptimizer> guard;
    float runViewAfter = 0.4f;  // seconds from the pick-up, so the throw is seen leaving the hand
    void Awake() override {
        // The guard looks for its crowd when it starts, which is after this.
        if (AudienceOptimizer* g = guard.Get(); g && flow) g->_stadium = flow->_stadium;
    }
    void Start() override { Awake(); }
    void Update() override {
        CameraManager* cams = CameraManager::instance.Get();
        if (!cams) return;
        Ball* ball = Ball::_ball.Get();
        const bool live = ball && ball->_balldata.hitbyBat && !ball->_balldata.ballFinished && !ball->_balldata.hitbyBoundry;
        if (live && (ball->_balldata.pickedUp || ball->_balldata.throwBall)) {
            pickedFor_ += engine::Time::deltaTime;
            if (!runView_ && pickedFor_ >= runViewAfter) runView_ = cams->Request(CameraManager::Shot::RunView, 0.0f, CameraManager::Blend::Ease);
        } else {
            pickedFor_ = 0;
            if (runView_) cams->Release(runView_);
            runView_ = 0;
        }
    }

private:
    float pickedFor_ = 0;
    int runView_ = 0;
};

std::shared_ptr<engine::Material> Flat(const std::string& name, const Vec4& colour) {
    return std::make_shared<engine::Material>(name, colour);
}

GameObject* Visual(const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                   std::shared_ptr<engine::Material> m, const Vec3& local) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalPosition(local);
    auto* r = g->AddComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(m));
    return g;
}

engine::VirtualCamera* StageCamera(const std::string& name, engine::Transform* parent, const Vec3& at, const Vec3& look,
                                   float fov, int priority) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetPosition(at);
    g->transform().LookAt(look);
    auto* v = g->AddComponent<engine::VirtualCamera>();
    v->fieldOfView = fov;
    v->priority = priority;
    return v;
}

// The shared look of every character's shadow: a soft dark spot on the turf.
const std::shared_ptr<engine::Mesh>& ShadowMesh() {
    static const auto mesh = engine::MeshFactory::Plane(1.0f, 1.0f);
    return mesh;
}
std::shared_ptr<engine::Material> ShadowMaterial(float alpha) {
    static std::shared_ptr<engine::Texture> dot = engine::TextureFactory::SoftDot(32);
    auto m = std::make_shared<engine::Material>("BlobShadow", Vec4(0.0f, 0.0f, 0.0f, alpha), dot);
    m->blend = engine::BlendMode::Transparent;
    m->lit = false;
    return m;
}

// The umpire's hat: a crown and a wide brim, bound to the head.
std::shared_ptr<engine::Mesh> HatMesh() {
    auto hat = std::make_shared<engine::Mesh>();
    hat->name = "umpireHat";
    const glm::vec3 head = HumanoidMotions::Joint(RigBone::Head) + glm::vec3(0.0f, 0.13f, 0.0f);
    auto add = [&](const engine::Mesh& prim, const glm::vec3& at, const glm::vec3& scale) {
        const size_t first = hat->vertices.size();
        hat->Append(prim, glm::scale(glm::translate(glm::mat4(1.0f), at), scale));
        for (size_t i = first; i < hat->vertices.size(); ++i) hat->vertices[i].bone = static_cast<float>(RigBone::Head);
    };
    const auto cylinder = engine::MeshFactory::Cylinder(0.5f, 1.0f, 12);
    add(*cylinder, head + glm::vec3(0.0f, 0.1f, 0.0f), {0.25f, 0.12f, 0.26f});   // crown
    add(*cylinder, head + glm::vec3(0.0f, 0.05f, 0.0f), {0.42f, 0.015f, 0.42f}); // brim
    return hat;
}

GameObject* BuildUmpire(const MatchPresentation::Settings& s, engine::Transform* parent) {
    HumanoidLook look;
    look.skin = {0.76f, 0.56f, 0.4f, 1};
    look.pants = {0.16f, 0.17f, 0.2f, 1};
    look.hairStyle = -1;  // under the hat
    GameObject* u = HumanoidRig::Build("UmpireFigure", look, parent);
    u->transform().SetPosition(s.umpireAt);
    auto* anim = u->AddComponent<engine::Animator>();
    anim->SetController(engine::AnimatorController::Parse(kUmpireController, "umpire"));
    // The outfit the player chose in the shop: the coat and the hat, not the face and hands.
    GameObject* outfit = GameObject::Create("Outfit", &u->transform());
    outfit->SetActive(false);  // dressed when shown, with its materials in place
    if (engine::Transform* coat = u->transform().Find("shirts")) coat->SetParent(&outfit->transform(), false);
    GameObject* hat = Visual("hat", &outfit->transform(), HatMesh(), Flat("hat", kUmpireOutfits[0]), {0, 0, 0});
    hat->GetComponent<engine::MeshRenderer>()->rig = u->GetComponent<engine::CharacterRig>();
    auto* skins = outfit->AddComponent<UmpireSkins>();
    for (const Vec4& c : kUmpireOutfits) skins->mats.push_back(Flat("UmpireOutfit", c));
    outfit->SetActive(true);
    return u;
}

// One burst of the scoring events, at both ends of the ground so each of the match's views sees
// it: above the striker's end stands for the bowling and broadcast views, behind the umpire for
// his close-up.
GameObject* Effect(const std::string& name, engine::Transform* parent, std::vector<Vec4> colours, int count, uint32_t seed) {
    GameObject* e = GameObject::Create(name, parent);
    auto look = std::make_shared<engine::Material>("Burst", Vec4(1.0f), engine::TextureFactory::SoftDot(32));
    look->blend = engine::BlendMode::Additive;
    look->lit = false;
    look->fog = false;
    int i = 0;
    for (const Vec3& at : {Vec3(-14.0f, 10.0f, 50.0f), Vec3(14.0f, 10.0f, 50.0f), Vec3(0.0f, 7.0f, -48.0f)}) {
        GameObject* g = GameObject::Create(name + "Burst", &e->transform());
        g->transform().SetPosition(at);
        auto* ps = g->AddComponent<engine::ParticleSystem>();
        ps->burstCount = count;
        ps->loop = true;
        ps->duration = 1.2f;
        ps->startLifetime = 1.6f;
        ps->startSpeed = 11.0f;
        ps->startSize = 0.9f;
        ps->endSize = 0.3f;
        ps->spreadDegrees = 55.0f;
        ps->gravity = {0.0f, -5.0f, 0.0f};
        ps->startColors = colours;
        ps->colorOverLifetime = engine::Gradient::TwoColor({1, 1, 1, 1}, {1, 1, 1, 0});
        ps->material = look;
        ps->seed = seed + static_cast<uint32_t>(i++);
    }
    e->SetActive(false);
    return e;
}

void BuildEffects(CricketParticles& particles, engine::Transform* parent, MatchPresentation::Built& b) {
    const Vec4 gold{1.0f, 0.8f, 0.2f, 1}, red{1.0f, 0.2f, 0.15f, 1}, white{1, 1, 1, 1}, blue{0.2f, 0.5f, 1.0f, 1},
        green{0.3f, 1.0f, 0.4f, 1}, purple{0.75f, 0.35f, 1.0f, 1};
    const struct {
        const char* name;
        std::vector<Vec4> colours;
        int count;
    } kinds[] = {{"SixBurst", {gold, red, white}, 70},        {"FourBurst", {blue, white}, 50},
                 {"OutBurst", {red, white}, 50},              {"NotOutBurst", {green, white}, 30},
                 {"FiftyBurst", {gold, white}, 60},           {"CenturyBurst", {gold, red, blue, green}, 90},
                 {"OneFiftyBurst", {gold, purple, white}, 90}, {"DoubleCenturyBurst", {gold, purple, red, green, blue}, 110}};
    uint32_t seed = 101;
    for (const auto& k : kinds) {
        GameObject* e = Effect(k.name, parent, k.colours, k.count, seed);
        seed += 7;
        particles.cricketParticls.push_back(e);
        b.effects.emplace_back(e);
    }
}

// The winners' ceremony: the team celebrating in a line on the first stage, the captain lifting
// the cup on the second, then the fixed view the end box shows over.
void BuildWinnersShow(const MatchPresentation::Settings& s, MatchManager& flow, MatchPresentation::Built& b) {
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

} // namespace

void MatchPresentation::AddShadow(GameObject& character, const Settings& s) {
    for (engine::Transform* child : character.transform().children())
        if (child->gameObject()->GetComponent<SimpleBlobShadow>()) return;
    GameObject* g = Visual("BlobShadow", &character.transform(), ShadowMesh(), ShadowMaterial(s.shadowAlpha), {0, 0, 0});
    const Vec3 at = character.transform().position();
    g->transform().SetPosition({at.x, 0.015f, at.z});
    g->transform().SetRotation(engine::math::Identity());
    g->transform().SetLocalScale({s.shadowSize, 1.0f, s.shadowSize});
    g->AddComponent<SimpleBlobShadow>()->target = &character.transform();
}

MatchPresentation::Built& MatchPresentation::Current() { return gBuilt; }

MatchPresentation::Built MatchPresentation::Build(MatchScene::Parts& p, MatchSceneRig::Live& live) {
    return Build(p, live, Settings{});
}

MatchPresentation::Built MatchPresentation::Build(MatchScene::Parts& p, MatchSceneRig::Live& live, const Settings& s) {
    Built b;
    MatchManager* flow = live.flow;
    if (!flow) {
        engine::Log::Error("MatchPresentation: the match has no flow to present");
        gBuilt = b;
        return b;
    }
    engine::Ref<MatchManager> flowRef(flow);
    GameObject* root = GameObject::Create("MatchPresentation");

    // The cameras of the match, on the camera that renders.
    PresentationRig::Inputs in;
    const bool broadcast = p.options.broadcastCamera;
    in.mainCamera = (broadcast ? p.field.broadcastCamera : p.field.bowlerEndCamera).Get();
    in.wicket = p.field.wickets ? p.field.wickets->gameObject() : nullptr;
    in.broadcastView = broadcast;
    in.umpireAt = s.umpireCamAt;
    in.umpireLook = s.umpireCamLook;
    in.introStage = s.stage;
    in.batFirst = [flowRef] { return flowRef ? flowRef->batFirst : true; };
    in.onIntroFinished = [flowRef] {
        if (MatchManager* f = flowRef.Get()) f->SkipBatsManShow();
    };
    b.rig = PresentationRig::Build(in);
    // The batting side's own run camera would win over every shot the manager holds; the run view
    // is the manager's now.
    if (BattingUiManager* ui = live.batting.ui.Get()) ui->_runningCamera = nullptr;

    // The intro: shown by the flow, its wide shots first, then the line-ups on their own shot.
    if (GameObject* intros = b.rig.intro ? b.rig.intro->gameObject() : nullptr) {
        intros->SetActive(false);
        flow->Intros = intros;
        if (GameObject* cams = b.rig.introCamsObject.Get()) cams->SetActive(true);
        for (GameObject* show : {b.rig.bowlShow.Get(), b.rig.batsManShow.Get()})
            if (show) show->AddComponent<ShotWhileShown>()->shot = CameraManager::Shot::Intro;
    }
    if (flow->_TossBox) {
        auto* toss = flow->_TossBox->AddComponent<ShotWhileShown>();
        toss->shot = CameraManager::Shot::Toss;
        toss->blend = CameraManager::Blend::Ease;
    }

    // The umpire, his signals and the bursts of the scoring events.
    GameObject* umpire = BuildUmpire(s, &root->transform());
    b.umpire = umpire;
    b.umpireAnim = umpire->GetComponent<engine::Animator>();
    flow->_umpires.push_back(umpire);
    GameObject* closeUp = GameObject::Create("UmpireCloseUp", &root->transform());
    closeUp->AddComponent<ShotWhileShown>()->shot = CameraManager::Shot::UmpireCloseUp;
    closeUp->SetActive(false);
    b.umpireCloseUp = closeUp;
    if (GameObject* signals = GameObject::Find("UmpireSignals")) {
        if (auto* u = signals->GetComponent<Umpire>()) {
            u->_anim = umpire->GetComponent<engine::Animator>();
            u->_camera = closeUp;
        }
        if (auto* particles = signals->GetComponent<CricketParticles>()) BuildEffects(*particles, &root->transform(), b);
    } else {
        engine::Log::Error("MatchPresentation: no umpire signals in the match; the umpire stands still");
    }

    // The milestone dance: the celebrating batsman's figure at the crease, bat raised.
    if (ScoreCardManager* scoring = live.scoring.scoring.Get()) {
        if (ShowPlayer* dancer = scoring->CelebrateFakeBatsman.Get()) {
            GameObject* holder = dancer->gameObject();
            holder->transform().SetPosition(BattingRig::StrikerMark());
            holder->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
            GameObject* figure = HumanoidRig::Build("CelebrationFigure", {}, &holder->transform());
            b.celebrationFigure = figure;
            dancer->_type = ShowPlayer::playerType::batsman;
            // The scoring poses him by the milestone: 50, 100, 150, 200.
            dancer->settings.poses = {RigMotion::Dance, RigMotion::Celebrate, RigMotion::Dance, RigMotion::Celebrate,
                                      RigMotion::Celebrate};
            holder->AddComponent<DancerReveal>()->scoring = scoring;
            const Vec3 mark = BattingRig::StrikerMark();
            b.danceCam = StageCamera("DanceCam", &holder->transform(), mark + Vec3(1.2f, 1.5f, -4.8f),
                                     mark + Vec3(0.0f, 1.1f, 0.0f), 40.0f, s.danceCamPriority)
                             ->gameObject();
        }
    }

    // The fielding side leaves the field with the batsmen and the umpire at the end.
    for (Fielder* f : live.fielding.fielders)
        if (f) flow->_BowlingTeam.push_back(f->gameObject());
    if (live.fielding.keeper) flow->_BowlingTeam.push_back(live.fielding.keeper->gameObject());
    if (Bowler* bowler = p.delivery.bowler.Get()) flow->_BowlingTeam.push_back(bowler->gameObject());

    BuildWinnersShow(s, *flow, b);
    flow->winnersShowOver = [] { return WinTeamShow::ShowEndBox; };

    // The crowd's frame-rate guard, and the director of the run view.
    GameObject* guardObject = GameObject::Create("CrowdGuard", &root->transform());
    auto* director = root->AddComponent<PresentationDirector>();
    director->flow = flow;
    auto* guard = guardObject->AddComponent<AudienceOptimizer>();
    director->guard = guard;
    b.crowdGuard = guard;

    // A shadow under every character built so far, and one that keeps under the ball.
    if (engine::Engine* e = engine::Engine::Current()) {
        std::vector<GameObject*> rigs;
        for (auto& o : e->activeScene().objects())
            if (o->GetComponent<engine::CharacterRig>()) rigs.push_back(o.get());
        for (GameObject* g : rigs) AddShadow(*g, s);
    }
    GameObject* ballShadow = Visual("BallShadow", nullptr, ShadowMesh(), ShadowMaterial(s.ballShadowAlpha), {0, 0.02f, 0});
    ballShadow->transform().SetLocalScale({s.ballShadowSize, 1.0f, s.ballShadowSize});
    auto* blob = ballShadow->AddComponent<SimpleBlobShadow>();
    blob->offset = {0.0f, 0.0f, 0.0f};
    auto* follower = ballShadow->AddComponent<BallShadowFollower>();
    follower->shadow = blob;
    follower->look = ballShadow->GetComponent<engine::MeshRenderer>();
    follower->alpha = s.ballShadowAlpha;
    follower->fadeHeight = s.ballShadowFadeHeight;
    b.ballShadow = ballShadow;

    gBuilt = b;
    return b;
}
