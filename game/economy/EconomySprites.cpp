/*
 * Paints the economy's pictures in code and registers each with the asset library under a name
 * that sprites can then be looked up by. Every picture is a shade function giving the colour at a
 * point of a square whose sides run from -1 to 1, which Raster turns into a texture. Fixed shapes
 * come from one registering call, while wheel faces and banner pictures are made when first asked
 * for. Function-local statics remember what has been made, so repeated calls draw nothing twice.
 */
#include "game/economy/EconomySprites.h"

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <fmt/format.h>

#include "engine/render/AssetLibrary.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFactory.h"
#include "game/economy/ShopSkins.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// x, y in [-1, 1], y up; alpha 0 outside.
std::shared_ptr<engine::Texture> Raster(int size, const engine::TextureFactory::Shade& shade) {
    return engine::TextureFactory::Raster(size, size, shade);
}

// Counts how often a ray going right from the point crosses an edge; an odd count means inside.
// Starting j at the last point closes the outline. Level edges fail the first comparison, so the
// division never meets a zero height.
bool InsidePolygon(const std::vector<glm::vec2>& p, float x, float y) {
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x) in = !in;
    return in;
}

// The clamp holds the nearest point between a and b, which gives strokes round ends. The two ends
// must differ, since their squared distance is the divisor.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// WheelFace picks from these by sector number modulo 8, so a ninth prize starts again at the first
// colour.
const glm::vec4 kSectorColours[] = {{0.86f, 0.26f, 0.24f, 1}, {0.2f, 0.5f, 0.9f, 1},  {0.22f, 0.7f, 0.36f, 1},
                                    {0.96f, 0.62f, 0.16f, 1}, {0.6f, 0.32f, 0.8f, 1}, {0.15f, 0.7f, 0.76f, 1},
                                    {0.9f, 0.42f, 0.62f, 1},  {0.52f, 0.56f, 0.22f, 1}};

} // namespace

void EconomySprites::Register() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& lib = engine::AssetLibrary::Instance();
    lib.RegisterSprite(kDisc, Raster(128, [](float x, float y) {
                           // A pixel short of the edge, so the disc's rim is never cut flat by it.
                           return glm::vec4(1, 1, 1, x * x + y * y <= 0.97f * 0.97f ? 1 : 0);
                       }));
    std::vector<glm::vec2> star;
    // Even points are tips and odd ones notches, 36 degrees apart from the top. The 0.06 drop
    // evens the margins: the top tip lands at 0.92 and the lowest tips near -0.85.
    for (int k = 0; k < 10; ++k) {
        const float r = k % 2 == 0 ? 0.98f : 0.42f;
        const float a = kPi / 2 + k * kPi / 5;
        star.push_back({r * std::cos(a), r * std::sin(a) - 0.06f});
    }
    lib.RegisterSprite(kStar, Raster(128, [star](float x, float y) {
                           return glm::vec4(1, 1, 1, InsidePolygon(star, x, y) ? 1 : 0);
                       }));
    lib.RegisterSprite(kTick, Raster(128, [](float x, float y) {
                           const glm::vec2 p{x, y};
                           // The two strokes share the corner at (-0.2, -0.5), and taking the
                           // smaller distance joins them without a gap.
                           const float d = std::min(SegmentDistance(p, {-0.7f, 0.05f}, {-0.2f, -0.5f}),
                                                    SegmentDistance(p, {-0.2f, -0.5f}, {0.75f, 0.6f}));
                           return glm::vec4(1, 1, 1, d <= 0.16f ? 1 : 0);
                       }));
    const std::vector<glm::vec2> tri{{-0.8f, 0.8f}, {0.8f, 0.8f}, {0, -0.9f}};
    lib.RegisterSprite(kPointer, Raster(64, [tri](float x, float y) {
                           return glm::vec4(1, 1, 1, InsidePolygon(tri, x, y) ? 1 : 0);
                       }));
}

std::string EconomySprites::WheelFace(int prizes, float anglePerItem) {
    static std::set<std::string> made;
    const std::string name = fmt::format("EconomyWheel{}x{}", prizes, anglePerItem);
    // A count or angle of zero or less returns the name with nothing registered, and keeps the
    // sector division below from dividing by zero.
    if (made.count(name) || prizes <= 0 || anglePerItem <= 0) return name;
    made.insert(name);
    engine::AssetLibrary::Instance().RegisterSprite(name, Raster(512, [prizes, anglePerItem](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        if (r > 1) return glm::vec4(0);
        // Clockwise degrees from the top; sector k is centred at k steps.
        float cw = std::atan2(x, y) * 180.0f / kPi;
        // Passing x before y to atan2 measures clockwise from the top, with the left half
        // negative: the leftmost point gives -90, which becomes 270.
        if (cw < 0) cw += 360;
        // Half a step is added because sector 0 straddles the top. With 45 degree steps, 350
        // becomes 372.5, wraps to 12.5 and falls in sector 0.
        float shifted = std::fmod(cw + anglePerItem * 0.5f, 360.0f);
        int k = static_cast<int>(shifted / anglePerItem);
        // Five prizes of 60 degrees leave 60 over; a shifted angle of 320 gives k = 5, which is
        // pulled back to 4.
        if (k >= prizes) k = prizes - 1;
        const float within = shifted - k * anglePerItem;
        glm::vec4 c = kSectorColours[k % 8];
        // The divider's angle grows as r shrinks, 0.8 degrees at the rim and 1.6 at half radius,
        // so its thickness stays about even. The floor of 0.05 avoids dividing by zero at the
        // centre.
        if (within < 0.8f / std::max(r, 0.05f) || r > 0.96f) c = glm::vec4(0.12f, 0.1f, 0.08f, 1);
        return c;
    }));
    return name;
}

std::vector<std::string> EconomySprites::ShopBannerPictures() {
    static std::vector<std::string> names;
    // The list keeps the order of the finishes, bats before stumps, and the number in each name is
    // the finish's index within its own kind.
    if (!names.empty()) return names;
    const glm::vec4 ground(0.62f, 0.67f, 0.78f, 1);  // the shop cards' own ground: dark finishes show
    auto& lib = engine::AssetLibrary::Instance();
    const auto& bats = ShopSkins::BatFinishes();
    for (size_t k = 0; k < bats.size(); ++k) {
        const glm::vec4 finish = bats[k];
        names.push_back(fmt::format("EconomyShopBannerBat{}", k));
        lib.RegisterSprite(names.back(), Raster(128, [finish, ground](float x, float y) {
                               const bool blade = std::fabs(x) <= 0.2f && y >= -0.85f && y <= 0.35f;
                               const bool handle = std::fabs(x) <= 0.06f && y > 0.35f && y <= 0.85f;
                               return blade || handle ? finish : ground;
                           }));
    }
    const auto& stumps = ShopSkins::StumpFinishes();
    for (size_t k = 0; k < stumps.size(); ++k) {
        const glm::vec4 finish = stumps[k];
        names.push_back(fmt::format("EconomyShopBannerStumps{}", k));
        lib.RegisterSprite(names.back(), Raster(128, [finish, ground](float x, float y) {
                               bool stump = false;
                               for (float at : {-0.45f, 0.0f, 0.45f}) stump = stump || std::fabs(x - at) <= 0.08f;
                               const bool bails = y > 0.7f && y <= 0.78f && std::fabs(x) <= 0.55f;
                               // The stumps stop at 0.68 and the bails start above 0.7, so a
                               // sliver of ground shows between them.
                               return (stump && y >= -0.85f && y <= 0.68f) || bails ? finish : ground;
                           }));
    }
    return names;
}
