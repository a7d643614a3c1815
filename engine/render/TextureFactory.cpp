/*
 * Paints textures in code, pixel by pixel, from plain formulas and a seeded generator. Float
 * colours from 0 to 1 become bytes through ToBytes. Where noise is used, the picture depends on
 * the order of the draws from ArtRandom as well as on the seed, so moving a draw or swapping two
 * loops changes it. Each maker finishes its pixels before handing out a new texture, so none has
 * to call MarkChanged().
 */
#include "engine/render/TextureFactory.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Takes one draw and scales red, green and blue by the same factor, so the brightness varies
// rather than the hue, until a channel clamps at 1. Alpha is kept.
glm::vec4 JitterColor(const glm::vec4& c, float amount, ArtRandom& rng) {
    const float k = 1.0f + rng.Range(-amount, amount);
    return glm::vec4(glm::clamp(glm::vec3(c) * k, 0.0f, 1.0f), c.a);
}

namespace {


// Paints the pixels whose centres lie within r of (cx, cy). With cx = 4 and r = 2.2 the loop tries
// columns 1 to 6 and the distance test keeps at most 2 to 5.
void FillCircle(Texture& t, float cx, float cy, float r, const glm::u8vec4& c) {
    for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
        for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            if (dx * dx + dy * dy <= r * r) t.SetPixel(x, y, c);
        }
}

} // namespace

std::shared_ptr<Texture> TextureFactory::Raster(int width, int height, const Shade& shade, int samples) {
    samples = std::max(1, samples);
    auto tex = std::make_shared<Texture>(width, height, glm::u8vec4(0));
    tex->wrap = TextureWrap::Clamp;
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) {
            glm::vec4 sum(0);
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const float x = ((px + (sx + 0.5f) / samples) / width) * 2 - 1;
                    const float y = 1 - ((py + (sy + 0.5f) / samples) / height) * 2;
                    const glm::vec4 c = shade(x, y);
                    // Colours are summed weighted by alpha, so empty samples don't darken an edge.
                    // If 3 of 9 samples are opaque white, the average is 1/3 in every channel;
                    // dividing by alpha below gives back pure white at alpha 1/3.
                    sum += glm::vec4(glm::vec3(c) * c.a, c.a);
                }
            sum /= static_cast<float>(samples * samples);
            const glm::vec3 rgb = sum.a > 0 ? glm::vec3(sum) / sum.a : glm::vec3(0);
            tex->SetPixel(px, py, ToBytes(glm::vec4(rgb, sum.a)));
        }
    return tex;
}

std::shared_ptr<Texture> TextureFactory::RoundedRect(int size, float radius, float lip) {
    const float half = size * 0.5f;
    return Raster(size, size, [=](float x, float y) {
        // Distance outside the rounded rectangle, in pixels (negative inside).
        const glm::vec2 p(std::abs(x) * half, std::abs(y) * half);
        // q is measured from the centre of the corner's arc. With size 32 and radius 8, the image
        // corner gives q = (8, 8) and 11.3 - 8 = 3.3, outside; the middle of a side gives q = (8,
        // -8) and 8 - 8 = 0, still inside.
        const glm::vec2 q = p - glm::vec2(half - radius);
        const float outside = glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
        if (outside > 0) return glm::vec4(0);
        // Lighter at the top, a shade darker towards the bottom, and a darker lip at the bottom edge.
        float shade = 0.9f + 0.1f * (y * 0.5f + 0.5f);
        // (1 + y) * half is the height above the bottom edge in pixels, the unit of lip.
        if ((1 + y) * half < lip) shade *= 0.72f;
        return glm::vec4(shade, shade, shade, 1);
    });
}

glm::u8vec4 TextureFactory::ToBytes(const glm::vec4& c) {
    // The clamp keeps the byte casts in range, and adding 0.5 makes their truncation round to
    // nearest: 0.5 becomes 128 and 1.0 stays 255.
    const glm::vec4 k = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return glm::u8vec4(static_cast<uint8_t>(k.r), static_cast<uint8_t>(k.g), static_cast<uint8_t>(k.b),
                       static_cast<uint8_t>(k.a));
}

