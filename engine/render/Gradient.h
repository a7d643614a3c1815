#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// Colour over a 0..1 parameter from colour keys and alpha keys, blended linearly between keys
// and held flat beyond the first and last (the way trail and particle colours are authored).
struct Gradient {
    struct ColorKey {
        glm::vec3 color;
        float time;
    };
    struct AlphaKey {
        float alpha;
        float time;
    };
    std::vector<ColorKey> colorKeys{{glm::vec3(1.0f), 0.0f}, {glm::vec3(1.0f), 1.0f}};
    std::vector<AlphaKey> alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}};

    static Gradient TwoColor(const glm::vec4& start, const glm::vec4& end);
    glm::vec4 Evaluate(float t) const;
};

} // namespace engine
