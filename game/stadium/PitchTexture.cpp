/*
 * Paints the strip in two passes: a jittered soil colour for every pixel, then the creases as
 * filled rectangles on top. Crease positions are worked out in metres from the middle of the strip
 * and turned into pixels by two small helpers, so the markings keep their place whatever the size
 * of the plane.
 */
#include "game/stadium/PitchTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextureFactory.h"

using namespace engine;

std::shared_ptr<Texture> PitchTexture::Make(float widthMetres, float lengthMetres, float stumpsHalf, uint32_t seed) {
    constexpr float kPixelsPerMetre = 32.0f;
    const int w = std::max(8, static_cast<int>(widthMetres * kPixelsPerMetre));
    const int h = std::max(8, static_cast<int>(lengthMetres * kPixelsPerMetre));
    auto t = std::make_shared<Texture>(w, h);
    t->name = "pitch";
    t->wrap = TextureWrap::Clamp;
    // The one generator is drawn from pixel by pixel, so another loop order would give a different
    // picture for the same seed.
    ArtRandom rng(seed);
    const glm::vec4 soil(0.78f, 0.69f, 0.47f, 1.0f);
    const glm::vec4 grassy(0.60f, 0.62f, 0.38f, 1.0f);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Worn ends (where bowlers land and batsmen stand) are barer than the middle.
            const float along = std::abs((y + 0.5f) / h - 0.5f) * 2.0f;
            // `along` is 0 in the middle and 1 at either end. At 0.65 the wear is 0.5, which makes
            // the mix 0.775 soil; the middle stays at 0.55 and the ends reach 1.
            const float wear = glm::smoothstep(0.45f, 0.85f, along);
            glm::vec4 c = glm::mix(grassy, soil, 0.55f + 0.45f * wear);
            t->SetPixel(x, y, TextureFactory::ToBytes(JitterColor(c, 0.06f, rng)));
        }
    }
    const glm::u8vec4 white(245, 245, 240, 255);
    const int line = std::max(1, static_cast<int>(0.05f * kPixelsPerMetre));  // creases are 5 cm wide
    // Zero falls on the middle row: for a 22 m strip h is 704, so 0 gives row 352 and 11 gives
    // 704, just past the last row.
    auto rowOf = [&](float metresFromCentre) {
        return static_cast<int>((metresFromCentre / lengthMetres + 0.5f) * h);
    };
    auto colOf = [&](float metresFromCentre) {
        return static_cast<int>((metresFromCentre / widthMetres + 0.5f) * w);
    };
    constexpr float kPoppingCrease = 1.22f, kReturnCrease = 1.32f, kBowlingHalf = 1.32f;
    for (float end : {-1.0f, 1.0f}) {
        const float stumps = end * stumpsHalf;
        // The popping crease lies on the field side of the stumps: with stumps at 10.06 it is at
        // 8.84, and at -8.84 for the other end.
        const float popping = end * (stumpsHalf - kPoppingCrease);
        // Popping crease right across, bowling crease between the return creases.
        t->FillRect(0, rowOf(popping) - line / 2, w, line, white);
        const int bx0 = colOf(-kBowlingHalf), bx1 = colOf(kBowlingHalf);
        t->FillRect(bx0, rowOf(stumps) - line / 2, bx1 - bx0, line, white);
        // Return creases run from the popping crease back past the stumps.
        const int ry0 = std::min(rowOf(popping), rowOf(stumps + end * 1.0f));
        // At the negative end the row behind the stumps is the smaller one, so the min and max
        // keep the height positive at both ends.
        const int ry1 = std::max(rowOf(popping), rowOf(stumps + end * 1.0f));
        for (float side : {-kReturnCrease, kReturnCrease})
            t->FillRect(colOf(side) - line / 2, ry0, line, ry1 - ry0, white);
    }
    return t;
}
