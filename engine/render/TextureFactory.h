#pragma once
#include "engine/render/Texture.h"

#include <glm/glm.hpp>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Small deterministic generator for generated art, so it never depends on the game's random
// stream; and a colour varied by a random factor within ±amount.
struct ArtRandom {
    uint32_t s;
    explicit ArtRandom(uint32_t seed) : s(seed * 2654435761u + 1u) {}
    uint32_t Next() { return s = s * 1664525u + 1013904223u; }
    float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
    float Range(float a, float b) { return a + (b - a) * Unit(); }
};
glm::vec4 JitterColor(const glm::vec4& c, float amount, ArtRandom& rng);

// Textures made in code where there is no art: they are deterministic for a given seed, so
// screenshots and tests see the same pixels on every run.
class TextureFactory {
public:
    static std::shared_ptr<Texture> Solid(const glm::vec4& color, int size = 4);
    // A checker of two colours, `cells` squares across.
    static std::shared_ptr<Texture> Checker(const glm::vec4& a, const glm::vec4& b, int size = 64, int cells = 8);
    // Mown grass: `stripes` alternating bands of light and dark green across u.
    static std::shared_ptr<Texture> OutfieldStripes(int stripes = 16, uint32_t seed = 3);
    // A sprite sheet of seated spectators: `columns` frames across (the animation), `rows`
    // different crowds down. Each frame tiles horizontally with itself.
    static std::shared_ptr<Texture> CrowdSheet(int columns = 4, int rows = 2, uint32_t seed = 11);
    // Shirt or trouser cloth from the team's colours: body colour, a chest band and trims.
    static std::shared_ptr<Texture> Uniform(const glm::vec4& primary, const glm::vec4& secondary, uint32_t seed = 5);
    // Flag with equal bands (horizontal when `horizontal`), drawn on a 3:2 image.
    static std::shared_ptr<Texture> Flag(const std::vector<glm::vec4>& bands, bool horizontal = true);
    // Vertical gradient (top row first), e.g. for a sky dome or a billboard backdrop.
    static std::shared_ptr<Texture> Gradient(const glm::vec4& top, const glm::vec4& bottom, int height = 64);
    // Soft round spot with alpha falling to zero at the edge (particles, blob shadows).
    static std::shared_ptr<Texture> SoftDot(int size = 32);

    // A picture drawn by a shading function, with samples x samples per pixel so its edges are smooth.
    // The function sees x, y in [-1, 1] across the width and the height (y up) and returns a
    // straight-alpha colour (alpha 0 outside the shape); clamp-wrapped.
    using Shade = std::function<glm::vec4(float x, float y)>;
    static std::shared_ptr<Texture> Raster(int width, int height, const Shade& shade, int samples = 3);
    // A white rounded rectangle `size` pixels square with corners of `radius`, lighter at the
    // top and with a darker lip along the bottom, for nine-slice buttons and cards.
    static std::shared_ptr<Texture> RoundedRect(int size, float radius, float lip);

    static glm::u8vec4 ToBytes(const glm::vec4& c);
};

} // namespace engine
