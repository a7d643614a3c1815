/*
 * Builds the toss scene under one root object and wires it into the match flow and the
 * TossManager. Figures come first, because the coin is hung on the umpire and the throw camera is
 * aimed through his transform. The coin's spin, the umpire's animator and both cameras then go to
 * the toss, while the root and the captains go to the flow. The root is left inactive for the flow
 * to show.
 */
#include "game/match/TossStage.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Tween.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "game/figures/CharacterStats.h"
#include "game/figures/HumanoidRig.h"
#include "game/figures/ShowPlayer.h"
#include "game/match/MatchManager.h"
#include "game/match/TossManager.h"
#include "game/presentation/PresentationPieces.h"
#include "game/presentation/UmpireFigure.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// A captain at the toss: standing by, then cheering ("Celebrate") or hanging his head
// ("Disapoint") at the result, and holding that until the toss is over.
constexpr const char* kCaptainController = R"({"name": "TossCaptain",
  "parameters": [
    {"name": "id", "type": "int"}, {"name": "Celebrate", "type": "trigger"}, {"name": "Disapoint", "type": "trigger"}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 3.0, "loop": true},
    {"name": "Celebrate", "length": 1.2, "loop": true},
    {"name": "Disappointed", "length": 3.0, "loop": true}
  ],
  "transitions": [
    {"from": "*", "to": "Celebrate", "conditions": [{"parameter": "Celebrate"}], "duration": 0.2},
    {"from": "*", "to": "Disappointed", "conditions": [{"parameter": "Disapoint"}], "duration": 0.3}
  ]
})";

// The captain's triggers are taken from whatever state he is in, and both result states loop, so
// he keeps the pose without further calls.
ShowPlayer* Captain(const std::string& name, engine::Transform& parent, const Vec3& at, float yaw) {
    GameObject* figure = HumanoidRig::Build(name, {}, &parent);
    figure->transform().SetPosition(at);
    figure->transform().SetEulerAngles({0, yaw, 0});
    figure->AddComponent<CharacterStats>();
    auto* anim = figure->AddComponent<engine::Animator>();
    anim->SetController(engine::AnimatorController::Parse(kCaptainController, "toss captain"));
    auto* show = figure->AddComponent<ShowPlayer>();
    show->_anim = anim;
    return show;
}

}  // namespace

TossStage::Built TossStage::Build(MatchManager& flow, TossManager& toss, engine::CameraBrain* brain) {
    return Build(flow, toss, brain, Settings{});
}

TossStage::Built TossStage::Build(MatchManager& flow, TossManager& toss, engine::CameraBrain* brain, const Settings& s) {
    Built b;
    GameObject* root = GameObject::Create("TossStage");
    b.root = root;
    GameObject* umpire = UmpireFigure::Build(s.umpireAt, &root->transform());
    umpire->name = "TossUmpire";
    b.umpire = umpire;
    // One setting places both captains by mirroring x and yaw: the first stands at x -1.15 turned
    // +50 degrees, the second at +1.15 turned -50, so both face inwards.
    b.captain1 = Captain("TossCaptain1", root->transform(), {-s.captainAt.x, s.captainAt.y, s.captainAt.z}, s.captainTurn);
    b.captain2 = Captain("TossCaptain2", root->transform(), s.captainAt, -s.captainTurn);

    // The coin waits in the umpire's hand and spins once thrown.
    if (GameObject* coin = toss.TossCoin) {
        // Parented without keeping its world place, since the next line gives the position in the
        // umpire's own axes.
        coin->transform().SetParent(&umpire->transform(), false);
        coin->transform().SetLocalPosition(s.coinInHand);
        auto* spin = coin->AddComponent<engine::Tween>();
        spin->property = engine::TweenProperty::Rotation;
        spin->from = {0, 0, 0};
        spin->to = {360, 0, 0};
        spin->duration = s.spinSeconds;
        spin->ease = engine::Ease::Linear;
        // The spin repeats until the landing pauses it; at 0.25 s a turn that is four turns a
        // second.
        spin->loops = -1;
        spin->loopType = engine::TweenLoop::Incremental;
        spin->autoPlay = false;
        // TossManager::Start looks the tween up on the coin too; setting it here also covers a
        // Start that ran before the stage was built.
        toss._dTween = spin;
    }
    toss._ump = umpire->GetComponent<engine::Animator>();
    // The cameras rest at priority 0 until the toss raises them.
    b.throwCam = presentation_pieces::StageCamera("TossThrowCam", &root->transform(), s.throwCamAt,
                                                  umpire->transform().TransformPoint(s.coinInHand), s.throwCamFov, 0);
    // This starting pose matters only without a coin; otherwise the follow and look-at below take
    // over.
    b.coinCam = presentation_pieces::StageCamera("CoinCam", &root->transform(), s.coinCamOffset, {0, 0, 0}, s.coinCamFov, 0);
    if (toss.TossCoin) {
        b.throwCam->lookAt = toss.TossCoin;
        b.throwCam->lookAtOffset = s.throwCamAimBelowCoin;
        b.coinCam->follow = toss.TossCoin;
        b.coinCam->followOffset = s.coinCamOffset;
        b.coinCam->lookAt = toss.TossCoin;
    }
    // The toss keeps plain pointers to these cameras, so the stage must last as long as the toss
    // uses them.
    toss.Tosscam2 = b.throwCam.Get();
    toss.CoinCam = b.coinCam.Get();
    toss.MainCam = brain;

    flow._tossINtro = root;
    flow._TossCaptain1 = b.captain1.Get();
    flow._TossCaptain2 = b.captain2.Get();
    // Switched off last, which also hides the coin while it is still the umpire's child.
    root->SetActive(false);
    return b;
}
