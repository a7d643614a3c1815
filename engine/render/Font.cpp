/*
 * Bakes a TrueType font into one texture and turns UTF-8 text into line widths and textured quads.
 * Load reads the bytes and hands them to FromMemory, which packs two character ranges into a
 * coverage bitmap, records where the glyphs landed and copies the coverage into the texture's
 * alpha. MeasureWidth and Layout decode the text, look code points up with Find and step by the
 * glyph's advance, scaled by wanted height over baked height. Both step the same way, without
 * kerning, so measured widths match pen positions.
 */
#include "engine/render/Font.h"

#include "engine/core/Log.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <iterator>

namespace engine {

namespace {
constexpr int kAtlasSize = 1024;
constexpr int kAsciiFirst = 32, kAsciiCount = 95, kLatinFirst = 160, kLatinCount = 96;
} // namespace

std::shared_ptr<Font> Font::Load(const std::string& path, float basePixelHeight) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(fmt::format("Font: cannot open '{}'", path));
        return nullptr;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromMemory(std::move(data), basePixelHeight, path);
}

std::shared_ptr<Font> Font::FromMemory(std::vector<uint8_t> ttf, float basePixelHeight, const std::string& name) {
    stbtt_fontinfo info;
    // An empty buffer becomes offset -1 here, so stb never reads from it, and the short-circuit
    // below skips InitFont for a negative offset.
    const int offset = ttf.empty() ? -1 : stbtt_GetFontOffsetForIndex(ttf.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, ttf.data(), offset)) {
        Log::Error(fmt::format("Font: '{}' is not a TrueType font", name));
        return nullptr;
    }
    auto font = std::shared_ptr<Font>(new Font());
    font->base_ = basePixelHeight;
    // Converts font units to pixels so that ascent minus descent equals basePixelHeight. Descent
    // is negative, below the baseline, which is why LineHeight subtracts it.
    const float scale = stbtt_ScaleForPixelHeight(&info, basePixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    font->ascent_ = ascent * scale;
    font->descent_ = descent * scale;
    font->lineGap_ = gap * scale;

    std::vector<uint8_t> alpha(static_cast<size_t>(kAtlasSize) * kAtlasSize);
    stbtt_pack_context pack;
    std::vector<stbtt_packedchar> ascii(kAsciiCount), latin(kLatinCount);
    // Stride 0 means tightly packed rows; the 2 pixels of padding keep linear filtering from
    // picking up a neighbouring glyph.
    bool ok = stbtt_PackBegin(&pack, alpha.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr) != 0;
    if (ok) {
        stbtt_PackSetOversampling(&pack, 1, 1);
        ok = stbtt_PackFontRange(&pack, ttf.data(), 0, basePixelHeight, kAsciiFirst, kAsciiCount, ascii.data()) != 0;
        ok = ok && stbtt_PackFontRange(&pack, ttf.data(), 0, basePixelHeight, kLatinFirst, kLatinCount, latin.data()) != 0;
        // Runs even when a range failed to pack, because a successful PackBegin has allocated
        // memory to release.
        stbtt_PackEnd(&pack);
    }
    if (!ok) {
        Log::Error(fmt::format("Font: '{}' does not fit its atlas at {} px", name, basePixelHeight));
        return nullptr;
    }
    auto convert = [](const stbtt_packedchar& c) {
        return Glyph{c.x0, c.y0, c.x1, c.y1, c.xoff, c.yoff, c.xoff2, c.yoff2, c.xadvance};
    };
    std::transform(ascii.begin(), ascii.end(), std::back_inserter(font->ascii_), convert);
    std::transform(latin.begin(), latin.end(), std::back_inserter(font->latin1_), convert);

    // The colour stays white and only alpha carries the glyph shape, so text can be tinted and
    // filtered edges do not darken.
    auto atlas = std::make_shared<Texture>(kAtlasSize, kAtlasSize, glm::u8vec4(255, 255, 255, 0));
    atlas->name = name + " atlas";
    atlas->wrap = TextureWrap::Clamp;
    atlas->mipmaps = true;
    auto& px = atlas->MutablePixels();
    for (size_t i = 0; i < alpha.size(); ++i) px[i * 4 + 3] = alpha[i];
    font->atlas_ = std::move(atlas);
    return font;
}

// Does not return null for a font built by FromMemory, which fills both tables completely; callers
// dereference the result unchecked.
const Font::Glyph* Font::Find(uint32_t cp) const {
    if (cp >= kAsciiFirst && cp < static_cast<uint32_t>(kAsciiFirst + kAsciiCount)) return &ascii_[cp - kAsciiFirst];
    if (cp >= kLatinFirst && cp < static_cast<uint32_t>(kLatinFirst + kLatinCount)) return &latin1_[cp - kLatinFirst];
    return &ascii_['?' - kAsciiFirst];  // anything outside the atlas shows as a question mark
}

// The lead byte gives the number of continuation bytes, each adding six bits. For C3 A9, extra is
// 1, the mask 0x1F leaves 3, and (3 << 6) | 0x29 is 233, "é".
std::vector<uint32_t> Font::DecodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<uint8_t>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back('?');  // stray continuation byte or a truncated sequence
            ++i;
            continue;
        }
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool bad = false;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<uint8_t>(s[i + k]);
            if ((cc & 0xC0) != 0x80) bad = true;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (bad) {
            out.push_back('?');
            // Skips the lead byte alone, so a valid character right after a broken sequence is
            // still decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

float Font::MeasureWidth(std::string_view text, float pixelHeight) const {
    const float k = pixelHeight / base_;
    float widest = 0.0f, x = 0.0f;
    for (uint32_t cp : DecodeUtf8(text)) {
        // Newline must be caught before Find, which would turn it into a question mark.
        if (cp == '\n') {
            widest = std::max(widest, x);
            x = 0.0f;
            continue;
        }
        x += Find(cp)->advance * k;
    }
    return std::max(widest, x);
}

std::vector<GlyphQuad> Font::Layout(std::string_view text, glm::vec2 origin, float pixelHeight) const {
    std::vector<GlyphQuad> quads;
    const float k = pixelHeight / base_;
    const float inv = 1.0f / kAtlasSize;
    // Glyph offsets are relative to the baseline, so the pen starts one ascent below the requested
    // top edge.
    glm::vec2 pen(origin.x, origin.y + Ascent(pixelHeight));
    for (uint32_t cp : DecodeUtf8(text)) {
        if (cp == '\n') {
            pen = {origin.x, pen.y + LineHeight(pixelHeight)};
            continue;
        }
        const Glyph* g = Find(cp);
        if (g->x1 > g->x0 && cp != ' ') {
            quads.push_back(GlyphQuad{pen + glm::vec2(g->xoff, g->yoff) * k, pen + glm::vec2(g->xoff2, g->yoff2) * k,
                                      glm::vec2(g->x0, g->y0) * inv, glm::vec2(g->x1, g->y1) * inv});
        }
        pen.x += g->advance * k;
    }
    return quads;
}

} // namespace engine
