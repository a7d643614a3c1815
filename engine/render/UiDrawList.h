#pragma once
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

struct UiVertex {
    glm::vec2 position;  // screen pixels, origin top-left, y down
    glm::vec2 uv;
    glm::vec4 color;
};

// A run of indices drawn with one texture; consecutive additions with the same texture and clip
// share a batch, so a whole panel of fills and text usually costs one or two draws.
struct UiBatch {
    const Texture* texture = nullptr;  // null: white
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    glm::ivec4 clip{0, 0, 0, 0};  // x, y, w, h in pixels; w == 0 means unclipped
};

enum class TextAlign { Left, Center, Right };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Immediate-mode 2D geometry for the screen overlay: rectangles, images, outlines, fills and
// text. The UI layer walks its widget tree into one of these each frame; the backend draws it
// after the 3D view in a single pass.
class UiDrawList {
public:
    void Clear();

    void AddRect(glm::vec2 pos, glm::vec2 size, const glm::vec4& color);
    void AddImage(glm::vec2 pos, glm::vec2 size, const std::shared_ptr<Texture>& texture, const glm::vec4& color,
                  glm::vec2 uv0 = {0, 0}, glm::vec2 uv1 = {1, 1});
    // Any four corners (clockwise from top-left): rotated widgets, wheels.
    void AddQuad(const glm::vec2 corners[4], const std::shared_ptr<Texture>& texture, const glm::vec4& color,
                 const glm::vec2 uvs[4]);
    void AddOutline(glm::vec2 pos, glm::vec2 size, float thickness, const glm::vec4& color);
    // An image showing only `amount` (0..1) of itself. `origin` is where the fill starts:
    // horizontal 0 left / 1 right, vertical 0 bottom / 1 top, radial 0 bottom / 1 right / 2 top /
    // 3 left; -1 picks left, bottom and top. Radial fills sweep clockwise unless told otherwise.
    void AddFilled(glm::vec2 pos, glm::vec2 size, const std::shared_ptr<Texture>& texture, const glm::vec4& color,
                   FillMethod method, float amount, int origin = -1, bool clockwise = true, glm::vec2 uv0 = {0, 0},
                   glm::vec2 uv1 = {1, 1});
    // Text inside a box: lines aligned horizontally by `align`, the block centred vertically
    // when `centerVertically`, else from the top. Returns the width of the widest line.
    float AddText(const Font& font, std::string_view text, glm::vec2 pos, glm::vec2 boxSize, float pixelHeight,
                  const glm::vec4& color, TextAlign align = TextAlign::Left, bool centerVertically = true);

    // Restricts later additions to a pixel rectangle (scroll views); ClearClip ends it.
    void SetClip(glm::ivec4 rect);
    void ClearClip();

    const std::vector<UiVertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    const std::vector<UiBatch>& Batches() const { return batches_; }
    // Textures referenced by batches stay alive until Clear().
    bool Empty() const { return indices_.empty(); }

private:
    void Begin(const Texture* texture);
    void PushQuad(const glm::vec2 p[4], const glm::vec2 uv[4], const glm::vec4& color);
    void Keep(const std::shared_ptr<Texture>& t);

    std::vector<UiVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UiBatch> batches_;
    std::vector<std::shared_ptr<Texture>> kept_;
    glm::ivec4 clip_{0, 0, 0, 0};
};

} // namespace engine
