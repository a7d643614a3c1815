/*
 * Paints small textures pixel by pixel from discs and filled rectangles. Each picture starts its
 * own generator from the seed and consumes it in drawing order, so adding, dropping or reordering
 * a draw changes everything painted after it.
 */
#include "game/stadium/StadiumArt.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/render/TextureFactory.h"

using engine::ArtRandom;
using engine::Texture;
using engine::TextureFactory;
using engine::Vec4;

namespace {

// Tests pixel centres against the radius and clamps the loops to the texture, so a disc over the
// edge is cut off. Pixels are overwritten, alpha included, not blended.
void Disc(Texture& t, float cx, float cy, float r, const glm::u8vec4& c) {
    for (int y = std::max(0, int(cy - r)); y <= std::min(t.Height() - 1, int(cy + r)); ++y)
        for (int x = std::max(0, int(cx - r)); x <= std::min(t.Width() - 1, int(cx + r)); ++x)
            if ((x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy) <= r * r) t.SetPixel(x, y, c);
}

// A sponsor's mark in a w×h box at (x, y): a ring, a bar word and a chevron, mixed by the seed.
void Mark(Texture& t, int x, int y, int w, int h, ArtRandom& rng, const glm::u8vec4& ink, const glm::u8vec4& back) {
    // Kind 0 is a ring with solid letters, 1 a full disc with solid letters, 2 a ring with hollow
    // letters.
    const int kind = int(rng.Next() % 3);
    const float r = h * 0.32f;
    const float cx = x + h * 0.5f, cy = y + h * 0.5f;
    Disc(t, cx, cy, r, ink);
    // The ring's hole is a smaller disc in the background colour, so it has to be painted second.
    if (kind != 1) Disc(t, cx, cy, r * 0.55f, back);
    // The "name": blocks of letters after the mark.
    int px = x + h;
    const int letters = 3 + int(rng.Next() % 4);
    // A letter needs just over 8 pixels of room to start but may be 11 wide, so it can end up to 2
    // pixels past the box. On the sponsor card that is x 122, still inside the coloured field,
    // which ends at 124.
    for (int i = 0; i < letters && px + 8 < x + w; ++i) {
        const int lw = 6 + int(rng.Next() % 6);
        t.FillRect(px, int(y + h * 0.3f), lw, std::max(2, int(h * 0.4f)), ink);
        if (kind == 2) t.FillRect(px + 2, int(y + h * 0.42f), std::max(1, lw - 4), std::max(1, int(h * 0.16f)), back);
        px += lw + 3;
    }
}

} // namespace

std::shared_ptr<Texture> StadiumArt::AdStrip(const std::vector<Vec4>& colours, uint32_t seed) {
    // With no colours there is still one panel, in the default blue.
    const int panels = std::max<int>(1, int(colours.size()));
    constexpr int kPanelW = 128, kH = 32;
    auto t = std::make_shared<Texture>(kPanelW * panels, kH);
    t->name = "adstrip";
    ArtRandom rng(seed);
    const glm::u8vec4 white(245, 245, 240, 255);
    for (int p = 0; p < panels; ++p) {
        const Vec4 c = colours.empty() ? Vec4(0.2f, 0.3f, 0.7f, 1) : colours[size_t(p)];
        const auto back = TextureFactory::ToBytes(c);
        // A dark panel gets a white mark, a light one a dark mark.
        const bool light = c.r + c.g + c.b > 2.2f;
        // The three channels are summed: the default blue gives 0.2 + 0.3 + 0.7 = 1.2 and takes
        // the white ink, while pure white gives 3.0 and takes the dark one.
        const auto ink = light ? glm::u8vec4(30, 40, 60, 255) : white;
        t->FillRect(p * kPanelW, 0, kPanelW, kH, back);
        // The dark seam between panels goes on after the fill, which would cover it.
        t->FillRect(p * kPanelW, 0, 2, kH, glm::u8vec4(20, 20, 24, 255));
        Mark(*t, p * kPanelW + 10, 2, kPanelW - 14, kH - 4, rng, ink, back);
    }
    return t;
}

