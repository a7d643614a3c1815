#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class CapsuleCollider;
struct ClothSimulation;

enum ClothEdges : uint8_t {
    kClothEdgeLeft = 1,
    kClothEdgeRight = 2,
    kClothEdgeBottom = 4,
    kClothEdgeTop = 8,
    kClothAllEdges = 15,
};

// A rectangular sheet (a practice net) simulated as a soft body: `size` metres along the object's
// local X and Y, centred on it, facing local +Z, with `resolutionX` × `resolutionY` nodes. Nodes on
// the pinned edges stay fixed to the object. Only the capsule colliders assigned to the cloth push
// it (other colliders pass through, and the cloth never pushes back). A capsule that moves farther
// than its radius in one step is swept, so a fast ball still carries the net with it.
class Cloth : public Component {
public:
    Vec2 size{4, 3};
    int resolutionX = 17;
    int resolutionY = 13;
    uint8_t pinnedEdges = kClothAllEdges;
    float mass = 2.0f;        // whole sheet, kg
    float stiffness = 0.9f;   // 0..1, stretch resistance of the links
    float damping = 0.02f;    // 0..1, share of the node velocity lost per step
    float thickness = 0.01f;  // kept between the sheet and a capsule
    bool useGravity = true;

    void SetCapsuleColliders(const std::vector<CapsuleCollider*>& capsules);
    std::vector<CapsuleCollider*> capsuleColliders() const;

    int vertexCount() const;
    // World position of node (x, y); x along the width, y along the height, from the bottom left.
    Vec3 Vertex(int x, int y) const;
    std::vector<Vec3> Vertices() const;
    // Where the node sits when the sheet is flat.
    Vec3 RestVertex(int x, int y) const;
    bool IsPinned(int x, int y) const;
    // Flattens the sheet back to its rest shape.
    void ResetCloth();

    // Called by the physics world after each rigid step.
    void Simulate(float dt, const Vec3& gravity);

    Cloth();
    ~Cloth() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Build();
    void PushOut(float dt, bool finalPass);
    int Index(int x, int y) const { return y * resolutionX + x; }

    std::unique_ptr<ClothSimulation> sim_;
    struct Capsule {
        Ref<CapsuleCollider> collider;
        Vec3 previousCenter{0};
        bool havePrevious = false;
    };
    std::vector<Capsule> capsules_;
    class PhysicsWorld* world_ = nullptr;
};

} // namespace engine