std::shared_ptr<Texture> TextureFactory::Solid(const glm::vec4& color, int size) {
    auto t = std::make_shared<Texture>(size, size, ToBytes(color));
    t->name = "solid";
    return t;
}

std::shared_ptr<Texture> TextureFactory::Checker(const glm::vec4& a, const glm::vec4& b, int size, int cells) {
    auto t = std::make_shared<Texture>(size, size);
    t->name = "checker";
    // Squares are whole pixels, at least 1. When size doesn't divide evenly a cut-off square is
    // left at the end: 64 pixels in 6 cells gives squares of 10 and a strip of 4.
    const int cell = std::max(1, size / std::max(1, cells));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) t->SetPixel(x, y, ToBytes(((x / cell + y / cell) & 1) ? b : a));
    return t;
}

std::shared_ptr<Texture> TextureFactory::OutfieldStripes(int stripes, uint32_t seed) {
    constexpr int kSize = 256;
    auto t = std::make_shared<Texture>(kSize, kSize);
    t->name = "outfield";
    ArtRandom rng(seed);
    const glm::vec4 light(0.36f, 0.62f, 0.25f, 1.0f), dark(0.28f, 0.52f, 0.20f, 1.0f);
    stripes = std::max(1, stripes);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Odd bands are light. With 16 stripes each is 16 pixels wide, so x = 16 starts the
            // first light one. An odd count puts dark bands at both edges, which meet when the
            // texture repeats.
            const bool band = ((x * stripes) / kSize) & 1;
            t->SetPixel(x, y, ToBytes(JitterColor(band ? light : dark, 0.05f, rng)));
        }
    return t;
}

std::shared_ptr<Texture> TextureFactory::CrowdSheet(int columns, int rows, uint32_t seed) {
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    constexpr int kFrameW = 128, kFrameH = 64, kSeatW = 8, kSeatH = 16;
    auto t = std::make_shared<Texture>(kFrameW * columns, kFrameH * rows, glm::u8vec4(70, 72, 80, 255));
    t->name = "crowd";
    const glm::vec4 shirts[] = {{0.85f, 0.15f, 0.15f, 1}, {0.15f, 0.35f, 0.85f, 1}, {0.95f, 0.85f, 0.2f, 1},
                                {0.95f, 0.95f, 0.95f, 1}, {0.2f, 0.7f, 0.3f, 1},    {0.9f, 0.5f, 0.1f, 1},
                                {0.55f, 0.2f, 0.7f, 1},   {0.1f, 0.1f, 0.12f, 1}};
    const glm::vec4 skins[] = {{0.96f, 0.80f, 0.69f, 1}, {0.87f, 0.67f, 0.5f, 1}, {0.72f, 0.52f, 0.36f, 1},
                               {0.55f, 0.38f, 0.25f, 1}, {0.38f, 0.26f, 0.17f, 1}};
    for (int row = 0; row < rows; ++row) {
        // Each row has its own seed, so adding rows leaves the crowds above as they were.
        ArtRandom rng(seed + 97u * row);
        for (int sy = 0; sy < kFrameH / kSeatH; ++sy) {
            for (int sx = 0; sx < kFrameW / kSeatW; ++sx) {
                // A person's draws are all made before the loop over the frames, so shirt, skin
                // and timing stay the same from frame to frame.
                const auto shirt = ToBytes(JitterColor(shirts[rng.Next() % 8], 0.15f, rng));
                const auto skin = ToBytes(skins[rng.Next() % 5]);
                const float phase = rng.Unit();
                const bool waves = rng.Unit() < 0.45f;
                // The frames share out one full cycle, so the last leads back into the first: with
                // 4 columns and a phase of 0.9, p runs 0.9, 0.15, 0.4, 0.65.
                for (int col = 0; col < columns; ++col) {
                    // People rise, wave and sit through the frames; each person is out of step.
                    const float p = std::fmod(phase + static_cast<float>(col) / columns, 1.0f);
                    const float lift = waves ? std::sin(p * 6.2831853f) * 2.5f + 1.5f : 0.0f;
                    const int ox = col * kFrameW + sx * kSeatW, oy = row * kFrameH + sy * kSeatH;
                    // lift runs from -1 to 4 and its negative part counts as seated, so top lies
                    // between oy + 6 and oy + 2. Even the raised arms, which start 2 pixels
                    // higher, stay inside the seat's cell.
                    const int top = oy + 6 - static_cast<int>(std::max(0.0f, lift));
                    // The height is worked back from the seat's lower edge, so a rising body
                    // stretches instead of leaving a gap below it.
                    t->FillRect(ox + 1, top + 4, kSeatW - 2, oy + kSeatH - (top + 4), shirt);
                    FillCircle(*t, ox + kSeatW * 0.5f, static_cast<float>(top + 2), 2.2f, skin);
                    if (waves && lift > 1.5f) {  // arms up
                        t->FillRect(ox, top - 2, 1, 6, skin);
                        t->FillRect(ox + kSeatW - 1, top - 2, 1, 6, skin);
                    }
                }
            }
        }
    }
    return t;
}

