/*
 * Assembles a motionless batsman from two pads and a feet box under one root at the striker's
 * stumps. Build turns the settings into offsets from that root, and Pad makes each pad with its
 * collider, kinematic body, LBWCheck and visible box. The caller gets back references to the root,
 * the pads and the feet.
 */
#include "game/delivery/StandInStriker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/delivery/LBWCheck.h"
#include "game/data/FieldGeometry.h"

using namespace engine;
namespace fg = FieldGeometry;

namespace {
// A pad: shin-high, a hand wide, on a kinematic body so the in-line volume sees it like a
// batsman moved by his animation.
GameObject* Pad(const char* name, Transform& parent, const Vec3& at, const std::shared_ptr<Material>& look) {
    GameObject* g = GameObject::Create(name, &parent);
    g->transform().SetLocalPosition(at);
    auto* c = g->AddComponent<BoxCollider>();
    const Vec3 size{0.14f, 0.58f, 0.12f};
    c->size = size;
    // Half the height, 0.29, lifts the box so that it spans 0 to 0.58 above the pad's origin; the
    // visible mesh is raised by the same amount to match.
    c->center = {0, size.y / 2, 0};
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    g->AddComponent<LBWCheck>();
    GameObject* vis = GameObject::Create("PadLook", &g->transform());
    vis->transform().SetLocalPosition({0, size.y / 2, 0});
    auto* r = vis->AddComponent<MeshRenderer>();
    r->mesh = MeshFactory::Box(size);
    r->SetSharedMaterial(look);
    return g;
}
} // namespace

StandInStriker::Refs StandInStriker::Build(const Settings& s) {
    Refs out;
    const float leg = -fg::OffSideSign(s.rightHanded);  // +X for a right-hander
    GameObject* root = GameObject::Create("StandInStriker");
    root->transform().SetPosition({0, 0, fg::kStrikerStumpsZ});
    out.root = root;
    auto look = std::make_shared<Material>("Pads", Vec4(0.95f, 0.95f, 0.95f, 1));
    out.frontPad = Pad("FrontPad", root->transform(), {s.frontFootLine * leg, 0, -s.frontFootDepth}, look);
    // The leg sign mirrors the stance: by default the back foot is at x 0.3 for a right-hander and
    // -0.3 for a left-hander, with z 0.75 in front of the stumps.
    out.backPad = Pad("BackPad", root->transform(), {s.backFootLine * leg, 0, -s.backFootDepth}, look);
    // His feet, the part of him the in-line volume looks for.
    GameObject* feet = GameObject::Create("Feet", &out.frontPad->transform());
    feet->tag = "Player";
    auto* c = feet->AddComponent<BoxCollider>();
    c->size = {0.1f, 0.08f, 0.2f};
    c->center = {0, 0.04f, 0};
    out.feet = feet;
    return out;
}

StandInStriker::Refs StandInStriker::Build() { return Build(Settings{}); }
