#include "game/figures/TeamBadges.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>
#include <vector>

#include "engine/render/AssetLibrary.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFactory.h"
#include "game/data/Team.h"
#include "game/data/TeamsData.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// Samples across each pixel (and down): smooth enough edges at a start-up cost the menu can bear.
constexpr int kSamples = 2;
const glm::vec4 kWhite{1, 1, 1, 1};

float Luminance(const glm::vec4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// A five-pointed star of outer radius r centred at (cx, cy), point up.
bool InStar(float x, float y, float cx, float cy, float r) {
    // The unit star's corners, made once: this runs for every sample of every flag.
    static const std::array<glm::vec2, 10> unit = [] {
        std::array<glm::vec2, 10> p{};
        for (int k = 0; k < 10; ++k) {
            const float rr = k % 2 == 0 ? 1.0f : 0.4f;
            const float a = kPi / 2 + k * kPi / 5;
            p[k] = {rr * std::cos(a), rr * std::sin(a)};
        }
        return p;
    }();
    if (std::abs(x - cx) > r || std::abs(y - cy) > r) return false;
    bool in = false;
    for (size_t i = 0, j = unit.size() - 1; i < unit.size(); j = i++) {
        const glm::vec2 pi = glm::vec2(cx, cy) + unit[i] * r, pj = glm::vec2(cx, cy) + unit[j] * r;
        if ((pi.y > y) != (pj.y > y) && x < (pj.x - pi.x) * (y - pi.y) / (pj.y - pi.y) + pi.x) in = !in;
    }
    return in;
}

// The field of design `design`: X runs -1.5..1.5 across the 3:2 flag, Y -1..1 up, so circles
// and stars keep their shape.
glm::vec4 FlagField(int design, float X, float Y, const glm::vec4& c, const glm::vec4& a) {
    const glm::vec4& w = kWhite;
    switch (design) {
    case 0: {  // a cross set towards the hoist, white edged round an accent core
        const float dx = std::abs(X + 0.5f), dy = std::abs(Y);
        if (dx < 0.1f || dy < 0.1f) return a;
        if (dx < 0.22f || dy < 0.22f) return w;
        return c;
    }
    case 1:  // three upright bands with a star in the middle
        if (InStar(X, Y, 0, 0, 0.42f)) return a;
        return std::abs(X) < 0.5f ? w : c;
    case 2: {  // a band from the lower hoist to the upper fly, edged in white
        const float d = std::abs(Y - X / 1.5f) / std::sqrt(1 + 1 / 2.25f);
        if (d < 0.16f) return a;
        if (d < 0.28f) return w;
        return Y > X / 1.5f ? c : c * glm::vec4(0.7f, 0.7f, 0.7f, 1);
    }
    case 3: {  // a white saltire with a disc where the arms meet
        if (X * X + Y * Y < 0.3f * 0.3f) return a;
        const float d1 = std::abs(Y - X / 1.5f), d2 = std::abs(Y + X / 1.5f);
        return std::min(d1, d2) < 0.2f ? w : c;
    }
    case 4: {  // a triangle at the hoist with a star, on two bands
        if (X + 1.5f < 1.2f * (1 - std::abs(Y))) return InStar(X, Y, -1.15f, 0, 0.3f) ? w : a;
        return Y > 0 ? c : w;
    }
    case 5:  // two bands, a sun of the accent in the middle
        if (X * X + Y * Y < 0.45f * 0.45f) return a;
        if (X * X + Y * Y < 0.55f * 0.55f) return w;
        return Y > 0 ? c : w;
    case 6: {  // stripes with a canton holding a star
        if (X < -0.25f && Y > 0.05f) return InStar(X, Y, -0.87f, 0.52f, 0.3f) ? w : a;
        return static_cast<int>(std::floor((Y + 1) * 3.5f)) % 2 == 0 ? c : w;
    }
    case 7:  // a disc of the team's colour on white, in a border of it
        if (std::abs(X) > 1.38f || std::abs(Y) > 0.88f) return c;
        if (X * X + Y * Y < 0.5f * 0.5f) return c;
        return (X * X + Y * Y < 0.6f * 0.6f) ? a : w;
    case 8: {  // a pall: a white Y lying from the hoist, an accent triangle inside its arms
        const float arm = std::min(std::abs(Y - (X + 1.5f) / 1.5f), std::abs(Y + (X + 1.5f) / 1.5f));
        if (X < 0 && X + 1.5f < 0.9f * (1 - std::abs(Y)) - 0.1f) return a;
        if ((X < 0 && arm < 0.18f) || (X >= 0 && std::abs(Y) < 0.18f)) return w;
        return c;
    }
    default: {  // three bands across with a diamond in the middle
        if (std::abs(X) / 0.8f + std::abs(Y) / 0.55f < 1) return a;
        return std::abs(Y) < 0.36f ? w : c;
    }
    }
}

}  // namespace

