#include "game/menus/MenuBackdrop.h"

#include <algorithm>
#include <cmath>

#include "engine/render/AssetLibrary.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFactory.h"

const engine::Color MenuBackdrop::kTint{0.3f, 0.28f, 0.42f, 1};

namespace {

// A repeatable hash of a cell, 0..1, for the crowd's specks and the stars.
float Hash(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

glm::vec3 Mix(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// The scene in full colour, x -16/9..16/9 across, y -1..1 up.
glm::vec3 Scene(float x, float y, float pxW) {
    // The field: an oval whose far edge meets the stands just under the middle of the picture.
    const float fieldEdge = -0.12f - 0.05f * x * x;
    // The stands rise from the field to a roof line that curves down at the sides.
    const float roof = 0.42f - 0.06f * x * x;
    glm::vec3 c;
    if (y < fieldEdge) {
        const float depth = (fieldEdge - y) / (fieldEdge + 1.0f);  // 0 far, 1 near
        // Mowing stripes, wider as they come nearer.
        const float stripe = std::fmod(std::abs(x) / (0.2f + 0.6f * depth) + 10.0f, 2.0f) < 1.0f ? 1.0f : 0.86f;
        c = Mix({0.12f, 0.34f, 0.12f}, {0.2f, 0.55f, 0.18f}, depth) * stripe;
        // The pitch: a strip down the middle that widens towards the viewer.
        const float half = 0.05f + 0.22f * depth;
        if (std::abs(x) < half && depth > 0.08f) c = Mix({0.55f, 0.48f, 0.32f}, {0.78f, 0.7f, 0.5f}, depth);
        // The boundary rope near the stands.
        if (std::abs(y - (fieldEdge - 0.025f)) < pxW * 1.2f) c = {0.9f, 0.9f, 0.9f};
    } else if (y < roof) {
        // The crowd: tiers of seats, each seat a speck of some colour.
        const float u = (y - fieldEdge) / (roof - fieldEdge);
        const int row = static_cast<int>(u * 26), seat = static_cast<int>((x + 2) * 90);
        const float h = Hash(seat, row);
        const glm::vec3 shirt = h < 0.25f ? glm::vec3(0.9f, 0.3f, 0.25f)
                                : h < 0.5f ? glm::vec3(0.25f, 0.45f, 0.9f)
                                : h < 0.7f ? glm::vec3(0.95f, 0.8f, 0.3f)
                                           : glm::vec3(0.75f, 0.75f, 0.8f);
        c = Mix({0.2f, 0.2f, 0.28f}, shirt, 0.35f + 0.25f * Hash(seat + 7, row + 3)) * (0.65f + 0.35f * u);
        // Advertising boards along the front of the stands.
        if (u < 0.06f) c = static_cast<int>((x + 2) * 3) % 2 ? glm::vec3(0.15f, 0.3f, 0.7f) : glm::vec3(0.8f, 0.2f, 0.2f);
        // A roof edge.
        if (u > 0.96f) c = {0.5f, 0.52f, 0.6f};
    } else {
        // The night sky, lighter at the horizon under the lights' haze, with a few stars.
        c = Mix({0.1f, 0.16f, 0.34f}, {0.02f, 0.04f, 0.12f}, (y - roof) / (1 - roof));
        const int sx = static_cast<int>((x + 2) * 60), sy = static_cast<int>(y * 60);
        if (Hash(sx, sy) > 0.992f) c = {0.8f, 0.85f, 1.0f};
    }
    // Four floodlight towers: masts from the roof, banks of lamps glowing at their tops.
    for (float tx : {-1.45f, -0.55f, 0.55f, 1.45f}) {
        const float top = 0.82f - 0.05f * tx * tx, base = 0.42f - 0.06f * tx * tx;
        if (std::abs(x - tx) < 0.012f && y > base && y < top) c = {0.35f, 0.36f, 0.42f};
        const float d = std::hypot((x - tx) / 1.6f, y - top - 0.04f);
        if (std::abs(x - tx) < 0.14f && std::abs(y - top - 0.04f) < 0.045f) c = {1.0f, 0.97f, 0.85f};
        c += glm::vec3(1.0f, 0.95f, 0.8f) * 0.35f * std::exp(-d * d / 0.02f);
    }
    return c;
}

} // namespace

std::shared_ptr<engine::Texture> MenuBackdrop::Draw(int width, int height) {
    const glm::vec3 tint{kTint.r, kTint.g, kTint.b};
    const float aspect = static_cast<float>(width) / static_cast<float>(height), pxW = 2.0f / height;
    auto tex = engine::TextureFactory::Raster(width, height, [=](float x, float y) {
        glm::vec3 c = Scene(x * aspect, y, pxW);
        // A vignette towards the corners keeps the eye on the middle, where the menus sit.
        c *= 1.0f - 0.35f * std::min(1.0f, (x * x + y * y) * 0.5f);
        // Stored as a share of the tint, so the tinted image is the picture; a colour brighter
        // than the tint in some channel is dimmed whole, keeping its hue.
        glm::vec3 share = c / tint;
        const float over = std::max({share.r, share.g, share.b});
        if (over > 1.0f) share /= over;
        return glm::vec4(share, 1);
    }, 1);
    tex->name = kSprite;
    return tex;
}

void MenuBackdrop::Register() {
    // Small: it is drawn at start-up and shown soft behind the menus anyway.
    static const std::shared_ptr<engine::Texture> picture = Draw(384, 216);
    engine::AssetLibrary::Instance().RegisterSprite(kSprite, picture);
}
