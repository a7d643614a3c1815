/*
 * Builds the fielding side as scene objects and wires its components together. Build makes the
 * marks for both preset sets first, because the fielders are then stood on those of the first pace
 * preset. Each figure is switched off while its main components are added and their pointers
 * filled, and switched on once it is complete. The manager, fielders and keeper end up sharing the
 * same marks and targets, and Parts hands plain pointers to them back to the caller.
 */
#include "game/fielding/FieldingRig.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/fielding/FieldPresets.h"
#include "game/fielding/Fielder.h"
#include "game/fielding/FielderThrowBall.h"
#include "game/fielding/GKCollider.h"
#include "game/fielding/GoalKeeper.h"
#include "game/fielding/StrikerView.h"
#include "game/delivery/Bowler.h"
#include "game/fielding/FieldingManager.h"
#include "game/data/AssetPaths.h"
#include "game/data/FieldGeometry.h"
#include "game/data/PlayerStats.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// Each controller is loaded once and then shared, so the fielders all use one. There are just two
// slots: any name other than "fielder.json" lands in the keeper's, and gets whatever was loaded
// there first.
std::shared_ptr<const engine::AnimatorController> Controller(const char* file) {
    static std::shared_ptr<const engine::AnimatorController> fielder, keeper;
    auto& slot = std::string(file) == "fielder.json" ? fielder : keeper;
    if (!slot) slot = engine::AnimatorController::Load(AssetPaths::Resolve(std::string("animators/") + file).string());
    return slot;
}

// Without a model the figure is a bare object of the same name, and Build adds the same components
// to it either way.
GameObject* Figure(const std::string& name, const HumanoidLook& look, bool withModel) {
    GameObject* g = withModel ? HumanoidRig::Build(name, look) : GameObject::Create(name);
    return g;
}

bool SpinnerBowling() {
    if (!Bowler::_bowler) return false;
    using T = PlayerStats::BowlerType;
    const T t = Bowler::_bowler->_mBolwertype;
    // Any type outside these four counts as pace, as does having no bowler at all.
    return t == T::LOS || t == T::ROS || t == T::LLS || t == T::RLS;
}

std::vector<FieldingManager::Field> Fields(const std::vector<FieldPresets::Preset>& presets, GameObject* root,
                                           const char* kind, float boundaryRadius) {
    std::vector<FieldingManager::Field> out;
    for (const auto& p : presets) {
        FieldingManager::Field f;
        f.PresetName = p.name;
        GameObject* holder = GameObject::Create(std::string(kind) + " " + p.name, &root->transform());
        for (const auto& place : p.places) {
            GameObject* pos = GameObject::Create(place.name, &holder->transform());
            // The same point goes into the scene mark and into places. The manager later moves the
            // mark for a left-hander, while places keeps the unmirrored original, so the two lists
            // must stay in step by index.
            const Vec3 at = FieldPresets::Position(place, boundaryRadius);
            pos->transform().SetPosition(at);
            f.fieldingPos.push_back(pos);
            f.places.push_back(at);
        }
        out.push_back(std::move(f));
    }
    return out;
}

}  // namespace

