#pragma once
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// Colours a freshly built character starts with; game code re-dresses the parts afterwards.
struct HumanoidLook {
    Vec4 skin{0.87f, 0.67f, 0.5f, 1.0f};
    Vec4 shirt{0.95f, 0.95f, 0.95f, 1.0f};
    Vec4 pants{0.95f, 0.95f, 0.92f, 1.0f};
    Vec4 kit{0.1f, 0.2f, 0.5f, 1.0f};  // helmet, pads, gloves, glasses
    Vec4 hair{0.12f, 0.08f, 0.05f, 1.0f};
    int hairStyle = 0;                  // -1: none
    bool batsmanKit = false;            // bat, pads, helmet, batting gloves shown
};

// Builds the low-poly character: one root with a CharacterRig and a child per part, each a
// skinned MeshRenderer named after the part — bat, body, face, glasses, gloves, gloves1, hands,
// helmet, pads, pants, shirts, shoes — plus hair styles "hair0".."hair2" (one shown). The part
// meshes are made once and shared by every character.
class HumanoidRig {
public:
    static constexpr const char* kPartNames[] = {"bat",    "body", "face", "glasses", "gloves", "gloves1",
                                                 "hands",  "helmet", "pads", "pants", "shirts", "shoes"};
    static constexpr int kHairStyles = 3;

    static GameObject* Build(const std::string& name, const HumanoidLook& look = {}, Transform* parent = nullptr);
    // The shared mesh of a part ("hair0".."hair2" included); null for an unknown name.
    static std::shared_ptr<Mesh> PartMesh(const std::string& part);
};

} // namespace engine
