/*
 * Supplies the meshes that players are made of and assembles them into characters. Part meshes
 * live in one process-wide cache that fills on first need: LoadParts reads and checks the model
 * file, and a single failed check swaps the whole set for primitives put together by BuildParts.
 * Build then creates a root with a CharacterRig and one child renderer per part, taking meshes
 * from the cache and giving every child a material of its own. Vertices carry the index of the
 * bone they follow, so the RigBone numbering ties together the meshes, the skeleton and BoneWorld.
 * SetModelFile empties the cache, which makes the next lookup load again.
 */
#include "game/figures/HumanoidRig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/AssetLibrary.h"
#include "engine/render/CharacterRig.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFile.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <map>

using namespace engine;

namespace {

// The scale is applied first, about the primitive's own centre, and the translation second, so `p`
// is the final centre in rig space whatever the scale.
glm::mat4 At(const glm::vec3& p, const glm::vec3& scale = glm::vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), p), scale);
}

// Adds a primitive bound to one bone.
void Piece(Mesh& m, const Mesh& prim, const glm::mat4& matrix, RigBone bone, const glm::vec4& tint = glm::vec4(1.0f)) {
    // The vertex count before the append marks where the new primitive starts, so pieces added
    // earlier keep their own bones when several share a mesh.
    const size_t first = m.vertices.size();
    m.Append(prim, matrix, tint);
    // The bone index is stored as a float in the vertex; LoadParts tests the same field in meshes
    // that come from a file.
    for (size_t i = first; i < m.vertices.size(); ++i) m.vertices[i].bone = static_cast<float>(bone);
}

// A limb segment hanging from a joint down to the next one.
void Limb(Mesh& m, const Mesh& capsule, RigBone bone, float length, float radius, float inset = 0.0f) {
    // Joint positions are those of the bind pose, so every piece is modelled with the figure
    // standing at rest, and the bone moves it from there.
    const glm::vec3 j = HumanoidMotions::Joint(bone);
    // The scale undoes the capsule's radius of 0.5 and height of 2. A forearm of length 0.27 and
    // radius 0.042 gets the scale (0.084, 0.135, 0.084) and a centre 0.135 below the elbow. A
    // negative inset lifts the segment: an upper arm of 0.3 with -0.03 runs from 0.03 above its
    // joint to 0.27 below, which closes the shoulder.
    Piece(m, capsule, At(j - glm::vec3(0, length * 0.5f + inset, 0), glm::vec3(radius / 0.5f, length / 2.0f, radius / 0.5f)),
          bone);
}

