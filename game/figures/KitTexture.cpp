/*
 * Paints shirt textures pixel by pixel on the CPU and shares them between wearers. Shirt first
 * looks for a living texture with the same key; otherwise it fills the cloth and trim, then has
 * Print lay the name and number over them from the font atlas. Print samples glyphs through
 * Coverage and blends onto what is already there, so the cloth must be finished before the
 * lettering. ShirtNumber and BackName turn squad data into values that Shirt accepts, with 0 and
 * an empty name meaning that nothing is printed.
 */
#include "game/figures/KitTexture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/AssetLibrary.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFactory.h"

using engine::Texture;

namespace {

// Weighted brightness as an opaque grey; green counts most, so pure green gives 0.587 and pure
// blue 0.114.
glm::vec4 Luma(const glm::vec4& c) { return glm::vec4(glm::vec3(0.299f * c.r + 0.587f * c.g + 0.114f * c.b), 1.0f); }

// Coverage of the font atlas at a uv, blended between the four nearest texels.
float Coverage(const Texture& atlas, glm::vec2 uv) {
    // Texel centres lie at half positions, hence the shift. In an atlas 4 wide, u = 0.5 gives x =
    // 1.5, an even blend of texels 1 and 2.
    const float x = uv.x * atlas.Width() - 0.5f, y = uv.y * atlas.Height() - 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    auto at = [&](int px, int py) {
        // At the border a neighbour can fall outside, as with x0 = -1; clamping repeats the edge
        // texel.
        px = std::clamp(px, 0, atlas.Width() - 1);
        py = std::clamp(py, 0, atlas.Height() - 1);
        return atlas.GetPixel(px, py).a / 255.0f;
    };
    return glm::mix(glm::mix(at(x0, y0), at(x0 + 1, y0), fx), glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
}

// Draws `text` centred on x = centreX with its top at `top`, as tall as `height` pixels unless
// that would make it wider than `maxWidth`; an outline of `edge` pixels in `outline` keeps it
// readable on any shirt.
void Print(Texture& t, const engine::Font& font, const std::string& text, float centreX, float top, float height,
           float maxWidth, const glm::vec4& fill, const glm::vec4& outline, int edge) {
    if (text.empty()) return;
    float px = height;
    const float width = font.MeasureWidth(text, px);
    // Shrinks the height in proportion to the excess width. With 76.8 pixels allowed, a name
    // measuring 96 is drawn at 0.8 of its height. The width is then measured again, since centring
    // needs the final one.
    if (width > maxWidth && width > 0.0f) px *= maxWidth / width;
    // Layout puts the line's top at the origin; the capitals start about a fifth lower.
    const float w = font.MeasureWidth(text, px);
    const auto quads = font.Layout(text, {centreX - w * 0.5f, top - 0.2f * px}, px);
    const Texture& atlas = *font.Atlas();
    // The outlines of the whole line come before any fill; glyph by glyph, one letter's outline
    // would cover its neighbour's face.
    for (int pass = 0; pass < 2; ++pass) {
        const glm::vec4 colour = pass == 0 ? outline : fill;
        const int grow = pass == 0 ? edge : 0;
        for (const engine::GlyphQuad& q : quads) {
            const int x0 = static_cast<int>(std::floor(q.p0.x)) - grow, x1 = static_cast<int>(std::ceil(q.p1.x)) + grow;
            const int y0 = static_cast<int>(std::floor(q.p0.y)) - grow, y1 = static_cast<int>(std::ceil(q.p1.y)) + grow;
            // Clipped to the texture, so text that runs over an edge is cut off and not written
            // outside.
            for (int y = std::max(0, y0); y < std::min(t.Height(), y1); ++y)
                for (int x = std::max(0, x0); x < std::min(t.Width(), x1); ++x) {
                    // An edge of 2 taps at -2, 0 and 2 both ways, nine in all. In the fill pass
                    // `grow` is 0, and the step of at least 1 lets each loop run once and end.
                    float a = 0.0f;
                    // The outline is the glyph's coverage widened by the edge: the most of a few taps.
                    for (int dy = -grow; dy <= grow; dy += std::max(1, grow))
                        for (int dx = -grow; dx <= grow; dx += std::max(1, grow)) {
                            // Taps outside the quad are skipped, as their uv would reach into
                            // other glyphs of the atlas.
                            const glm::vec2 p(x + 0.5f + dx, y + 0.5f + dy);
                            if (p.x < q.p0.x || p.x > q.p1.x || p.y < q.p0.y || p.y > q.p1.y) continue;
                            const glm::vec2 f = (p - q.p0) / (q.p1 - q.p0);
                            a = std::max(a, Coverage(atlas, glm::mix(q.uv0, q.uv1, f)));
                        }
                    if (a <= 0.0f) continue;
                    const glm::u8vec4 under = t.GetPixel(x, y);
                    const glm::vec4 was = glm::vec4(under) / 255.0f;
                    // Coverage is the blend weight, so soft glyph edges mix with the cloth below,
                    // while the result stays opaque.
                    t.SetPixel(x, y, engine::TextureFactory::ToBytes(glm::vec4(glm::mix(glm::vec3(was), glm::vec3(colour), a), 1.0f)));
                }
        }
    }
}

} // namespace

int KitTexture::ShirtNumber(int squadIndex) {
    // A spread of numbers players like, so a side does not read 1 to 11 down the order.
    static constexpr int kNumbers[] = {18, 45, 7, 33, 10, 77, 63, 9, 24, 99, 1, 8, 14, 22, 31, 55, 3, 12, 19, 27};
    constexpr int kCount = static_cast<int>(std::size(kNumbers));
    // Gives 0 for a negative index, which Shirt leaves unprinted. Past the table the number
    // follows from the place: index 20 wears 60.
    if (squadIndex < 0) return 0;
    return squadIndex < kCount ? kNumbers[squadIndex] : 40 + squadIndex;
}

std::string KitTexture::BackName(const std::string& playerName) {
    std::string last = playerName;
    while (!last.empty() && last.back() == ' ') last.pop_back();
    // Trailing spaces are gone by now, so the last space does precede a word: "First Last " gives
    // "LAST". A single word is kept whole, and a blank name ends up empty.
    if (const auto space = last.rfind(' '); space != std::string::npos) last = last.substr(space + 1);
    // The cast to unsigned char is required, since toupper is undefined for negative values.
    for (char& c : last) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return last;
}

std::shared_ptr<Texture> KitTexture::Shirt(const TeamKit& kit, int number, const std::string& name, const Settings& s) {
    using Key = std::tuple<glm::vec4, glm::vec4, int, std::string, int>;
    // Vectors have no ordering of their own, so the key is flattened into plain numbers. The name
    // goes in by reference, which spares a string copy per comparison.
    struct Less {
        bool operator()(const Key& a, const Key& b) const {
            auto flat = [](const Key& k) {
                const auto& [c, d, n, t, size] = k;
                return std::make_tuple(c.r, c.g, c.b, c.a, d.r, d.g, d.b, d.a, n, std::cref(t), size);
            };
            return flat(a) < flat(b);
        }
    };
    // Weak pointers let a texture die with its last wearer; an entry whose texture has gone is
    // found but fails to lock, and the shirt is drawn anew.
    static std::map<Key, std::weak_ptr<Texture>, Less> cache;
    const Key key{kit.shirt, kit.helmet, number, name, s.size};
    if (auto it = cache.find(key); it != cache.end())
        if (auto live = it->second.lock()) return live;

    const int n = std::max(16, s.size);
    auto t = std::make_shared<Texture>(n, n, engine::TextureFactory::ToBytes(kit.shirt));
    t->name = "shirt " + std::to_string(number) + " " + name;
    const glm::vec4 trim = kit.helmet;
    // The torso in the team colour with side panels and a collar in the trim.
    for (int y = 0; y < n; ++y) {
        // Coordinates are taken at pixel centres, with v growing from the collar down. At 256
        // pixels the collar covers rows 0 to 8 and the cuff band rows 239 to 245.
        const float v = (y + 0.5f) / n;
        for (int x = 0; x < n; ++x) {
            const float u = (x + 0.5f) / n;
            glm::vec4 c = kit.shirt;
            if (v < 0.8f) {
                if (std::abs(u - 0.17f) < s.panelWidth || std::abs(u - 0.83f) < s.panelWidth) c = trim;
                if (v < 0.035f) c = trim;
            } else if (v > 0.935f && v < 0.96f) {
                c = trim;  // the cuff band of the sleeves
            }
            t->SetPixel(x, y, engine::TextureFactory::ToBytes(c));
        }
    }
    auto font = engine::AssetLibrary::Instance().GetFont("");
    // Without a usable font the shirt is still returned and cached, just without lettering.
    if (font && font->Atlas()) {
        // A shirt of (0.1, 0.2, 0.5) has a brightness of about 0.2, so it gets near-white ink
        // edged in the trim. A light shirt gets darkened trim with a near-white edge.
        const bool darkShirt = Luma(kit.shirt).r < 0.55f;
        const glm::vec4 ink = darkShirt ? glm::vec4(0.97f, 0.97f, 0.95f, 1.0f) : glm::vec4(glm::vec3(trim) * 0.6f, 1.0f);
        const glm::vec4 edge = darkShirt ? trim : glm::vec4(0.98f, 0.98f, 0.98f, 1.0f);
        const float width = s.backWidth * n;
        Print(*t, *font, name, 0.5f * n, s.nameTop * n, s.nameHeight * n, width, ink, edge, 1);
        // The number's outline grows with the texture, 2 pixels at 256, and never drops below 1.
        if (number > 0)
            Print(*t, *font, std::to_string(number), 0.5f * n, s.numberTop * n, s.numberHeight * n, width, ink, edge,
                  std::max(1, n / 128));
    }
    // Comes after the last pixel is written, so that the mark covers the lettering too.
    t->MarkChanged();
    // Sweeps out entries of dead textures each time a new shirt is made, so the map does not grow
    // with every kit ever shown.
    for (auto it = cache.begin(); it != cache.end();) it = it->second.expired() ? cache.erase(it) : std::next(it);
    cache[key] = t;
    return t;
}
