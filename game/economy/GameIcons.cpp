/*
 * Draws the game's icons from small shade functions, each giving the colour at a point of a square
 * from -1 to 1 with y up, and fully transparent outside its shape. Within a function the first
 * matching test wins, so details that lie over a larger part are tested before it. Register pairs
 * the icon names with these functions, turns each into a texture once and hands the textures to
 * the asset library. Most icons are plain greys; the ball carries its own colours.
 */
#include "game/economy/GameIcons.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/AssetLibrary.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFactory.h"

namespace {

constexpr float kPi = 3.14159265358979f;
using engine::TextureFactory;

// An edge counts when one end is above y and the other is not, so a corner exactly level with the
// point is not counted twice where the outline passes through it. Each crossing to the right flips
// the answer.
bool InPolygon(const std::vector<glm::vec2>& p, float x, float y) {
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x) in = !in;
    return in;
}
// The notch radius is a fraction of r, not a length: r = 0.46 with the default puts the notches at
// about 0.19. The first point is the top tip.
std::vector<glm::vec2> Star(float cx, float cy, float r, float inner = 0.42f) {
    std::vector<glm::vec2> p;
    for (int k = 0; k < 10; ++k) {
        const float rr = k % 2 == 0 ? r : r * inner;
        const float a = kPi / 2 + k * kPi / 5;
        p.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    return p;
}
bool InBox(float x, float y, float x0, float y0, float x1, float y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
// Inside a box with rounded corners of radius r.
bool InRoundBox(float x, float y, float x0, float y0, float x1, float y1, float r) {
    // The clamp finds the nearest point of the box shrunk by r on each side; being farther than r
    // from it means a cut corner. The box must be at least 2r wide and high, or the clamp's limits
    // would cross.
    const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    return InBox(x, y, x0, y0, x1, y1) && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}
float Ring(float x, float y) { return std::sqrt(x * x + y * y); }
glm::vec4 Grey(float v) { return {v, v, v, 1}; }
const glm::vec4 kNone{0, 0, 0, 0};

glm::vec4 Coin(float x, float y) {
    // Static, so the points are worked out for the first sample and reused for the rest.
    static const auto star = Star(0, -0.02f, 0.46f);
    const float r = Ring(x, y);
    if (r > 0.96f) return kNone;
    // The height is mapped from -1..1 to 0..1, so the grey runs from about 0.8 at the bottom to
    // nearly 1 at the top.
    if (r > 0.78f) return Grey(0.8f + 0.2f * (y * 0.5f + 0.5f));  // the rim, lit from above
    if (r > 0.72f) return Grey(0.62f);                             // its inner edge
    if (InPolygon(star, x, y)) return Grey(1.0f);
    // Shaded the opposite way to the rim, darker towards the top, which makes the face look
    // sunken.
    return Grey(0.78f - 0.08f * y);
}

glm::vec4 Gear(float x, float y) {
    const float r = Ring(x, y), a = std::atan2(y, x);
    // The cosine peaks eight times in a turn, giving eight teeth. The 0.2 threshold makes each
    // tooth a little narrower than the gap after it.
    const float tooth = std::cos(a * 8) > 0.2f ? 0.95f : 0.72f;
    if (r > tooth || r < 0.3f) return kNone;
    return Grey(1);
}

glm::vec4 Speaker(float x, float y) {
    static const std::vector<glm::vec2> cone{{-0.85f, 0.28f}, {-0.45f, 0.28f}, {0.0f, 0.7f},
                                             {0.0f, -0.7f}, {-0.45f, -0.28f}, {-0.85f, -0.28f}};
    if (InPolygon(cone, x, y)) return Grey(1);
    // Two waves going out from the cone.
    const float r = Ring(x, y), a = std::abs(std::atan2(y, x));
    // The absolute angle covers both sides of the rightward axis, about 46 degrees each way. The
    // arcs are centred on the origin, the middle of the cone's mouth.
    if (a < 0.8f && ((r > 0.28f && r < 0.44f) || (r > 0.6f && r < 0.76f))) return Grey(1);
    return kNone;
}

glm::vec4 Bag(float x, float y) {
    static const std::vector<glm::vec2> body{{-0.7f, 0.3f}, {0.7f, 0.3f}, {0.82f, -0.9f}, {-0.82f, -0.9f}};
    if (InPolygon(body, x, y)) return Grey(1);
    const float r = Ring(x, y - 0.3f);
    // A ring around the middle of the bag's top edge, of which the height test keeps the upper
    // half.
    if (y > 0.3f && r > 0.32f && r < 0.46f) return Grey(1);  // the handle
    return kNone;
}

glm::vec4 Wheel(float x, float y) {
    const float r = Ring(x, y), a = std::atan2(y, x);
    if (r > 0.95f) return kNone;
    if (r > 0.8f || r < 0.18f) return Grey(1);
    // Eight sectors in two greys.
    const int sector = static_cast<int>(std::floor((a + kPi) / (kPi / 4)));
    // An angle of exactly pi gives sector 8, which is even and so matches sector 0, the one it
    // borders.
    return Grey(sector % 2 == 0 ? 1.0f : 0.62f);
}

glm::vec4 Gift(float x, float y) {
    // The ribbon lies inside the box, so it has to be tested first or the box would cover it.
    if (std::abs(x) < 0.13f && y < 0.35f && y > -0.9f) return Grey(0.62f);   // the ribbon down
    if (InBox(x, y, -0.8f, -0.9f, 0.8f, 0.1f)) return Grey(1);                // the box
    if (InBox(x, y, -0.9f, 0.1f, 0.9f, 0.38f)) return Grey(std::abs(x) < 0.13f ? 0.62f : 1.0f);  // the lid
    // The bow: two loops above the lid.
    const float l = Ring((x + 0.25f) / 1.3f, y - 0.6f), rr = Ring((x - 0.25f) / 1.3f, y - 0.6f);
    // Dividing x by 1.3 above stretches the circles into wide loops, and the height test hides
    // whatever would fall behind the lid.
    if (y > 0.38f && (std::abs(l - 0.2f) < 0.08f || std::abs(rr - 0.2f) < 0.08f)) return Grey(1);
    return kNone;
}

glm::vec4 Trophy(float x, float y) {
    // The cup: a bowl narrowing to a stem, two handles, a base.
    if (y > 0.0f && y < 0.85f && std::abs(x) < 0.55f - 0.0f * y) return Grey(1);
    // The half width shrinks from 0.67 at y = 0 to 0.12 at y = -0.35, exactly the stem's, so the
    // two meet without a step.
    if (y <= 0.0f && y > -0.35f && std::abs(x) < 0.55f * (1 + y / 0.35f) + 0.12f) return Grey(1);
    if (y <= -0.35f && y > -0.65f && std::abs(x) < 0.12f) return Grey(1);
    if (InBox(x, y, -0.5f, -0.9f, 0.5f, -0.65f)) return Grey(1);
    // Folding x with the absolute value draws both handles from one ring centred on the bowl's
    // wall.
    const float side = Ring(std::abs(x) - 0.55f, y - 0.45f);
    if (std::abs(x) > 0.55f && side > 0.18f && side < 0.3f) return Grey(1);
    return kNone;
}

glm::vec4 Rate(float x, float y) {
    static const auto star = Star(0, -0.06f, 0.98f);
    return InPolygon(star, x, y) ? Grey(1) : kNone;
}

glm::vec4 Play(float x, float y) {
    static const std::vector<glm::vec2> tri{{-0.55f, 0.8f}, {0.8f, 0.0f}, {-0.55f, -0.8f}};
    return InPolygon(tri, x, y) ? Grey(1) : kNone;
}

// u runs across the bat and v along it. The factors 0.97 and 0.24 are close to the cosine and sine
// of 14 degrees, so the shape keeps its size and its top leans right.
glm::vec4 Bat(float x, float y) {
    // Drawn upright, slightly leaning: a handle with a grip and a blade with rounded toe.
    const float u = x * 0.97f - y * 0.24f, v = x * 0.24f + y * 0.97f;
    if (std::abs(u) < 0.07f && v > 0.35f && v < 0.95f) return Grey(0.55f);               // the grip
    if (InRoundBox(u, v, -0.2f, -0.95f, 0.2f, 0.38f, 0.12f)) return Grey(std::abs(u) < 0.06f ? 0.85f : 1.0f);  // the blade, its spine
    return kNone;
}

glm::vec4 Stumps(float x, float y) {
    for (float cx : {-0.45f, 0.0f, 0.45f})
        if (InRoundBox(x, y, cx - 0.1f, -0.95f, cx + 0.1f, 0.7f, 0.06f)) return Grey(1);
    // The two bails leave a gap of 0.04 between them at the middle stump, and the same above the
    // stumps' tops.
    if (InRoundBox(x, y, -0.47f, 0.74f, -0.02f, 0.86f, 0.05f) || InRoundBox(x, y, 0.02f, 0.74f, 0.47f, 0.86f, 0.05f))
        return Grey(0.8f);  // the bails
    return kNone;
}

glm::vec4 Umpire(float x, float y) {
    if (InRoundBox(x, y, -0.8f, 0.45f, 0.8f, 0.58f, 0.05f)) return Grey(1);       // the brim
    // The crown starts at 0.55, below the brim's top of 0.58, so no gap opens between them.
    if (InRoundBox(x, y, -0.4f, 0.55f, 0.4f, 0.92f, 0.12f)) return Grey(1);       // the crown
    // The face reaches up to about 0.52, but the brim is tested earlier and covers its upper part.
    if (Ring(x, (y - 0.28f) * 1.1f) < 0.26f) return Grey(0.7f);                    // the face
    if (InRoundBox(x, y, -0.62f, -0.95f, 0.62f, 0.02f, 0.2f)) return Grey(1);     // the coat
    return kNone;
}

// The light is 1 at (-0.35, 0.35) and falls with distance from there, never below 0.55. It scales
// leather, seam and stitches alike, so they shade together.
glm::vec4 Ball(float x, float y) {
    const float r = Ring(x, y);
    if (r > 0.96f) return kNone;
    // Lit from the upper left; the seam a curved band across, stitched.
    const float light = 0.55f + 0.45f * std::clamp(1.0f - Ring(x + 0.35f, y - 0.35f) * 0.8f, 0.0f, 1.0f);
    const float seam = std::abs(x - 0.18f * std::sin(y * 2.2f));
    if (seam < 0.05f) return {0.96f * light, 0.94f * light, 0.9f * light, 1};
    // Adding 2 keeps the fmod argument positive for negative y. Each 0.16 of height has a stitch
    // over its first 0.06, on both sides of the seam.
    if (seam < 0.12f && std::fmod(y + 2.0f, 0.16f) < 0.06f) return {0.95f * light, 0.9f * light, 0.85f * light, 1};
    return {0.78f * light, 0.08f * light, 0.08f * light, 1};
}

} // namespace

void GameIcons::Register() {
    // Keeps the finished textures between calls, so a repeat call registers the same ones again
    // without redrawing them.
    static std::map<std::string, std::shared_ptr<engine::Texture>> made;
    const std::vector<std::pair<const char*, TextureFactory::Shade>> icons{
        {kCoin, Coin},
        {kGear, Gear},
        {kSound, Speaker},
        {kShop, Bag},
        {kWheel, Wheel},
        {kGift, Gift},
        {kTrophy, Trophy},
        {kRate, Rate},
        {kPlay, Play},
        {kBat, Bat},
        {kStumps, Stumps},
        {kUmpire, Umpire},
        {kBall, Ball},
    };
    auto& lib = engine::AssetLibrary::Instance();
    for (const auto& [name, shade] : icons) {
        // Looking up a new name inserts an empty pointer, and the reference lets the assignment
        // below fill that map entry.
        auto& tex = made[name];
        if (!tex) {
            tex = TextureFactory::Raster(96, 96, shade, 2);  // 2x2 samples a pixel: smooth, and quick at start-up
            tex->name = name;
        }
        lib.RegisterSprite(name, tex);
    }
}