// The box figure's parts at one level of detail: 0 for characters near the camera, 1 for distant
// ones. Drawn only when the modelled figure cannot be read.
std::map<std::string, std::shared_ptr<Mesh>> BuildParts(int detail) {
    // Low tessellation even up close: a character is rarely more than a fifth of the screen tall.
    const auto capsule = detail == 0 ? MeshFactory::Capsule(0.5f, 2.0f, 8, 4) : MeshFactory::Capsule(0.5f, 2.0f, 5, 2);
    // The box takes no detail setting, so pieces made from it are the same in both levels; only
    // the round primitives get coarser.
    const auto box = MeshFactory::Box();
    const auto sphere = detail == 0 ? MeshFactory::Sphere(0.5f, 10, 6) : MeshFactory::Sphere(0.5f, 6, 4);
    const auto cylinder = MeshFactory::Cylinder(0.5f, 1.0f, detail == 0 ? 6 : 4);
    std::map<std::string, std::shared_ptr<Mesh>> parts;
    // Registers an empty mesh under its name and hands back a plain pointer for filling it. The
    // map owns the mesh, so the pointer stays good for the rest of the function.
    auto make = [&](const char* name) {
        auto m = std::make_shared<Mesh>();
        m->name = name;
        parts[name] = m;
        return m.get();
    };
    // The centre of the skull, 0.13 above the head joint. Face, glasses, hat, helmet and hair are
    // all placed from this point, so moving it moves them together.
    const glm::vec3 head = HumanoidMotions::Joint(RigBone::Head) + glm::vec3(0, 0.13f, 0);

    Mesh* body = make("body");  // bare skin: neck and forearms below short sleeves
    Piece(*body, *cylinder, At(HumanoidMotions::Joint(RigBone::Head) + glm::vec3(0, -0.01f, 0), {0.1f, 0.12f, 0.1f}), RigBone::Head);
    Limb(*body, *capsule, RigBone::ForeArmL, 0.27f, 0.042f);
    Limb(*body, *capsule, RigBone::ForeArmR, 0.27f, 0.042f);

    Mesh* face = make("face");
    // The half sizes of this ellipsoid, 0.11 across and 0.115 deep, explain the offsets that
    // follow: ears sit at x of plus or minus 0.11 and the nose at z 0.115, right on its surface.
    Piece(*face, *sphere, At(head, {0.22f, 0.26f, 0.23f}), RigBone::Head);
    Piece(*face, *box, At(head + glm::vec3(0, -0.01f, 0.115f), {0.035f, 0.05f, 0.04f}), RigBone::Head);  // nose
    for (float x : {-0.11f, 0.11f}) Piece(*face, *sphere, At(head + glm::vec3(x, 0, 0), {0.04f, 0.06f, 0.04f}), RigBone::Head);

    Mesh* features = make("features");  // eyes
    // The dark tint goes into the vertices because Build gives this part a white material.
    for (float x : {-0.035f, 0.035f})
        Piece(*features, *box, At(head + glm::vec3(x, 0.015f, 0.112f), {0.03f, 0.02f, 0.012f}), RigBone::Head,
              glm::vec4(0.1f, 0.08f, 0.06f, 1));

    Mesh* glasses = make("glasses");
    for (float x : {-0.045f, 0.045f})
        Piece(*glasses, *box, At(head + glm::vec3(x, 0.025f, 0.112f), {0.07f, 0.035f, 0.012f}), RigBone::Head);
    Piece(*glasses, *box, At(head + glm::vec3(0, 0.03f, 0.114f), {0.2f, 0.01f, 0.01f}), RigBone::Head);

    // The forearm ends 0.27 below its joint, and the hand's centre is 0.31 below. A fist 0.1 tall
    // therefore starts at 0.26 and overlaps the arm by 0.01. There is no hand bone, so hands,
    // gloves and wrists all follow the forearm.
    const glm::vec3 handL = HumanoidMotions::Joint(RigBone::ForeArmL) - glm::vec3(0, 0.31f, 0);
    const glm::vec3 handR = HumanoidMotions::Joint(RigBone::ForeArmR) - glm::vec3(0, 0.31f, 0);
    Mesh* hands = make("hands");  // wrists
    for (auto [p, b] : {std::pair{handL, RigBone::ForeArmL}, std::pair{handR, RigBone::ForeArmR}})
        Piece(*hands, *cylinder, At(p + glm::vec3(0, 0.045f, 0), {0.07f, 0.04f, 0.07f}), b);
    Mesh* gloves1 = make("gloves1");  // bare fists
    for (auto [p, b] : {std::pair{handL, RigBone::ForeArmL}, std::pair{handR, RigBone::ForeArmR}})
        Piece(*gloves1, *sphere, At(p, {0.08f, 0.1f, 0.07f}), b);
    Mesh* gloves = make("gloves");  // padded batting gloves
    for (auto [p, b] : {std::pair{handL, RigBone::ForeArmL}, std::pair{handR, RigBone::ForeArmR}}) {
        Piece(*gloves, *box, At(p, {0.1f, 0.13f, 0.1f}), b);
        Piece(*gloves, *cylinder, At(p + glm::vec3(0, 0.08f, 0), {0.1f, 0.05f, 0.1f}), b);
    }

    Mesh* keeper = make("keepergloves");
    for (auto [p, b] : {std::pair{handL, RigBone::ForeArmL}, std::pair{handR, RigBone::ForeArmR}})
        Piece(*keeper, *box, At(p + glm::vec3(0, -0.02f, 0.01f), {0.12f, 0.17f, 0.14f}), b);

    Mesh* coat = make("coat");
    // Slightly wider than the shirt (0.4 against 0.38) and much longer: it reaches 0.33 below the
    // chest joint where the shirt stops at 0.06. The sleeves are 0.002 thicker than the shirt's
    // for the same reason, to lie outside the cloth beneath.
    Piece(*coat, *capsule, At(HumanoidMotions::Joint(RigBone::Chest) + glm::vec3(0, 0.05f, 0), {0.4f, 0.38f, 0.26f}), RigBone::Chest);
    Limb(*coat, *capsule, RigBone::UpperArmL, 0.3f, 0.057f, -0.03f);
    Limb(*coat, *capsule, RigBone::UpperArmR, 0.3f, 0.057f, -0.03f);
    Mesh* hat = make("hat");
    Piece(*hat, *cylinder, At(head + glm::vec3(0.0f, 0.1f, 0.0f), {0.25f, 0.12f, 0.26f}), RigBone::Head);
    Piece(*hat, *cylinder, At(head + glm::vec3(0.0f, 0.05f, 0.0f), {0.42f, 0.015f, 0.42f}), RigBone::Head);

    Mesh* helmet = make("helmet");
    Piece(*helmet, *sphere, At(head + glm::vec3(0, 0.04f, -0.005f), {0.27f, 0.25f, 0.28f}), RigBone::Head);
    Piece(*helmet, *box, At(head + glm::vec3(0, 0.075f, 0.14f), {0.24f, 0.02f, 0.07f}), RigBone::Head);  // peak
    // The bars have their grey in the vertices, since the helmet is one mesh and takes one kit
    // colour from its material.
    for (float y : {-0.02f, -0.07f})  // grille bars
        Piece(*helmet, *box, At(head + glm::vec3(0, y, 0.135f), {0.2f, 0.012f, 0.012f}), RigBone::Head, glm::vec4(0.6f, 0.6f, 0.6f, 1));

    Mesh* pads = make("pads");
    for (RigBone shin : {RigBone::ShinL, RigBone::ShinR}) {
        const glm::vec3 j = HumanoidMotions::Joint(shin);
        // The offset in z puts the pad in front of the leg, as the figure faces +Z.
        Piece(*pads, *box, At(j + glm::vec3(0, -0.2f, 0.045f), {0.15f, 0.5f, 0.08f}), shin);
        Piece(*pads, *box, At(j + glm::vec3(0, 0.03f, 0.06f), {0.15f, 0.12f, 0.07f}), shin);  // knee roll
    }

    Mesh* pants = make("pants");
    Piece(*pants, *box, At(HumanoidMotions::Joint(RigBone::Hips) + glm::vec3(0, -0.01f, 0), {0.32f, 0.18f, 0.2f}), RigBone::Hips);
    Limb(*pants, *capsule, RigBone::ThighL, 0.45f, 0.075f);
    Limb(*pants, *capsule, RigBone::ThighR, 0.45f, 0.075f);
    Limb(*pants, *capsule, RigBone::ShinL, 0.44f, 0.058f);
    Limb(*pants, *capsule, RigBone::ShinR, 0.44f, 0.058f);

    Mesh* shirts = make("shirts");
    Piece(*shirts, *capsule, At(HumanoidMotions::Joint(RigBone::Chest) + glm::vec3(0, 0.2f, 0), {0.38f, 0.26f, 0.24f}), RigBone::Chest);
    Limb(*shirts, *capsule, RigBone::UpperArmL, 0.3f, 0.055f, -0.03f);
    Limb(*shirts, *capsule, RigBone::UpperArmR, 0.3f, 0.055f, -0.03f);

    Mesh* shoes = make("shoes");
    for (RigBone shin : {RigBone::ShinL, RigBone::ShinR}) {
        const glm::vec3 j = HumanoidMotions::Joint(shin);
        // Placed by height above the ground, not from the joint: the feet are at the origin, and
        // 0.045 is half of the shoe's 0.09, so the sole rests at zero. Without a foot bone the
        // shoe follows the shin.
        Piece(*shoes, *box, At(glm::vec3(j.x, 0.045f, 0.04f), {0.1f, 0.09f, 0.26f}), shin);
    }

    Mesh* bat = make("bat");  // handle in the right hand, blade hanging below it
    // The bat has a bone of its own, so a motion can turn it apart from the forearm that holds it.
    const glm::vec3 grip = HumanoidMotions::Joint(RigBone::Bat);
    Piece(*bat, *cylinder, At(grip + glm::vec3(0, -0.12f, 0), {0.035f, 0.3f, 0.035f}), RigBone::Bat,
          glm::vec4(0.25f, 0.25f, 0.28f, 1));
    Piece(*bat, *box, At(grip + glm::vec3(0, -0.6f, 0.01f), {0.105f, 0.56f, 0.045f}), RigBone::Bat);

    Mesh* hair0 = make("hair0");  // short crop
    Piece(*hair0, *sphere, At(head + glm::vec3(0, 0.035f, -0.012f), {0.235f, 0.22f, 0.24f}), RigBone::Head);
    Mesh* hair1 = make("hair1");  // longer at the back
    Piece(*hair1, *sphere, At(head + glm::vec3(0, 0.035f, -0.012f), {0.24f, 0.23f, 0.245f}), RigBone::Head);
    Piece(*hair1, *box, At(head + glm::vec3(0, -0.08f, -0.09f), {0.2f, 0.16f, 0.07f}), RigBone::Head);
    Mesh* hair2 = make("hair2");  // tall top
    Piece(*hair2, *sphere, At(head + glm::vec3(0, 0.02f, -0.01f), {0.232f, 0.2f, 0.24f}), RigBone::Head);
    Piece(*hair2, *box, At(head + glm::vec3(0, 0.12f, -0.005f), {0.07f, 0.08f, 0.2f}), RigBone::Head);
    Mesh* hair3 = make("hair3");  // tied back in a bun
    Piece(*hair3, *sphere, At(head + glm::vec3(0, 0.035f, -0.012f), {0.235f, 0.22f, 0.24f}), RigBone::Head);
    Piece(*hair3, *sphere, At(head + glm::vec3(0, 0.06f, -0.14f), {0.1f, 0.1f, 0.1f}), RigBone::Head);
    Mesh* hair4 = make("hair4");  // shaved sides, a ridge on top
    Piece(*hair4, *box, At(head + glm::vec3(0, 0.12f, -0.01f), {0.06f, 0.05f, 0.24f}), RigBone::Head);
    Mesh* hair5 = make("hair5");  // full curls
    Piece(*hair5, *sphere, At(head + glm::vec3(0, 0.05f, -0.015f), {0.27f, 0.25f, 0.27f}), RigBone::Head);
    for (float x : {-0.08f, 0.0f, 0.08f})
        Piece(*hair5, *sphere, At(head + glm::vec3(x, 0.13f, -0.02f), {0.1f, 0.08f, 0.1f}), RigBone::Head);
    return parts;
}

