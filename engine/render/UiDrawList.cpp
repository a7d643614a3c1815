/*
 * Gathers UI shapes as quads in one vertex list and one index list, cut into batches that share a
 * texture and a clip rectangle. The drawing calls go through the same steps: Keep holds the
 * texture, Begin opens a batch if needed, and PushQuad appends to the last batch. Batches follow
 * the order of the calls, so later shapes come after earlier ones. Batches store raw texture
 * pointers, and kept_ holds the references that keep them valid until Clear.
 */
#include "engine/render/UiDrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UiDrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    kept_.clear();
    clip_ = {0, 0, 0, 0};
}

// Affects only shapes added afterwards, since each batch stores its own copy of the rectangle. All
// zeros is the state without a clip.
void UiDrawList::SetClip(glm::ivec4 rect) { clip_ = rect; }
void UiDrawList::ClearClip() { clip_ = {0, 0, 0, 0}; }

void UiDrawList::Keep(const std::shared_ptr<Texture>& t) {
    // The last texture is tested first because runs of the same one are common; only then is the
    // whole list searched. Null, used for plain rectangles, is not stored.
    if (t && (kept_.empty() || kept_.back() != t) && std::find(kept_.begin(), kept_.end(), t) == kept_.end())
        kept_.push_back(t);
}

void UiDrawList::Begin(const Texture* texture) {
    // Only the last batch can grow, which preserves the order. A rectangle, an image and another
    // rectangle make three batches, as plain rectangles have a null texture.
    if (!batches_.empty() && batches_.back().texture == texture && batches_.back().clip == clip_) return;
    batches_.push_back(UiBatch{texture, static_cast<uint32_t>(indices_.size()), 0, clip_});
}

// Begin must have run first, because the count goes to the last batch. Corners go round the quad,
// and indices count from the start of the whole list: the second quad uses 4, 5, 6 and 4, 6, 7.
void UiDrawList::PushQuad(const glm::vec2 p[4], const glm::vec2 uv[4], const glm::vec4& color) {
    const auto base = static_cast<uint32_t>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back(UiVertex{p[i], uv[i], color});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    batches_.back().indexCount += 6;
}

void UiDrawList::AddRect(glm::vec2 pos, glm::vec2 size, const glm::vec4& color) {
    AddImage(pos, size, nullptr, color);
}

