#include "game/presentation/UmpireFigure.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CharacterRig.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/economy/UmpireSkins.h"
#include "game/presentation/PresentationPieces.h"
#include "game/figures/HumanoidRig.h"

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;
using presentation_pieces::Flat;
using presentation_pieces::Visual;

namespace {

// The umpire's signals: each scoring event's parameter leads to a held signal, long enough to
// last through the close-up that follows it, then back to standing.
constexpr const char* kUmpireController = R"({"name": "Umpire",
  "parameters": [
    {"name": "six", "type": "trigger"}, {"name": "four", "type": "trigger"},
    {"name": "out", "type": "bool"}, {"name": "notout", "type": "trigger"},
    {"name": "noball", "type": "bool"}, {"name": "wideball", "type": "trigger"},
    {"name": "TossCoin", "type": "trigger"}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 3.0, "loop": true},
    {"name": "Signal_Six", "length": 5.5}, {"name": "Signal_Four", "length": 5.5},
    {"name": "Signal_Out", "length": 5.5}, {"name": "Signal_NotOut", "length": 5.5},
    {"name": "Signal_NoBall", "length": 5.5}, {"name": "Signal_Wide", "length": 5.5},
    {"name": "TossCoin", "length": 2.0}
  ],
  "transitions": [
    {"from": "*", "to": "TossCoin", "conditions": [{"parameter": "TossCoin"}], "duration": 0.1},
    {"from": "TossCoin", "to": "Idle", "exitTime": 1.0, "duration": 0.4},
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

// The shop's umpire outfits, in the shop's order ("Selectedumpires" indexes them).
const Vec4 kUmpireOutfits[] = {{0.95f, 0.95f, 0.95f, 1}, {0.12f, 0.2f, 0.5f, 1}, {0.75f, 0.12f, 0.18f, 1}, {0.82f, 0.68f, 0.45f, 1}};

// The umpire's wide-brimmed hat, bound to the head: the modelled figure's hat part.
std::shared_ptr<engine::Mesh> HatMesh() { return HumanoidRig::PartMesh("hat"); }

} // namespace

GameObject* UmpireFigure::Build(const Vec3& at, engine::Transform* parent) {
    HumanoidLook look;
    look.skin = {0.76f, 0.56f, 0.4f, 1};
    look.pants = {0.16f, 0.17f, 0.2f, 1};
    look.hairStyle = -1;  // under the hat
    GameObject* u = HumanoidRig::Build("UmpireFigure", look, parent);
    u->transform().SetPosition(at);
    auto* anim = u->AddComponent<engine::Animator>();
    anim->SetController(engine::AnimatorController::Parse(kUmpireController, "umpire"));
    // The outfit the player chose in the shop: the coat and the hat, not the face and hands.
    GameObject* outfit = GameObject::Create("Outfit", &u->transform());
    outfit->SetActive(false);  // dressed when shown, with its materials in place
    if (engine::Transform* coat = u->transform().Find("shirts")) {
        // The long coat over the trousers instead of a player's shirt.
        if (auto* r = coat->gameObject()->GetComponent<engine::MeshRenderer>()) r->mesh = HumanoidRig::PartMesh("coat");
        coat->SetParent(&outfit->transform(), false);
    }
    GameObject* hat = Visual("hat", &outfit->transform(), HatMesh(), Flat("hat", kUmpireOutfits[0]), {0, 0, 0});
    hat->GetComponent<engine::MeshRenderer>()->rig = u->GetComponent<engine::CharacterRig>();
    auto* skins = outfit->AddComponent<UmpireSkins>();
    for (const Vec4& c : kUmpireOutfits) skins->mats.push_back(Flat("UmpireOutfit", c));
    outfit->SetActive(true);
    return u;
}
