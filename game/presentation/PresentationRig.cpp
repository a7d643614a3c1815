/*
 * Builds the whole presentation as one tree under a "Presentation" object and returns references
 * to its main parts. One branch holds the camera manager and its match shots, the other the
 * introduction with its line-ups, blink card and cameras. Both take their places from the Inputs,
 * and the shots are created switched off. The line-ups and the intro cameras are hidden once
 * built, and the introduction's component is given the objects it later switches on and off.
 */
#include "game/presentation/PresentationRig.h"

#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/figures/CharacterStats.h"
#include "game/figures/ShowPlayer.h"
#include "game/data/Teams.h"
#include "game/presentation/BlinkPanel.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/IntroCams.h"
#include "game/presentation/LoadIntroPlayers.h"
#include "game/presentation/ShowTeam.h"
#include "game/figures/HumanoidRig.h"

using engine::GameObject;
using engine::Vec3;
using engine::VirtualCamera;

namespace {

// Places a camera in world space, whatever its parent, and leaves it disabled so that it cannot
// take the view until something enables it. The position is set before LookAt because the
// direction depends on it.
VirtualCamera* Shot(const char* name, GameObject* parent, const Vec3& at, const Vec3& look, float fov) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    g->transform().SetPosition(at);
    g->transform().LookAt(look);
    auto* v = g->AddComponent<VirtualCamera>();
    v->fieldOfView = fov;
    v->SetEnabled(false);
    return v;
}

} // namespace

ShowPlayer* PresentationRig::Figure(const char* name, GameObject* parent, const Vec3& at, float yawDegrees) {
    GameObject* g = HumanoidRig::Build(name, {}, parent ? &parent->transform() : nullptr);
    g->transform().SetPosition(at);
    g->transform().SetEulerAngles({0.0f, yawDegrees, 0.0f});
    auto* stats = g->AddComponent<CharacterStats>();
    stats->updateEveryBall = false;  // figures are dressed when shown, not every delivery
    auto* show = g->AddComponent<ShowPlayer>();
    // The figure's appearance component doubles as the one ShowPlayer works on, so both must stay
    // on the same figure.
    show->_captain = stats;
    return show;
}