void UiDrawList::AddImage(glm::vec2 pos, glm::vec2 size, const std::shared_ptr<Texture>& texture,
                          const glm::vec4& color, glm::vec2 uv0, glm::vec2 uv1) {
    // Invisible shapes leave before Begin, so they cannot split a batch. Negative sizes pass and
    // give a mirrored quad.
    if (color.a <= 0.0f || size.x == 0.0f || size.y == 0.0f) return;
    Keep(texture);
    Begin(texture.get());
    const glm::vec2 p[4] = {pos, {pos.x + size.x, pos.y}, pos + size, {pos.x, pos.y + size.y}};
    const glm::vec2 uv[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    PushQuad(p, uv, color);
}

void UiDrawList::AddQuad(const glm::vec2 corners[4], const std::shared_ptr<Texture>& texture, const glm::vec4& color,
                         const glm::vec2 uvs[4]) {
    if (color.a <= 0.0f) return;
    Keep(texture);
    Begin(texture.get());
    PushQuad(corners, uvs, color);
}

void UiDrawList::AddOutline(glm::vec2 pos, glm::vec2 size, float t, const glm::vec4& color) {
    AddRect(pos, {size.x, t}, color);
    AddRect({pos.x, pos.y + size.y - t}, {size.x, t}, color);
    // The sides leave out the corners already covered by the top and bottom bars, so a translucent
    // colour is not drawn twice there. A height of 40 with t = 2 gives sides 36 tall.
    AddRect({pos.x, pos.y + t}, {t, size.y - 2 * t}, color);
    AddRect({pos.x + size.x - t, pos.y + t}, {t, size.y - 2 * t}, color);
}

void UiDrawList::AddFilled(glm::vec2 pos, glm::vec2 size, const std::shared_ptr<Texture>& texture,
                           const glm::vec4& color, FillMethod method, float amount, int origin, bool clockwise,
                           glm::vec2 uv0, glm::vec2 uv1) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    // Fractions of the image → uv inside the sprite's rectangle.
    auto uv = [&](glm::vec2 f) { return uv0 + (uv1 - uv0) * f; };
    switch (method) {
    case FillMethod::Horizontal:
        if (origin == 1) {  // from the right
            // Position and uv are cut alike, so the image is uncovered rather than squeezed: at
            // width 100 and amount 0.25 the quad starts 75 in and shows u fractions 0.75 to 1.
            AddImage({pos.x + size.x * (1 - amount), pos.y}, {size.x * amount, size.y}, texture, color,
                     uv({1 - amount, 0}), uv({1, 1}));
        } else {
            AddImage(pos, {size.x * amount, size.y}, texture, color, uv({0, 0}), uv({amount, 1}));
        }
        return;
    case FillMethod::Vertical:
        if (origin == 1) {  // from the top down
            AddImage(pos, {size.x, size.y * amount}, texture, color, uv({0, 0}), uv({1, amount}));
        } else {  // from the bottom up
            AddImage({pos.x, pos.y + size.y * (1 - amount)}, {size.x, size.y * amount}, texture, color,
                     uv({0, 1 - amount}), uv({1, 1}));
        }
        return;
    case FillMethod::Radial360: {
        // The fan calls PushQuad directly, so it needs its own test for a transparent colour.
        if (color.a <= 0.0f) return;
        Keep(texture);
        Begin(texture.get());
        // A fan of thin quads (each a degenerate triangle pair) from the centre. Angles are
        // measured clockwise on screen from twelve o'clock.
        const float start = origin == 0 ? 0.5f : origin == 1 ? 0.25f : origin == 3 ? 0.75f : 0.0f;
        const float dirSign = clockwise ? 1.0f : -1.0f;
        const glm::vec2 c = pos + size * 0.5f;
        // A full circle has 48 steps of 7.5 degrees; an amount of 0.1 gives 4.8, rounded up to 5.
        const int steps = std::max(1, static_cast<int>(std::ceil(amount * 48)));
        auto at = [&](float f) {
            const float a = (start + dirSign * f) * 6.2831853f;
            return glm::vec2(std::sin(a), -std::cos(a));
        };
        for (int i = 0; i < steps; ++i) {
            const glm::vec2 d0 = at(amount * i / steps), d1 = at(amount * (i + 1) / steps);
            // Points on the rectangle's border along each direction, so the fill covers corners.
            auto edge = [&](glm::vec2 d) {
                // Stretches the direction until its larger part reaches 0.5, the border of a unit
                // square about the centre: (0.6, -0.8) becomes (0.375, -0.5). The huge value
                // stands in for a division by nearly zero, so the other axis decides.
                const float sx = std::abs(d.x) > 1e-6f ? 0.5f / std::abs(d.x) : 1e9f;
                const float sy = std::abs(d.y) > 1e-6f ? 0.5f / std::abs(d.y) : 1e9f;
                return d * std::min(sx, sy);
            };
            const glm::vec2 e0 = edge(d0), e1 = edge(d1);
            // The centre is both first and last corner, which leaves the second triangle without
            // area.
            const glm::vec2 p[4] = {c, c + e0 * size, c + e1 * size, c};
            const glm::vec2 uvs[4] = {uv({0.5f, 0.5f}), uv(glm::vec2(0.5f) + e0), uv(glm::vec2(0.5f) + e1),
                                      uv({0.5f, 0.5f})};
            PushQuad(p, uvs, color);
        }
        return;
    }
    }
}

float UiDrawList::AddText(const Font& font, std::string_view text, glm::vec2 pos, glm::vec2 box, float px,
                          const glm::vec4& color, TextAlign align, bool centerVertically) {
    if (text.empty() || color.a <= 0.0f) return 0.0f;
    // Split into lines so each can be aligned on its own.
    std::vector<std::string_view> lines;
    size_t start = 0;
    // The loop runs one step past the last character so that the final line is stored too; "a\nb"
    // is cut at i = 1 and i = 3.
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    const float lineH = font.LineHeight(px);
    const float blockH = lineH * static_cast<float>(lines.size());
    // Two lines of 15 in a box 40 high start 5 down. A block taller than its box sticks out
    // equally above and below.
    float y = centerVertically ? pos.y + (box.y - blockH) * 0.5f : pos.y;
    Keep(font.Atlas());
    Begin(font.Atlas().get());
    float widest = 0.0f;
    for (std::string_view line : lines) {
        const float w = font.MeasureWidth(line, px);
        widest = std::max(widest, w);
        float x = pos.x;
        if (align == TextAlign::Center) x += (box.x - w) * 0.5f;
        if (align == TextAlign::Right) x += box.x - w;
        // Whole-pixel starts keep the glyphs sharp. y itself stays unrounded, so errors do not add
        // up: lines of 15.4 begin at 0, 15 and 31.
        for (const GlyphQuad& q : font.Layout(line, {std::round(x), std::round(y)}, px)) {
            const glm::vec2 p[4] = {q.p0, {q.p1.x, q.p0.y}, q.p1, {q.p0.x, q.p1.y}};
            const glm::vec2 uv[4] = {q.uv0, {q.uv1.x, q.uv0.y}, q.uv1, {q.uv0.x, q.uv1.y}};
            PushQuad(p, uv, color);
        }
        y += lineH;
    }
    return widest;
}

} // namespace engine
