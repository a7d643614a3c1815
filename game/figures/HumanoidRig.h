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
};

// Builds the players' low-poly character: one root with a CharacterRig (on the shared
// HumanoidMotions) and a child per part, each a skinned MeshRenderer named after the part — bat,
// body, face, glasses, gloves, gloves1, hands, helmet, pads, pants, shirts, shoes — plus hair
// styles "hair0".."hair5" (one shown). The part meshes are made once and shared by every
// character.
class HumanoidRig {
public:
    static constexpr const char* kPartNames[] = {"bat",    "body", "face", "glasses", "gloves", "gloves1",
                                                 "hands",  "helmet", "pads", "pants", "shirts", "shoes"};
    static constexpr int kHairStyles = 6;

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