std::shared_ptr<Texture> StadiumArt::SponsorCard(const Vec4& colour, uint32_t seed) {
    constexpr int kW = 128, kH = 64;
    auto t = std::make_shared<Texture>(kW, kH, glm::u8vec4(245, 245, 240, 255));
    t->name = "sponsorcard";
    t->wrap = engine::TextureWrap::Clamp;
    ArtRandom rng(seed);
    const auto back = TextureFactory::ToBytes(colour);
    // The inset of 4 pixels leaves the pale base showing as the border.
    t->FillRect(4, 4, kW - 8, kH - 8, back);
    const bool light = colour.r + colour.g + colour.b > 2.2f;
    Mark(*t, 12, 14, kW - 20, kH - 28, rng, light ? glm::u8vec4(30, 40, 60, 255) : glm::u8vec4(245, 245, 240, 255), back);
    return t;
}

std::shared_ptr<Texture> StadiumArt::Tree(uint32_t seed) {
    constexpr int kW = 64, kH = 128;
    // The clear background is green rather than black, so filtering at the leaf edges has no dark
    // colour to mix in.
    auto t = std::make_shared<Texture>(kW, kH, glm::u8vec4(60, 90, 50, 0));
    t->name = "tree";
    t->wrap = engine::TextureWrap::Clamp;
    ArtRandom rng(seed);
    const glm::u8vec4 bark(92, 66, 44, 255);
    t->FillRect(kW / 2 - 3, kH - 40, 6, 40, bark);
    // The crown: overlapping clumps of leaves in a few greens, darker low down.
    for (int i = 0; i < 26; ++i) {
        // These ranges keep each clump inside the picture: x stays within 32 ± 18 ± 13, or 1 to
        // 63. The lowest leaves can reach y 95, overlapping the trunk top at 88.
        const float cx = kW * 0.5f + rng.Range(-18, 18), cy = rng.Range(14, kH - 46);
        const float r = rng.Range(7, 13);
        // Before the random part, a clump at y 14 gets a shade of about 1.06 and one at y 82 about
        // 0.88.
        const float shade = 0.75f + 0.35f * (1.0f - cy / kH) + rng.Range(-0.08f, 0.08f);
        const Vec4 leaf(0.2f * shade, 0.42f * shade, 0.16f * shade, 1);
        Disc(*t, cx, cy, r, TextureFactory::ToBytes(leaf));
    }
    return t;
}

std::shared_ptr<Texture> StadiumArt::OutfieldChecks(float span, float cell, float ringRadius, uint32_t seed) {
    constexpr int kSize = 256;
    auto t = std::make_shared<Texture>(kSize, kSize);
    t->name = "outfieldchecks";
    t->filter = engine::TextureFilter::Linear;
    ArtRandom rng(seed);
    const Vec4 light(0.37f, 0.63f, 0.26f, 1), dark(0.29f, 0.53f, 0.21f, 1), ring(0.25f, 0.47f, 0.18f, 1);
    const float metresPerPixel = span / kSize;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Metres from the middle, squares laid from the middle so the pitch sits in one.
            const float mx = (x + 0.5f) * metresPerPixel - span / 2, mz = (y + 0.5f) * metresPerPixel - span / 2;
            // The added half centres square 0 on the middle: with 10 m cells it spans -5 to 5 m.
            // The cell size must not be zero.
            const int cx = int(std::floor(mx / cell + 0.5f)), cz = int(std::floor(mz / cell + 0.5f));
            Vec4 c = ((cx + cz) & 1) ? light : dark;
            const float d = std::sqrt(mx * mx + mz * mz);
            // The ring replaces the square's colour and is 1.6 m wide. A span above about 410 m
            // makes a pixel wider than that, and the ring can break up.
            if (std::abs(d - ringRadius) < 0.8f) c = ring;
            t->SetPixel(x, y, TextureFactory::ToBytes(engine::JitterColor(c, 0.04f, rng)));
        }
    return t;
}
