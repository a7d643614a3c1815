#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Texture;
}

// The stadiums' generated pictures, where there is no art: the sponsors' strip on the boards, the
// sponsor cards, the trees on the banks and the outfield's mown patterns. Each is deterministic
// for its inputs, so screenshots and tests see the same pixels on every run.
class StadiumArt {
public:
    // One panel per colour side by side, each with a white mark; tiles across with itself.
    static std::shared_ptr<engine::Texture> AdStrip(const std::vector<engine::Vec4>& colours, uint32_t seed);
    // A sponsor's card: its colour, a white border and a mark.
    static std::shared_ptr<engine::Texture> SponsorCard(const engine::Vec4& colour, uint32_t seed);
    // A tree on a clear background (alpha 0 around it), trunk at the bottom middle.
    static std::shared_ptr<engine::Texture> Tree(uint32_t seed);
    // Cross-mown squares with the fielding circle cut as a ring, for a disc mapped flat across
    // `spanMetres` (the outfield's own texture coordinates).
    static std::shared_ptr<engine::Texture> OutfieldChecks(float spanMetres, float cellMetres, float ringRadius,
                                                           uint32_t seed);
};
