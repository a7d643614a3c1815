/*
 * Turns the UI system's draw items into quads and text in a UiDrawList; the items count y upwards
 * from the bottom, the list downwards from the top. Draw and DrawCanvas first see to a measurer
 * backed by a real font, as text widths matter to the layout behind BuildDrawList, and then pass
 * the items in order through DrawItem. That takes the text or the image path, repeated with
 * offsets for an outline. Sprites and fonts are looked up by name in the AssetLibrary for each
 * item.
 */
#include "engine/render/UiRenderer.h"

#include "engine/render/AssetLibrary.h"
#include "engine/render/FontTextMeasurer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

glm::vec4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Nine patches: the corners keep their pixels (shrunk together where the rectangle is smaller
// than two margins), the edges stretch along one axis and the middle along both.
void DrawSliced(const Sprite& sprite, glm::vec2 pos, glm::vec2 size, UiDrawList& list, const glm::vec4& color) {
    const glm::vec2 texSize(sprite.texture->Width(), sprite.texture->Height());
    const glm::vec4 b = sprite.border;
    // The border holds left, top, right and bottom margins in x, y, z and w. Margins of 24 and 24
    // in a box 24 wide give fit 0.5, so both corners become 12 wide and the middle vanishes. The
    // floor of 1e-3 keeps a borderless axis from dividing by zero.
    const float fit = std::min({1.0f, size.x / std::max(b.x + b.z, 1e-3f), size.y / std::max(b.y + b.w, 1e-3f)});
    const float xs[4] = {pos.x, pos.x + b.x * fit, pos.x + size.x - b.z * fit, pos.x + size.x};
    const float ys[4] = {pos.y, pos.y + b.y * fit, pos.y + size.y - b.w * fit, pos.y + size.y};
    const glm::vec2 span = sprite.uv1 - sprite.uv0;
    // The margins are texels, so dividing by the texture size gives uv steps; the sign turns them
    // round for a sprite whose uvs run backwards. They are not scaled by fit, so a shrunk corner
    // still shows its whole picture.
    const float us[4] = {sprite.uv0.x, sprite.uv0.x + b.x / texSize.x * (span.x > 0 ? 1 : -1),
                         sprite.uv1.x - b.z / texSize.x * (span.x > 0 ? 1 : -1), sprite.uv1.x};
    const float vs[4] = {sprite.uv0.y, sprite.uv0.y + b.y / texSize.y * (span.y > 0 ? 1 : -1),
                         sprite.uv1.y - b.w / texSize.y * (span.y > 0 ? 1 : -1), sprite.uv1.y};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const glm::vec2 p(xs[col], ys[row]), q(xs[col + 1], ys[row + 1]);
            if (q.x - p.x <= 0.0f || q.y - p.y <= 0.0f) continue;
            list.AddImage(p, q - p, sprite.texture, color, {us[col], vs[row]}, {us[col + 1], vs[row + 1]});
        }
}