glm::vec4 TeamBadges::Accent(const glm::vec4& teamColour) {
    return Luminance(teamColour) > 0.45f ? glm::vec4(0.08f, 0.12f, 0.3f, 1) : glm::vec4(1.0f, 0.8f, 0.2f, 1);
}

std::shared_ptr<engine::Texture> TeamBadges::Flag(const glm::vec4& colour, int design) {
    const glm::vec4 accent = Accent(colour);
    design = ((design % kFlagDesigns) + kFlagDesigns) % kFlagDesigns;
    auto t = engine::TextureFactory::Raster(96, 64, [=](float x, float y) {
        glm::vec4 c = FlagField(design, x * 1.5f, y, colour, accent);
        // The cloth's folds: a gentle light and shade across it.
        const float fold = 1.0f + 0.07f * std::sin(x * 5.0f + y * 1.5f);
        return glm::vec4(glm::min(glm::vec3(c) * fold, glm::vec3(1)), 1);
    }, kSamples);
    t->name = "flag";
    return t;
}

std::shared_ptr<engine::Texture> TeamBadges::Logo(const glm::vec4& colour, int design) {
    const glm::vec4 accent = Accent(colour), deep = colour * glm::vec4(0.62f, 0.62f, 0.62f, 1);
    const bool shield = design % 2 == 0;
    auto t = engine::TextureFactory::Raster(96, 96, [=](float x, float y) -> glm::vec4 {
        // Distance inside the outline (1 at the middle, 0 on the edge), by shape.
        float inside;
        if (shield) {
            // Straight sides above, curving to a point at the bottom.
            const float halfWidth = y > -0.1f ? 0.86f : 0.86f * std::sqrt(std::max(0.0f, 1 - ((y + 0.1f) / 0.86f) * ((y + 0.1f) / 0.86f)));
            if (y > 0.9f || std::abs(x) > halfWidth || y < -0.96f) return glm::vec4(0);
            inside = std::min({0.9f - y, halfWidth - std::abs(x)});
        } else {
            const float r = std::sqrt(x * x + y * y);
            if (r > 0.97f) return glm::vec4(0);
            inside = 0.97f - r;
        }
        if (inside < 0.08f) return kWhite;
        if (inside < 0.13f) return accent;
        // A band of the accent across the lower half, the rest in two shades of the colour.
        if (y < -0.3f && y > -0.5f) return accent;
        return x < 0 ? colour : deep;
    }, kSamples);
    t->name = "logo";
    return t;
}

std::shared_ptr<engine::Texture> TeamBadges::CaptainBadge(const glm::vec4& colour) {
    auto t = engine::TextureFactory::Raster(64, 64, [=](float x, float y) -> glm::vec4 {
        const float r = std::sqrt(x * x + y * y);
        if (r > 0.97f) return glm::vec4(0);
        if (r > 0.82f) return kWhite;
        // The C: a thick ring open towards the right.
        const float angle = std::atan2(y, x);
        if (r > 0.3f && r < 0.58f && std::abs(angle) > 0.75f) return kWhite;
        return colour;
    }, kSamples);
    t->name = "captain";
    return t;
}

void TeamBadges::Register() {
    // Drawn once per name and kept; registered on every call, as the library may have been
    // cleared since (tests do).
    static std::map<std::string, std::shared_ptr<engine::Texture>> made;
    auto& lib = engine::AssetLibrary::Instance();
    auto put = [&](const std::string& name, const auto& draw) {
        if (name.empty()) return;
        auto& tex = made[name];
        if (!tex) tex = draw();
        lib.RegisterSprite(name, tex);
    };
    for (const Team* t : TeamsData::Shared()._teams) {
        if (!t) continue;
        const glm::vec4 c{t->_teamColor.r, t->_teamColor.g, t->_teamColor.b, 1};
        put(t->_flag, [&] { return Flag(c, t->TeamID); });
        put(t->_logo, [&] { return Logo(c, t->TeamID); });
        put(t->CaptainImg, [&] { return CaptainBadge(c); });
    }
}

std::string TeamBadges::Initials(const Team& team) {
    std::istringstream words(team._teamName);
    std::string word, out;
    while (words >> word && out.size() < 3) out += char(std::toupper(static_cast<unsigned char>(word[0])));
    return out;
}
