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
};

} // namespace engine