std::shared_ptr<Texture> TextureFactory::Uniform(const glm::vec4& primary, const glm::vec4& secondary, uint32_t seed) {
    constexpr int kSize = 64;
    auto t = std::make_shared<Texture>(kSize, kSize);
    t->name = "uniform";
    ArtRandom rng(seed);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            glm::vec4 c = primary;
            if (y >= 18 && y < 26) c = secondary;                              // chest band
            // Comes after the band, so the side trims run across it.
            if (y < 4 || x < 3 || x >= kSize - 3) c = glm::mix(primary, secondary, 0.7f);  // collar, trims
            t->SetPixel(x, y, ToBytes(JitterColor(c, 0.03f, rng)));
        }
    return t;
}

std::shared_ptr<Texture> TextureFactory::Flag(const std::vector<glm::vec4>& bands, bool horizontal) {
    constexpr int kW = 48, kH = 32;
    auto t = std::make_shared<Texture>(kW, kH);
    t->name = "flag";
    t->wrap = TextureWrap::Clamp;
    // At least 1, so an empty list gives a plain white flag. Three horizontal bands over 32 rows
    // come out 11, 11 and 10 rows high.
    const int n = std::max<int>(1, static_cast<int>(bands.size()));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int i = horizontal ? (y * n) / kH : (x * n) / kW;
            t->SetPixel(x, y, ToBytes(bands.empty() ? glm::vec4(1.0f) : bands[i]));
        }
    return t;
}

std::shared_ptr<Texture> TextureFactory::Gradient(const glm::vec4& top, const glm::vec4& bottom, int height) {
    // Two rows at least, because the blend divides by Height() - 1; the first row is exactly top
    // and the last exactly bottom.
    auto t = std::make_shared<Texture>(1, std::max(2, height));
    t->name = "gradient";
    t->wrap = TextureWrap::Clamp;
    for (int y = 0; y < t->Height(); ++y)
        t->SetPixel(0, y, ToBytes(glm::mix(top, bottom, static_cast<float>(y) / (t->Height() - 1))));
    return t;
}

std::shared_ptr<Texture> TextureFactory::SoftDot(int size) {
    // Clear pixels are white too, so filtering at the rim blends in no dark colour.
    auto t = std::make_shared<Texture>(size, size, glm::u8vec4(255, 255, 255, 0));
    t->name = "softdot";
    t->wrap = TextureWrap::Clamp;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size * 2.0f - 1.0f, dy = (y + 0.5f) / size * 2.0f - 1.0f;
            // Falls from 1 at the centre to 0 at the rim, and the clamp holds the corners at 0.
            // Squaring it below softens the edge: halfway out, 0.5 becomes 0.25, a byte of 63.
            const float a = glm::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            t->SetPixel(x, y, glm::u8vec4(255, 255, 255, static_cast<uint8_t>(a * a * 255.0f)));
        }
    return t;
}

} // namespace engine
