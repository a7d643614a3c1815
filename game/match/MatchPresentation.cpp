#include "game/match/MatchPresentation.h"
#include "game/presentation/PresentationPieces.h"
#include "game/presentation/ScoringBursts.h"
#include "game/presentation/ShotWhileShown.h"
#include "game/presentation/UmpireFigure.h"
#include "game/match/WinnersCeremony.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/CharacterRig.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureFactory.h"
#include "game/batting/BattingRig.h"
#include "game/batting/BattingUiManager.h"
#include "game/delivery/Ball.h"
#include "game/delivery/Wickets.h"
#include "game/fielding/Fielder.h"
#include "game/delivery/Bowler.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/figures/CharacterStats.h"
#include "game/match/MatchManager.h"
#include "game/figures/ShowPlayer.h"
#include "game/data/Team.h"
#include "game/presentation/BigScreenFeed.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/InstantReplay.h"
#include "game/presentation/LoadIntroPlayers.h"
#include "game/scoring/ScoreBoardManager.h"
#include "game/scoring/ScoreCardManager.h"
#include "game/stadium/AudienceOptimizer.h"
#include "game/presentation/CricketParticles.h"
#include "game/figures/HumanoidRig.h"
#include "game/figures/SimpleBlobShadow.h"
#include "game/presentation/Umpire.h"
#include "game/presentation/cheergirls.h"
#include "game/match/TossManager.h"
#include "game/match/TossStage.h"
#include "game/presentation/WinTeamShow.h"
#include "game/fielding/GoalKeeper.h"

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

using presentation_pieces::StageCamera;
using presentation_pieces::Visual;

namespace {

MatchPresentation::Built gBuilt;

// Keeps the ball's shadow under whichever ball is in play, fading as the ball climbs. It goes
// before the shadow on its object and hands it the ball afresh at each of the shadow's steps: a
// ball is destroyed at the end of its delivery, and the shadow must never follow one that is gone.
class BallShadowFollower : public engine::Component {
public:
    SimpleBlobShadow* shadow = nullptr;
    engine::MeshRenderer* look = nullptr;
    float alpha = 0.45f, fadeHeight = 18;
    void FixedUpdate() override { Aim(); }
    void LateUpdate() override { Aim(); }
    void Update() override {
        Ball* ball = Aim();
        if (!look) return;
        look->SetEnabled(ball != nullptr);
        if (!ball) return;
        const float height = std::max(0.0f, ball->transform().position().y);
        if (engine::Material* m = look->GetMaterial()) m->color.a = alpha * std::clamp(1.0f - height / fadeHeight, 0.15f, 1.0f);
    }

private:
    Ball* Aim() {
        Ball* ball = Ball::_ball.Get();
        if (ball && !ball->gameObject()->activeInHierarchy()) ball = nullptr;
        if (shadow) shadow->target = ball ? &ball->transform() : nullptr;
        return ball;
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

// Three routines a cheerleader can be given ("move"), each started by "Dance".
constexpr const char* kCheerController = R"({"name": "Cheerleader",
  "parameters": [{"name": "move", "type": "int"}, {"name": "Dance", "type": "trigger"}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 3.0, "loop": true},
    {"name": "Dance", "length": 1.6, "loop": true},
    {"name": "Cheer", "length": 1.0, "loop": true},
    {"name": "Dance_Quick", "length": 0.8, "loop": true}
  ],
  "transitions": [
    {"from": "*", "to": "Dance", "canTransitionToSelf": true, "duration": 0.1,
     "conditions": [{"parameter": "Dance"}, {"parameter": "move", "mode": "equals", "value": 0}]},
    {"from": "*", "to": "Cheer", "canTransitionToSelf": true, "duration": 0.1,
     "conditions": [{"parameter": "Dance"}, {"parameter": "move", "mode": "equals", "value": 1}]},
    {"from": "*", "to": "Dance_Quick", "canTransitionToSelf": true, "duration": 0.1,
     "conditions": [{"parameter": "Dance"}, {"parameter": "move", "mode": "equals", "value": 2}]}
  ]
})";

