/*
 * Evaluates a colour gradient by sampling the colour keys and the alpha keys separately at the
 * same clamped time, then joining the results.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace engine {

namespace {
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float k = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * k;
        }
    }
    return get(keys.back());
}
} // namespace

Gradient Gradient::TwoColor(const glm::vec4& a, const glm::vec4& b) {
    Gradient g;
    g.colorKeys = {{glm::vec3(a), 0.0f}, {glm::vec3(b), 1.0f}};
    g.alphaKeys = {{a.a, 0.0f}, {b.a, 1.0f}};
    return g;
}

glm::vec4 Gradient::Evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    const glm::vec3 c = Sample(colorKeys, t, glm::vec3(1.0f), [](const ColorKey& k) { return k.color; });
    const float a = Sample(alphaKeys, t, 1.0f, [](const AlphaKey& k) { return k.alpha; });
    return glm::vec4(c, a);
}

} // namespace engine
