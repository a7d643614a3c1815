/*
 * Prepares a batsman's figure and the stumps to show any of the shop's finishes. DressBat builds
 * one model per bat finish and hands them to a BatSkin, while DressStumps gives the pieces a list
 * of materials. In both, the position in the finish list is the shop's item number, so reordering
 * a list changes what a stored selection looks like.
 */
#include "game/economy/ShopSkins.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/economy/BatSkin.h"
#include "game/economy/WicketSkins.h"

using engine::GameObject;
using engine::Vec4;

namespace {

// Searches depth first and leaves out the root itself: a child's whole subtree is searched before
// its next sibling, and the first match wins.
engine::Transform* FindBelow(engine::Transform& root, const std::string& name) {
    for (engine::Transform* child : root.children()) {
        if (child->gameObject()->name == name) return child;
        if (engine::Transform* t = FindBelow(*child, name)) return t;
    }
    return nullptr;
}

} // namespace

const std::vector<Vec4>& ShopSkins::BatFinishes() {
    // Willow Classic, Night Blade, Sunburst, Emerald Edge.
    static const std::vector<Vec4> finishes = {
        {0.86f, 0.74f, 0.52f, 1}, {0.18f, 0.2f, 0.3f, 1}, {0.98f, 0.6f, 0.15f, 1}, {0.15f, 0.7f, 0.45f, 1}};
    return finishes;
}

const std::vector<Vec4>& ShopSkins::StumpFinishes() {
    // Plain Ash, Striped, Glow, Gold Leaf.
    static const std::vector<Vec4> finishes = {
        {0.9f, 0.82f, 0.65f, 1}, {0.3f, 0.5f, 0.9f, 1}, {0.5f, 1.0f, 0.4f, 1}, {0.95f, 0.8f, 0.2f, 1}};
    return finishes;
}

void ShopSkins::DressBat(GameObject& figure) {
    engine::Transform* own = FindBelow(figure.transform(), "bat");
    auto* ownLook = own ? own->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!ownLook) {
        engine::Log::Error("ShopSkins: " + figure.name + " has no bat to dress");
        return;
    }
    GameObject* holder = GameObject::Create("BatSkin", &figure.transform());
    auto* skin = holder->AddComponent<BatSkin>();
    const auto& finishes = BatFinishes();
    // Models are pushed in finish order, which makes the index in Batmodels equal to the item
    // number.
    for (size_t i = 0; i < finishes.size(); ++i) {
        GameObject* model = own->gameObject();
        if (i > 0) {
            // Each added model shares the parent and local placement of the figure's own bat, so
            // it sits exactly where that one does.
            model = GameObject::Create("bat" + std::to_string(i), own->parent());
            model->transform().SetLocalPosition(own->localPosition());
            model->transform().SetLocalRotation(own->localRotation());
            model->transform().SetLocalScale(own->localScale());
            auto* look = model->AddComponent<engine::MeshRenderer>();
            // The mesh and rig are shared with the original bat; only the material is new.
            look->mesh = ownLook->mesh;
            look->rig = ownLook->rig;
            look->SetSharedMaterial(std::make_shared<engine::Material>("bat" + std::to_string(i), finishes[i]));
        } else {
            ownLook->SetSharedMaterial(std::make_shared<engine::Material>("bat", finishes[0]));
        }
        skin->Batmodels.push_back(model);
    }
}

void ShopSkins::DressStumps(const std::vector<GameObject*>& stumpsAndBails) {
    std::vector<std::shared_ptr<engine::Material>> mats;
    // The materials are built once and given to every piece, so the number of pieces does not
    // multiply them. Null entries in the list are skipped.
    for (const Vec4& c : StumpFinishes()) mats.push_back(std::make_shared<engine::Material>("StumpsLook", c));
    for (GameObject* g : stumpsAndBails)
        if (g) g->AddComponent<WicketSkins>()->mats = mats;
}