FieldingRig::Parts FieldingRig::Build(const Settings& s, const HumanoidLook& look,
                                      const std::vector<GameObject*>& strikerStumps) {
    Parts parts;
    GameObject* root = GameObject::Create("Fielding");
    auto* manager = root->AddComponent<FieldingManager>();
    parts.manager = manager;
    manager->pacePresets = Fields(FieldPresets::Pace(), root, "pace", s.boundaryRadius);
    manager->spinPresets = Fields(FieldPresets::Spin(), root, "spin", s.boundaryRadius);
    // A copy, so a field is active before the first delivery; it matches the manager's initial
    // spin_ of false.
    manager->_fieldingPresets = manager->pacePresets;
    manager->spinBowling = &SpinnerBowling;
    manager->leftHandedStriker = &StrikerView::LeftHanded;

    GameObject* target = GameObject::Create("ThrowTarget", &root->transform());
    // Shares its z with StumpingPosition below, so throws are aimed where the keeper runs to meet
    // them. Behind the stumps means farther along +z here.
    target->transform().SetPosition({0, s.throwTargetHeight, FieldGeometry::kStrikerStumpsZ + s.stumpingBack});
    parts.throwTarget = &target->transform();

    // Needs at least one pace preset, with no fewer than kFielders places, since the loop indexes
    // it unchecked.
    const auto& first = manager->pacePresets.front();
    for (int k = 0; k < FieldPresets::kFielders; ++k) {
        GameObject* g = Figure("Fielder" + std::to_string(k + 1), look, s.withModels);
        g->tag = "Fielder";
        g->transform().SetPosition(first.fieldingPos[size_t(k)]->transform().position());
        // A child of the figure's root, so the release point turns with the fielder but does not
        // follow the arm's animation.
        GameObject* hand = GameObject::Create("ThrowHand", &g->transform());
        hand->transform().SetLocalPosition({s.handSide, s.handHeight, s.handForward});
        auto* anim = g->AddComponent<engine::Animator>();
        anim->SetController(Controller("fielder.json"));
        g->SetActive(false);  // fields are set before the fielder's first reset
        auto* f = g->AddComponent<Fielder>();
        f->_anim = anim;
        f->_ref = &hand->transform();
        f->Target = parts.throwTarget;
        f->Fielderwait = s.fielderReaction;
        f->topSpeed = s.fielderTopSpeed;
        f->_fieldPos = first.fieldingPos[size_t(k)];
        g->AddComponent<FielderThrowBall>()->_fielder = f;
        g->SetActive(true);
        parts.fielders.push_back(f);
    }
    // Order matters: fielder k takes place k of whichever preset is set.
    manager->_fielders = parts.fielders;

    // The keeper faces down the pitch toward the bowler.
    GameObject* keeperStand = GameObject::Create("KeeperPosition", &root->transform());
    // By default he stands 3.5 m behind the stumps and the stumping point is 0.8 m behind them.
    // GotoStumps stops within 1 m of that point, so he covers about 1.7 of the 2.7 m.
    keeperStand->transform().SetPosition({0, 0, FieldGeometry::kStrikerStumpsZ + s.keeperBack});
    GameObject* stumping = GameObject::Create("StumpingPosition", &root->transform());
    stumping->transform().SetPosition({0, 0, FieldGeometry::kStrikerStumpsZ + s.stumpingBack});

    // Works on a copy, which leaves the fielders' look without the keeper's kit.
    HumanoidLook keeperLook = look;
    keeperLook.keeperKit = true;  // leg guards and the webbed gloves
    GameObject* k = Figure("WicketKeeper", keeperLook, s.withModels);
    k->transform().SetPosition(keeperStand->transform().position());
    // Turns local +Z down the pitch; the reach volume and the zones below are laid out on that
    // axis.
    k->transform().FaceTowardsYaw({0, 0, 0});
    k->SetActive(false);
    auto* anim = k->AddComponent<engine::Animator>();
    anim->SetController(Controller("keeper.json"));
    GameObject* glove = GameObject::Create("Glove", &k->transform());
    glove->transform().SetLocalPosition({0, 0.9f, 0.45f});
    // His reach: from the turf to above his head and a stride either side, in front of him.
    GameObject* volume = GameObject::Create("Keeper", &k->transform());
    volume->tag = "Keeper";
    volume->transform().SetLocalPosition(s.keeperReachCentre);
    auto* vol = volume->AddComponent<engine::BoxCollider>();
    vol->isTrigger = true;
    // With the default settings the box spans z from -1.0 to 0.85 and y from -0.05 to 2.55 about
    // him. Its back edge meets that of the centre zone, 0.6 - 1.6 = -1.0.
    vol->size = s.keeperReach;
    vol->SetEnabled(false);  // open only while reaching
    auto* gk = k->AddComponent<GoalKeeper>();
    gk->_anim = anim;
    gk->_handRef = &glove->transform();
    gk->_coll = vol;
    gk->_keeperPosition = &keeperStand->transform();
    gk->_stumpingPosition = &stumping->transform();
    gk->_wickets = strikerStumps;
    // Catching zones in front of him (local +Z faces the bowler), each naming the reach to play.
    struct Zone {
        const char* id;
        Vec3 centre, size;
    };
    // Each id is also the animator trigger that CatchBall fires, and "center" is compared letter
    // for letter to let throws through. Zones overlap: Left and Right begin 0.6 m out while the
    // centre reaches 1.2 m. In the shared strip the first accepted zone wins, as further calls are
    // ignored until that reach ends.
    const Zone zones[] = {
        {"Low", {0, 0.35f, 2.0f}, {1.6f, 0.7f, 3.0f}},
        // The centre takes throws too, and they come from every side: it surrounds him.
        {"center", {0, 1.0f, 0.6f}, {2.4f, 1.2f, 3.2f}},
        {"Left", {-1.3f, 1.1f, 1.8f}, {1.4f, 2.2f, 3.0f}},
        {"Right", {1.3f, 1.1f, 1.8f}, {1.4f, 2.2f, 3.0f}},
    };
    for (const Zone& z : zones) {
        GameObject* zg = GameObject::Create(std::string("Zone_") + z.id, &k->transform());
        // Placed relative to the keeper, so the zones go with him when he runs up to the stumps or
        // turns.
        zg->transform().SetLocalPosition(z.centre);
        auto* box = zg->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = z.size;
        auto* zone = zg->AddComponent<GKCollider>();
        zone->id = z.id;
        zone->_gk = gk;
    }
    k->SetActive(true);
    parts.keeper = gk;
    return parts;
}
