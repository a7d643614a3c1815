/*
 * Derives six opaque kit colours from one team colour by blending it towards black or white.
 */
#include "game/figures/TeamKit.h"

#include <algorithm>

#include "game/data/Team.h"

namespace {

// Weight 0 keeps c and 1 gives target: a channel of 0.8 taken 0.45 towards black becomes 0.44.
engine::Vec4 Towards(const engine::Vec4& c, const engine::Vec3& target, float weight) {
    const float w = std::clamp(weight, 0.0f, 1.0f);
    return {glm::mix(engine::Vec3(c), target, w), 1.0f};
}

} // namespace

TeamKit TeamKit::For(const engine::Vec4& teamColour, const Settings& s) {
    // Clamped first so that the blends start within 0..1; the team's alpha is replaced by 1.
    const engine::Vec4 base{glm::clamp(engine::Vec3(teamColour), 0.0f, 1.0f), 1.0f};
    const engine::Vec3 black(0.0f), white(1.0f);
    TeamKit k;
    k.shirt = base;
    k.trousers = Towards(base, black, s.trousersDarken);
    k.shoes = Towards(base, white, s.shoesLighten);
    k.pads = Towards(base, white, s.padsLighten);
    k.helmet = Towards(base, black, s.helmetDarken);
    k.glasses = Towards(base, black, s.glassesDarken);
    return k;
}

TeamKit TeamKit::For(const Team& team, const Settings& s) {
    const engine::Color& c = team._teamColor;
    return For(engine::Vec4(c.r, c.g, c.b, c.a), s);
}
