#pragma once
#include <memory>
#include <string>

namespace engine {

// How the values of two touching materials are merged. When the two sides ask for different
// rules, the one listed later wins (Average < Minimum < Multiply < Maximum).
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

// Surface properties of a collider. Bounciness is the restitution coefficient on the normal
// velocity (0 stops dead, 1 keeps all of it). Materials are shared: edit one and every collider
// using it changes; assign another to a collider to swap it. A collider without one uses
// PhysicMaterial::Default().
struct PhysicMaterial {
    std::string name = "Default";
    float bounciness = 0.0f;
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    // Rolling resistance: while the ball rolls or slides along this surface it slows by this
    // share of the acceleration that holds it against the surface (g on flat ground), so 0.1 takes
    // about 1 m/s off every second. It acts only in touching contact, never in flight or in a
    // bounce: a fast or slow lawn changes how far the ball runs, not how it flies. About 0.02 for a
    // hard floor or close-cut turf, 0.05 to 0.15 for mown grass, 0.3 and more for long grass.
    // Merged like friction (frictionCombine). The default lets a ball rolling at 8 m/s run about
    // 30 m.
    float rollingResistance = 0.1f;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;

    static std::shared_ptr<PhysicMaterial> Create(std::string name, float bounciness, float dynamicFriction,
                                                  float staticFriction,
                                                  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average,
                                                  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average);
    static const PhysicMaterial& Default();

    // The merged value of one property of two materials under the winning rule.
    static float Combine(float a, PhysicMaterialCombine ruleA, float b, PhysicMaterialCombine ruleB);
    static float CombinedBounciness(const PhysicMaterial& a, const PhysicMaterial& b);
    static float CombinedDynamicFriction(const PhysicMaterial& a, const PhysicMaterial& b);
    static float CombinedStaticFriction(const PhysicMaterial& a, const PhysicMaterial& b);
    static float CombinedRollingResistance(const PhysicMaterial& a, const PhysicMaterial& b);
};

} // namespace engine