// The first case that applies wins: filled, then rotated, then sliced, then a plain stretched
// image. The shift is in the items' y-up pixels, so it is subtracted from y here.
void DrawImage(const UiDrawItem& item, UiDrawList& list, int screenH, const glm::vec4& color, glm::vec2 shift) {
    const Sprite sprite = AssetLibrary::Instance().GetSprite(item.sprite);
    const auto& tex = sprite.texture;
    // Screen rectangle with y flipped to the list's top-left origin.
    glm::vec2 pos(item.screenRect.x + shift.x, screenH - (item.screenRect.y + item.screenRect.height) - shift.y);
    glm::vec2 size(item.screenRect.width, item.screenRect.height);
    // Shrinks the side that is too long and centres the picture: a square sprite in a 200 by 100
    // box has 2 > 1, becomes 100 wide and moves right by 50.
    if (item.preserveAspect && tex && size.y > 0) {
        const float want = sprite.Aspect();
        if (size.x / size.y > want) {
            const float w = size.y * want;
            pos.x += (size.x - w) * 0.5f;
            size.x = w;
        } else {
            const float h = size.x / want;
            pos.y += (size.y - h) * 0.5f;
            size.y = h;
        }
    }
    if (item.imageType == ImageType::Filled) {
        const FillMethod m = item.fillMethod == ImageFillMethod::Horizontal ? FillMethod::Horizontal
                             : item.fillMethod == ImageFillMethod::Vertical ? FillMethod::Vertical
                                                                            : FillMethod::Radial360;
        list.AddFilled(pos, size, tex, color, m, item.fillAmount, item.fillOrigin, item.fillClockwise, sprite.uv0,
                       sprite.uv1);
        return;
    }
    if (std::abs(item.rotationDegrees) > 1e-3f) {
        // Corners come lower-left, upper-left, upper-right, lower-right with y up.
        const glm::vec2 c[4] = {{item.corners[1].x + shift.x, screenH - item.corners[1].y - shift.y},
                                {item.corners[2].x + shift.x, screenH - item.corners[2].y - shift.y},
                                {item.corners[3].x + shift.x, screenH - item.corners[3].y - shift.y},
                                {item.corners[0].x + shift.x, screenH - item.corners[0].y - shift.y}};
        const glm::vec2 a = sprite.uv0, b = sprite.uv1;
        const glm::vec2 uv[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
        list.AddQuad(c, tex, color, uv);
        return;
    }
    // DrawSliced reads the texture's size, so a sprite without a texture must not get there.
    if (item.imageType == ImageType::Sliced && tex && sprite.border != glm::vec4(0.0f)) {
        DrawSliced(sprite, pos, size, list, color);
        return;
    }
    list.AddImage(pos, size, tex, color, sprite.uv0, sprite.uv1);
}

void DrawText(const UiDrawItem& item, UiDrawList& list, int screenH, const glm::vec4& color, glm::vec2 shift) {
    auto font = AssetLibrary::Instance().GetFont(item.font);
    if (!font || item.lines.empty() || item.fontSize <= 0.0f) return;
    const float px = item.fontSize;
    const float lineH = item.lineHeight > 0.0f ? item.lineHeight : font->LineHeight(px);
    const float top = screenH - (item.screenRect.y + item.screenRect.height) - shift.y;
    const float blockH = lineH * static_cast<float>(item.lines.size());
    // The nine alignments count row by row: 5 gives row 1 and column 2, middle right.
    const int a = static_cast<int>(item.alignment);
    const int row = a / 3, col = a % 3;  // upper/middle/lower, left/centre/right
    float y = top;
    if (row == 1) y += (item.screenRect.height - blockH) * 0.5f;
    if (row == 2) y += item.screenRect.height - blockH;
    for (const std::string& line : item.lines) {
        const float w = font->MeasureWidth(line, px);
        float x = item.screenRect.x + shift.x;
        if (col == 1) x += (item.screenRect.width - w) * 0.5f;
        if (col == 2) x += item.screenRect.width - w;
        // Each line's box is lineH tall; the glyphs sit in its middle.
        const float lineTop = y + (lineH - font->LineHeight(px)) * 0.5f;
        // x already holds the alignment, so the text goes left-aligned into a box of its own
        // width. The position is rounded here while y keeps its fraction: a line height of 20.4
        // puts tops at 0, 20 and 41 without the error adding up.
        list.AddText(*font, line, {std::round(x), std::round(lineTop)}, {w, font->LineHeight(px)}, px, color,
                     TextAlign::Left, false);
        y += lineH;
    }
}

} // namespace

void UiRenderer::DrawItem(const UiDrawItem& item, UiDrawList& list, int screenH) {
    const glm::vec4 color = ToVec(item.color);
    auto draw = [&](const glm::vec4& c, glm::vec2 shift) {
        if (item.kind == UiDrawItem::Kind::Text) DrawText(item, list, screenH, c, shift);
        else DrawImage(item, list, screenH, c, shift);
    };
    if (item.outline && item.outlineColor.a > 0.0f) {
        const glm::vec2 d = item.outlineDistance;
        const glm::vec4 oc = ToVec(item.outlineColor);
        // The four diagonal copies go in first, so the item itself covers them: a distance of (1,
        // -1) gives (1, -1), (-1, -1), (1, 1) and (-1, 1).
        for (glm::vec2 s : {d, glm::vec2(-d.x, d.y), glm::vec2(d.x, -d.y), -d}) draw(oc, s);
    }
    draw(color, {0, 0});
}

namespace {
// Checks the type of the measurer in place, so a successful swap is not repeated; while the font
// is not found, the old measurer stays and the next call tries again.
void UseRealFont(UiSystem& ui) {
    if (!dynamic_cast<const FontTextMeasurer*>(&ui.textMeasurer())) {
        if (auto font = AssetLibrary::Instance().GetFont("")) ui.SetTextMeasurer(std::make_shared<FontTextMeasurer>(font));
    }
}
} // namespace

void UiRenderer::DrawCanvas(UiSystem& ui, const Canvas& canvas, UiDrawList& list, int height) {
    UseRealFont(ui);
    for (const UiDrawItem& item : ui.BuildDrawList(canvas)) DrawItem(item, list, height);
}

// The height alone is needed, for flipping y; x runs the same way in both systems.
void UiRenderer::Draw(UiSystem& ui, UiDrawList& list, int screenWidth, int screenHeight) {
    UseRealFont(ui);
    (void)screenWidth;
    for (const UiDrawItem& item : ui.BuildDrawList()) DrawItem(item, list, screenHeight);
}

} // namespace engine