PresentationRig::Refs PresentationRig::Build(const Inputs& in) {
    Refs r;
    // The figures dress from the team registry; a scene that has none yet gets it here (the first
    // registry created serves the whole run, so a later one gives way).
    if (!Teams::instance) GameObject::Create("Teams")->AddComponent<Teams>();
    GameObject* root = GameObject::Create("Presentation");

    // Match cameras.
    GameObject* rigObject = GameObject::Create("CameraManager", &root->transform());
    auto* cm = rigObject->AddComponent<CameraManager>();
    r.cameras = cm;
    if (in.mainCamera) {
        auto* brain = in.mainCamera->GetComponent<engine::CameraBrain>();
        // A brain already on the camera is used again, so building onto a prepared camera does not
        // add a second one.
        if (!brain) brain = in.mainCamera->AddComponent<engine::CameraBrain>();
        cm->brain = brain;
    } else {
        engine::Log::Error("PresentationRig: no main camera; the virtual cameras drive nothing");
    }
    cm->_wicket = in.wicket;
    VirtualCamera* broadcast = Shot("BroadcastCam", rigObject, in.broadcastAt, in.broadcastLook, 36.0f);
    VirtualCamera* bowlerEnd = Shot("BowlerEndCam", rigObject, in.bowlerEndAt, in.bowlerEndLook, 30.0f);
    // Both bowling views are built, but just the chosen one becomes bcam and is enabled; the other
    // stays off.
    cm->bcam = in.broadcastView ? broadcast : bowlerEnd;
    cm->bcam->SetEnabled(true);
    // The ball camera starts at the broadcast position; followOffset is its distance from whatever
    // it is later told to follow.
    VirtualCamera* follow = Shot("BallCam", rigObject, in.broadcastAt, in.broadcastLook, 45.0f);
    follow->followOffset = in.followOffset;
    cm->vcam = follow;
    using S = CameraManager::Shot;
    // The array is indexed by the enum's value, so it must have room for each Shot used here.
    // These are separate cameras from bcam, even where they share its position and aim, so
    // enabling one as a shot leaves the bowling view's own camera untouched.
    cm->shots[static_cast<int>(S::Broadcast)] = Shot("BroadcastShot", rigObject, in.broadcastAt, in.broadcastLook, 36.0f);
    cm->shots[static_cast<int>(S::BowlerEnd)] = Shot("BowlerEndShot", rigObject, in.bowlerEndAt, in.bowlerEndLook, 30.0f);
    cm->shots[static_cast<int>(S::RunView)] = Shot("RunViewCam", rigObject, in.runViewAt, in.runViewLook, 55.0f);
    cm->shots[static_cast<int>(S::UmpireCloseUp)] = Shot("UmpireCam", rigObject, in.umpireAt, in.umpireLook, 30.0f);
    cm->shots[static_cast<int>(S::Toss)] = Shot("TossCam", rigObject, in.tossAt, in.tossLook, 40.0f);

    // The intro: line-ups on a stage, hidden until the flow runs the intro.
    GameObject* intro = GameObject::Create("Intros", &root->transform());
    auto* load = intro->AddComponent<LoadIntroPlayers>();
    r.intro = load;
    load->batFirst = in.batFirst;
    load->onFinished = in.onIntroFinished;

    GameObject* bowlShow = GameObject::Create("BowlShow", &intro->transform());
    auto* team = bowlShow->AddComponent<ShowTeam>();
    r.bowlingTeam = team;
    for (int i = 0; i < 11; ++i) {
        // Centres eleven players on the stage: with 1.1 m spacing, i = 0 stands at -5.5, i = 5 at
        // 0 and i = 10 at 5.5. The 5 is the middle index of eleven, so it must change along with
        // the loop's count.
        const float x = (i - 5) * in.lineSpacing;
        ShowPlayer* p = Figure(("Bowling" + std::to_string(i)).c_str(), bowlShow, in.introStage + Vec3(x, 0, 0), 180.0f);
        p->_type = ShowPlayer::playerType::bowler;
        team->_players.emplace_back(p);
        r.bowlingLineUp.emplace_back(p);
    }
    // Hidden only after all the figures are in place; LoadIntroPlayers switches the whole group on
    // through this one object.
    bowlShow->SetActive(false);

    GameObject* batShow = GameObject::Create("BatsManShow", &intro->transform());
    for (int i = 0; i < 2; ++i) {
        ShowPlayer* p = Figure(i == 0 ? "Opener1" : "Opener2", batShow,
                               in.introStage + Vec3((i == 0 ? -0.6f : 0.6f), 0, 0), 180.0f);
        p->_animationID = 0;
        // The order matters: LoadIntroPlayers::Start numbers the batsmen by their place in this
        // list, so Opener1 becomes player 0 and Opener2 player 1.
        load->IntroBatsman.emplace_back(p);
        r.introBatsmen.emplace_back(p);
    }
    batShow->SetActive(false);
    load->BowlShow = bowlShow;
    load->BatsManShow = batShow;
    load->BowlingTeam = team;
    r.bowlShow = bowlShow;
    r.batsManShow = batShow;

    // The blink: a white card a metre in front of the intro cameras, wide enough to fill the view.
    GameObject* blinkObject = GameObject::Create("BlinkPanel", &intro->transform());
    auto* blink = blinkObject->AddComponent<BlinkPanel>();
    GameObject* card = GameObject::Create("Card", &blinkObject->transform());
    auto* cardLook = card->AddComponent<engine::MeshRenderer>();
    cardLook->mesh = engine::MeshFactory::Box();
    auto white = std::make_shared<engine::Material>("Blink", engine::Vec4(1, 1, 1, 0.85f));
    // Without light or fog the card keeps its plain white at any time of day; the alpha of 0.85
    // lets a little of the scene through.
    white->lit = false;
    white->fog = false;
    white->blend = engine::BlendMode::Transparent;
    cardLook->SetSharedMaterial(white);
    // With the stage at its default z of 30, the card stands at 23.5 and the team cameras at 22.5,
    // looking towards +Z. Moving stageEye means moving the card too.
    card->transform().SetPosition(in.introStage + Vec3(0, 1.5f, -6.5f));
    card->transform().SetLocalScale({6.0f, 4.0f, 0.01f});
    // Just the card is hidden; the object carrying the BlinkPanel stays active.
    card->SetActive(false);
    load->blinkPanel = blink;
    r.blink = blink;

    // Intro cameras: the wide shot, then one on each line-up.
    GameObject* cams = GameObject::Create("IntroCams", &intro->transform());
    auto* ic = cams->AddComponent<IntroCams>();
    r.introCams = ic;
    const Vec3 stageEye = in.introStage + Vec3(0, 1.5f, -7.5f);
    ic->_cams = Shot("IntroWide", cams, in.introStage + in.introWideOffset, in.introStage + Vec3(0, 1, 0), 40.0f);
    ic->_t1cam = Shot("IntroTeam1", cams, stageEye, in.introStage + Vec3(0, 1.1f, 0), 50.0f);
    ic->_t2cam = Shot("IntroTeam2", cams, stageEye + Vec3(1.5f, 0, 0), in.introStage + Vec3(0, 1.1f, 0), 50.0f);
    // This shot hangs under the camera manager and not under the intro cameras' object, so it is
    // still usable after TeamIntroShow switches that object off.
    cm->shots[static_cast<int>(S::Intro)] = Shot("IntroShot", rigObject, stageEye, in.introStage + Vec3(0, 1.1f, 0), 50.0f);
    cams->SetActive(false);
    load->IntroCams = cams;
    r.introCamsObject = cams;
    return r;
}
