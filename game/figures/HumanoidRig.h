#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "game/figures/HumanoidMotions.h"

namespace engine {
class CharacterRig;
class GameObject;
class Transform;
}

// Colours a freshly built character starts with; CharacterStats re-dresses the parts afterwards.
struct HumanoidLook {
    engine::Vec4 skin{0.87f, 0.67f, 0.5f, 1.0f};
    engine::Vec4 shirt{0.95f, 0.95f, 0.95f, 1.0f};
    engine::Vec4 pants{0.95f, 0.95f, 0.92f, 1.0f};
    engine::Vec4 kit{0.1f, 0.2f, 0.5f, 1.0f};  // helmet, pads, gloves, glasses
    engine::Vec4 hair{0.12f, 0.08f, 0.05f, 1.0f};
    int hairStyle = 0;                  // -1: none
    bool batsmanKit = false;            // bat, pads, helmet, batting gloves shown
    bool keeperKit = false;             // pads and the keeper's webbed gloves shown
};

// Builds the players' character: one root with a CharacterRig (on the shared HumanoidMotions)
// and a child per part, each a skinned MeshRenderer named after the part — bat, body, face,
// features (eyes, brows, mouth), glasses, gloves, gloves1 (bare hands), hands (wrists), helmet,
// keepergloves, pads, pants, shirts, shoes — plus hair styles "hair0".."hair5" (one shown). The
// part meshes come from the modelled figure in assets/models/players.kvm (made by
// tools/models/make_players.py), loaded once and shared by every character; without a usable
// file the figures are built from boxes, with an error line saying why.
class HumanoidRig {
public:
    static constexpr const char* kPartNames[] = {"bat",    "body",   "face",         "features", "glasses",
                                                 "gloves", "gloves1", "hands",       "helmet",   "keepergloves",
                                                 "pads",   "pants",  "shirts",       "shoes"};
    static constexpr int kHairStyles = 6;
    // Further parts of the file that are not on every figure: the umpire's coat and hat.
    static constexpr const char* kExtraParts[] = {"coat", "hat"};

    // The model file the parts are read from (assets/models/players.kvm unless set); setting it
    // drops the parts already read, so the next figure built reads the new file.
    static void SetModelFile(const std::string& path);
    // Whether the parts in use are the modelled ones (false: the box figures of the fallback).
    static bool Modelled();

    static engine::GameObject* Build(const std::string& name, const HumanoidLook& look = {},
                                     engine::Transform* parent = nullptr);
    // The shared mesh of a part ("hair0".."hair5" included); null for an unknown name.
    static std::shared_ptr<engine::Mesh> PartMesh(const std::string& part);

    // Plays one of the rig's motions (what CharacterRig::Play does with the motion's state name).
    static void Play(engine::CharacterRig& rig, RigMotion motion, float normalizedTime = 0.0f, float cycleSeconds = 1.0f);
    // The motion the rig's played state stands for.
    static RigMotion MotionOf(const engine::CharacterRig& rig);
    // World matrix of one bone in its current pose (to hang a ball in a hand, say).
    static glm::mat4 BoneWorld(const engine::CharacterRig& rig, RigBone bone);
};