using PartMap = std::map<std::string, std::shared_ptr<Mesh>>;

// Pairs the two levels of detail. Both calls register the same names whatever the detail, which is
// why `at` finds a partner for each; a part added under only one level would make it throw.
PartMap BoxParts() {
    auto near = BuildParts(0);
    const auto far = BuildParts(1);
    for (auto& [name, mesh] : near) mesh->lowDetail = far.at(name);
    return near;
}

// The parts and the flag belong together: LoadParts sets both on either of its ways out, and the
// flag means nothing while `parts` is empty.
struct PartCache {
    std::string file;  // empty: the shipped model
    PartMap parts;
    bool modelled = false;
};

// A function-local static is built on first use, so code that runs during static initialisation
// elsewhere can already ask for parts.
PartCache& Cache() {
    static PartCache cache;
    return cache;
}

// Reads the modelled figure; any missing part or a broken file falls back to the box figure as
// a whole, so a character is never a mix of the two.
void LoadParts(PartCache& cache) {
    const std::string path = cache.file.empty() ? AssetLibrary::AssetsDir() + "/models/players.kvm" : cache.file;
    std::string error;
    MeshFile::Parts loaded = MeshFile::Load(path, error);
    // Does nothing once an error is set, so the first problem, including one from reading the
    // file, is the one reported. Both the fine and the coarse mesh are checked, because either may
    // be drawn.
    auto check = [&](const std::string& part) {
        if (!error.empty()) return;
        auto it = loaded.find(part);
        if (it == loaded.end()) error = path + " has no part '" + part + "'";
        else if (it->second->indices.empty()) error = path + ": part '" + part + "' is empty";
        else if (!it->second->lowDetail) error = path + ": part '" + part + "' has no coarse copy";
        else
            for (const Mesh* m : {it->second.get(), it->second->lowDetail.get()})
                for (const Vertex& v : m->vertices)
                    if (v.bone < 0.0f || v.bone >= static_cast<float>(kRigBoneCount)) {
                        // Valid bones run from 0 to kRigBoneCount - 1. With the present enum that
                        // is 0 to 12, so a vertex on bone 12 (the bat) passes and one on 13
                        // rejects the file.
                        error = path + ": part '" + part + "' is bound to bone " + std::to_string(static_cast<int>(v.bone)) +
                                ", which the rig does not have";
                        return;
                    }
    };
    // Coat, hat and every hair style are required as well, although Build makes no coat or hat. A
    // new name in these lists must also be added to BuildParts, or the fallback lacks it.
    for (const char* part : HumanoidRig::kPartNames) check(part);
    for (const char* part : HumanoidRig::kExtraParts) check(part);
    for (int i = 0; i < HumanoidRig::kHairStyles; ++i) check("hair" + std::to_string(i));
    if (error.empty()) {
        // The whole map is taken over, so further parts in the file can be fetched through
        // PartMesh too.
        cache.parts = std::move(loaded);
        cache.modelled = true;
        return;
    }
    Log::Error("HumanoidRig: " + error + "; the players are drawn as box figures");
    // This also leaves the cache filled, so a bad file is read and reported once and not again for
    // each part of each figure.
    cache.parts = BoxParts();
    cache.modelled = false;
}