// Three cheerleaders in a row on a dance stage, in the home colours, and the camera on them.
GameObject* CheerStage(GameObject& stage, const Vec3& at, const MatchPresentation::Settings& s) {
    stage.transform().SetPosition(at);
    auto controller = engine::AnimatorController::Parse(kCheerController, "cheerleader");
    auto* girls = stage.AddComponent<cheergirls>();
    static const Vec4 kOutfits[] = {{0.95f, 0.2f, 0.45f, 1}, {0.98f, 0.98f, 0.98f, 1}, {0.95f, 0.2f, 0.45f, 1}};
    for (int k = 0; k < 3; ++k) {
        HumanoidLook look;
        look.shirt = kOutfits[k];
        look.pants = {0.1f, 0.1f, 0.15f, 1};
        look.hairStyle = k == 1 ? 3 : 1;
        look.hair = {0.2f, 0.12f, 0.06f, 1};
        GameObject* girl = HumanoidRig::Build("Cheerleader" + std::to_string(k + 1), look, &stage.transform());
        girl->transform().SetLocalPosition({(static_cast<float>(k) - 1.0f) * s.cheerSpacing, 0, 0});
        girl->transform().SetLocalEulerAngles({0, 180, 0});  // built facing +Z: turned to the pitch
        auto* anim = girl->AddComponent<engine::Animator>();
        anim->SetController(controller);
        girls->_girls.push_back(anim);
    }
    return StageCamera("CheerCam", &stage.transform(), at + Vec3(2.0f, 1.7f, -7.5f), at + Vec3(0.0f, 1.0f, 0.0f), 40.0f,
                       s.cheerCamPriority)
        ->gameObject();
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

bool MatchPresentation::ShowHasThePicture() {
    if (GameObject* closeUp = gBuilt.umpireCloseUp.Get(); closeUp && closeUp->activeInHierarchy()) return true;
    if (InstantReplay* replay = gBuilt.replay.Get(); replay && replay->Playing()) return true;
    const ScoreCardManager* scoring = MatchSceneRig::Current().scoring.scoring.Get();
    return scoring && (scoring->dancing || scoring->Celebrating);
}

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
    in.introWideOffset = s.introWideOffset;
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
    // The result on the same close view: the captains' reactions are seen behind its box.
    if (flow->_tossbox2) flow->_tossbox2->AddComponent<ShotWhileShown>()->shot = CameraManager::Shot::Toss;

    // The toss's umpire and captains at the middle, and its cameras under the camera manager.
    if (TossManager* toss = live.toss) {
        engine::CameraBrain* brain = b.rig.cameras ? b.rig.cameras->brain.Get() : nullptr;
        b.toss = TossStage::Build(*flow, *toss, brain);
    }

    // The umpire, his signals and the bursts of the scoring events.
    GameObject* umpire = UmpireFigure::Build(s.umpireAt, &root->transform());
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
        if (auto* particles = signals->GetComponent<CricketParticles>()) b.effects = ScoringBursts::Build(*particles, &root->transform());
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

    // The cheerleaders on the boundary show's dance stages.
    if (ScoreCardManager* scoring = live.scoring.scoring.Get())
        for (size_t i = 0; i < scoring->_danceStage.size() && i < s.cheerStages.size(); ++i)
            if (GameObject* stage = scoring->_danceStage[i].Get()) b.cheerCams.push_back(CheerStage(*stage, s.cheerStages[i], s));

    // The boundary show's big screens: each stadium's scoreboard on its own screen, with the
    // camera that shows it while the match camera is off.
    if (ScoreCardManager* scoring = live.scoring.scoring.Get())
        for (size_t i = 0; i < scoring->ScoreBoard.size() && i < p.field.stadiums.stadiums.size(); ++i) {
            ScoreBoardManager* board = scoring->ScoreBoard[i].Get();
            GameObject* screen = p.field.stadiums.stadiums[i].bigScreen.Get();
            if (!board || !screen) continue;
            engine::Transform* words = screen->transform().Find("BigScreenText");
            if (BigScreenFeed* feed = BigScreenFeed::Attach(*board->gameObject(), *screen, words ? words->gameObject() : nullptr))
                b.bigScreens.emplace_back(feed);
        }

    // The fielding side leaves the field with the batsmen and the umpire at the end.
    // Each innings dresses them in the fielding side's kit (the flow gives them a player of it).
    for (Fielder* f : live.fielding.fielders)
        if (f) flow->_BowlingTeam.push_back(f->gameObject());
    if (live.fielding.keeper) flow->_BowlingTeam.push_back(live.fielding.keeper->gameObject());
    for (GameObject* g : flow->_BowlingTeam)
        if (!g->GetComponent<CharacterStats>()) g->AddComponent<CharacterStats>();
    if (Bowler* bowler = p.delivery.bowler.Get()) flow->_BowlingTeam.push_back(bowler->gameObject());

    WinnersCeremony::Build(s, *flow, b);
    flow->winnersShowOver = [] { return WinTeamShow::ShowEndBox; };

    // The crowd's frame-rate guard, and the director of the run view.
    // The stadiums bring their own guard; a field without them gets one here.
    auto* director = root->AddComponent<PresentationDirector>();
    director->flow = flow;
    GameObject* stadiumGuard = GameObject::Find("AudienceOptimizer");
    auto* guard = stadiumGuard ? stadiumGuard->GetComponent<AudienceOptimizer>() : nullptr;
    if (!guard) guard = GameObject::Create("CrowdGuard", &root->transform())->AddComponent<AudienceOptimizer>();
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
    auto* follower = ballShadow->AddComponent<BallShadowFollower>();  // before the shadow: see above
    auto* blob = ballShadow->AddComponent<SimpleBlobShadow>();
    blob->offset = {0.0f, 0.0f, 0.0f};
    follower->shadow = blob;
    follower->look = ballShadow->GetComponent<engine::MeshRenderer>();
    follower->alpha = s.ballShadowAlpha;
    follower->fadeHeight = s.ballShadowFadeHeight;
    b.ballShadow = ballShadow;

    // The replay of a wicket or a boundary: every figure and the stumps are recorded.
    InstantReplay* replay = InstantReplay::Build(*root, nullptr);
    if (engine::Engine* e = engine::Engine::Current())
        for (auto& o : e->activeScene().objects())
            if (o->GetComponent<engine::CharacterRig>()) replay->tracked.emplace_back(o.get());
    if (Wickets* w = p.field.wickets.Get())
        for (engine::Transform* part : w->transform().children()) replay->tracked.emplace_back(part->gameObject());
    b.replay = replay;

    if (BowlingUiManager* bowling = p.delivery.ui.Get()) bowling->showOnScreen = &MatchPresentation::ShowHasThePicture;

    gBuilt = b;
    return b;
}
