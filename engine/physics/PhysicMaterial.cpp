/*
 * Merges the surface values of two touching materials into one number for a contact. The Combined
 * functions clean both inputs, pass them with the materials' rules to Combine, then clean the
 * result again. Bounciness goes by bounceCombine and stays within 0 to 1; the friction values and
 * rolling resistance share frictionCombine and have no upper limit.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>

namespace engine {

std::shared_ptr<PhysicMaterial> PhysicMaterial::Create(std::string name, float bounciness, float dynamicFriction,
                                                       float staticFriction, PhysicMaterialCombine bounceCombine,
                                                       PhysicMaterialCombine frictionCombine) {
    auto m = std::make_shared<PhysicMaterial>();
    m->name = std::move(name);
    m->bounciness = bounciness;
    m->dynamicFriction = dynamicFriction;
    m->staticFriction = staticFriction;
    m->bounceCombine = bounceCombine;
    m->frictionCombine = frictionCombine;
    return m;
}

const PhysicMaterial& PhysicMaterial::Default() {
    // Built on the first call and shared by all callers, so the reference stays valid until the
    // program ends.
    static const PhysicMaterial material;
    return material;
}

float PhysicMaterial::Combine(float a, PhysicMaterialCombine ruleA, float b, PhysicMaterialCombine ruleB) {
    // Works because the enumerators are numbered by precedence. With 0.5 under Average and 0.6
    // under Multiply, the higher rule is Multiply and both sides give 0.3.
    switch (std::max(ruleA, ruleB)) {
        case PhysicMaterialCombine::Average: return 0.5f * (a + b);
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
    }
    return 0.5f * (a + b);
}

namespace {
float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Written as v > 0 so that NaN also becomes 0.
float NonNegative(float v) { return v > 0 ? v : 0; }
} // namespace

float PhysicMaterial::CombinedBounciness(const PhysicMaterial& a, const PhysicMaterial& b) {
    return Clamp01(Combine(Clamp01(a.bounciness), a.bounceCombine, Clamp01(b.bounciness), b.bounceCombine));
}
float PhysicMaterial::CombinedDynamicFriction(const PhysicMaterial& a, const PhysicMaterial& b) {
    return NonNegative(Combine(NonNegative(a.dynamicFriction), a.frictionCombine, NonNegative(b.dynamicFriction),
                               b.frictionCombine));
}
float PhysicMaterial::CombinedStaticFriction(const PhysicMaterial& a, const PhysicMaterial& b) {
    return NonNegative(Combine(NonNegative(a.staticFriction), a.frictionCombine, NonNegative(b.staticFriction),
                               b.frictionCombine));
}

float PhysicMaterial::CombinedRollingResistance(const PhysicMaterial& a, const PhysicMaterial& b) {
    return NonNegative(Combine(NonNegative(a.rollingResistance), a.frictionCombine, NonNegative(b.rollingResistance),
                               b.frictionCombine));
}

} // namespace engine
