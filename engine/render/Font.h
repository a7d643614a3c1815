#pragma once
#include "engine/render/Texture.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One positioned glyph quad: screen rectangle (pixels, y down) and atlas uv corners.
struct GlyphQuad {
    glm::vec2 p0, p1;
    glm::vec2 uv0, uv1;
};

// A TrueType font baked into one atlas texture (printable ASCII and Latin-1) at a base pixel
// size; text at other sizes scales the quads, which linear filtering keeps readable.
class Font {
public:
    // Reads and bakes a .ttf file. Returns null with an error line if the file is missing or bad.
    static std::shared_ptr<Font> Load(const std::string& path, float basePixelHeight = 48.0f);
    static std::shared_ptr<Font> FromMemory(std::vector<uint8_t> ttf, float basePixelHeight, const std::string& name);

    const std::shared_ptr<Texture>& Atlas() const { return atlas_; }
    float BasePixelHeight() const { return base_; }
    // Line metrics at `pixelHeight`.
    float Ascent(float pixelHeight) const { return ascent_ * pixelHeight / base_; }
    float LineHeight(float pixelHeight) const { return (ascent_ - descent_ + lineGap_) * pixelHeight / base_; }
    // Width of the widest line of `text` (UTF-8, '\n' separates lines).
    float MeasureWidth(std::string_view text, float pixelHeight) const;
    // Quads for `text` with the first line's top-left at `origin`.
    std::vector<GlyphQuad> Layout(std::string_view text, glm::vec2 origin, float pixelHeight) const;

    static std::vector<uint32_t> DecodeUtf8(std::string_view text);

private:
    struct Glyph {
        uint16_t x0, y0, x1, y1;
        float xoff, yoff, xoff2, yoff2, advance;
    };
    const Glyph* Find(uint32_t codepoint) const;

    std::shared_ptr<Texture> atlas_;
    std::vector<Glyph> ascii_;   // 32..126
    std::vector<Glyph> latin1_;  // 160..255
    float base_ = 48.0f;
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
};

} // namespace engine