const PartMap& Parts() {
    PartCache& cache = Cache();
    // An empty map stands for "not loaded yet". Both outcomes of LoadParts leave it filled, so the
    // work is done once until SetModelFile clears it.
    if (cache.parts.empty()) LoadParts(cache);
    return cache.parts;
}

} // namespace

void HumanoidRig::SetModelFile(const std::string& path) {
    Cache().file = path;
    Cache().parts.clear();
}

bool HumanoidRig::Modelled() {
    // Loads if need be, because the flag is still false before the first load, whatever the file
    // holds.
    Parts();
    return Cache().modelled;
}

std::shared_ptr<Mesh> HumanoidRig::PartMesh(const std::string& part) {
    // The first call may load; the second returns the same map, so the iterator can be compared
    // with its end. The caller gets a shared pointer, which keeps the mesh alive if the cache is
    // cleared later.
    auto it = Parts().find(part);
    return it == Parts().end() ? nullptr : it->second;
}

GameObject* HumanoidRig::Build(const std::string& name, const HumanoidLook& look, Transform* parent) {
    GameObject* root = GameObject::Create(name, parent);
    // The rig has to exist before the parts, as each renderer is pointed at it to follow its
    // bones.
    auto* rig = root->AddComponent<CharacterRig>();
    rig->motions = HumanoidMotions::Shared();
    auto colourOf = [&](const std::string& part) -> Vec4 {
        if (part == "body" || part == "face" || part == "hands" || part == "gloves1") return look.skin;
        if (part == "features") return {1.0f, 1.0f, 1.0f, 1.0f};  // the eyes and mouth carry their own colours
        if (part == "shirts") return look.shirt;
        if (part == "pants") return look.pants;
        if (part == "bat") return {0.93f, 0.84f, 0.62f, 1.0f};
        if (part == "shoes") return {0.92f, 0.92f, 0.92f, 1.0f};
        if (part == "glasses") return {0.05f, 0.05f, 0.06f, 1.0f};
        if (part == "gloves" || part == "pads" || part == "keepergloves") return {0.96f, 0.96f, 0.94f, 1.0f};
        // Of the names in kPartNames only the helmet gets this far.
        return look.kit;
    };
    auto add = [&](const std::string& part, const Vec4& colour) {
        GameObject* g = GameObject::Create(part, &root->transform());
        auto* r = g->AddComponent<MeshRenderer>();
        r->mesh = PartMesh(part);
        r->rig = rig;
        // Meshes are shared between characters but each part gets a new material, so recolouring
        // one figure leaves the others alone.
        r->SetSharedMaterial(std::make_shared<Material>(part, colour));
        return g;
    };
    for (const char* part : kPartNames) {
        GameObject* g = add(part, colourOf(part));
        const std::string p = part;
        if (p == "face" || p == "shirts") {
            // Second slot for a face mask or shirt number; empty (transparent) until dressed.
            auto overlay = std::make_shared<Material>(p + " overlay", Vec4(1, 1, 1, 0));
            overlay->blend = BlendMode::Transparent;
            g->GetComponent<MeshRenderer>()->SetSharedMaterial(overlay, 1);
        }
        const bool batsmanOnly = p == "bat" || p == "helmet" || p == "gloves";
        // Exactly one kind of hand shows. Batting gloves win when both kits are set, keeper's
        // gloves need the keeper's kit alone, and bare fists need neither. Hidden parts are still
        // created, so they can be switched on later without building again.
        const bool shown = p == "glasses"        ? false
                           : batsmanOnly         ? look.batsmanKit
                           : p == "pads"         ? look.batsmanKit || look.keeperKit
                           : p == "keepergloves" ? look.keeperKit && !look.batsmanKit
                           : p == "gloves1"      ? !look.batsmanKit && !look.keeperKit
                                                 : true;
        if (!shown) g->SetActive(false);
    }
    for (int i = 0; i < kHairStyles; ++i) {
        GameObject* g = add("hair" + std::to_string(i), look.hair);
        // A style of -1, or one past the last, matches no index and leaves the head bare. With the
        // batsman's kit all hair is hidden, since it would poke through the helmet.
        if (i != look.hairStyle || look.batsmanKit) g->SetActive(false);
    }
    return root;
}

void HumanoidRig::Play(CharacterRig& rig, RigMotion motion, float normalizedTime, float cycleSeconds) {
    // The motion travels as a state name, which MotionOf turns back into the enum; the two rely on
    // StateName and MotionForState being inverses.
    rig.Play(HumanoidMotions::StateName(motion), normalizedTime, cycleSeconds);
}

RigMotion HumanoidRig::MotionOf(const CharacterRig& rig) { return HumanoidMotions::MotionForState(rig.state()); }

// The enum value serves directly as the bone index, the same number that Piece writes into the
// vertices.
glm::mat4 HumanoidRig::BoneWorld(const CharacterRig& rig, RigBone bone) { return rig.BoneWorld(static_cast<int>(bone)); }
