/*
 * Builds a mesh of textured quads, one per laid-out glyph, and keeps it until the text, font, line
 * height or alignment changes. Layout is done in atlas pixels and scaled to metres at the end. The
 * material is created by the first BuildMesh call, so GetMaterial gives null before that.
 */
#include "engine/render/TextRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/AssetLibrary.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace engine {

void TextRenderer::OnEnable() { Engine::Get().System<RenderSystem>().Register(this); }
void TextRenderer::OnDisable() {
    if (auto* s = Engine::Get().FindSystem<RenderSystem>()) s->Unregister(this);
}

const Mesh* TextRenderer::BuildMesh() {
    if (!material_) {
        material_ = std::make_shared<Material>("WorldText");
        material_->blend = BlendMode::Transparent;
        material_->lit = false;
    }
    // Colour lives in the material and the vertices stay white, so a new colour needs no rebuild.
    material_->color = color;
    // builtHeight_ starts at -1, so the first call with a positive lineHeight gets past this test
    // and builds.
    if (text == builtText_ && font == builtFont_ && lineHeight == builtHeight_ && alignment == builtAlign_)
        return hasGlyphs_ ? &mesh_ : nullptr;
    builtText_ = text;
    builtFont_ = font;
    builtHeight_ = lineHeight;
    builtAlign_ = alignment;
    mesh_.vertices.clear();
    mesh_.indices.clear();
    hasGlyphs_ = false;
    auto f = AssetLibrary::Instance().GetFont(font);
    if (!f || text.empty() || lineHeight <= 0.0f) {
        mesh_.MarkChanged();
        return nullptr;
    }
    material_->mainTexture = f->Atlas();
    const float px = f->BasePixelHeight();
    // With lineHeight 0.5 and an atlas line of 40 pixels, k is 0.0125, and a glyph 20 pixels wide
    // spans 0.25 m.
    const float k = lineHeight / f->LineHeight(px);  // metres per atlas pixel
    // Lines one under the other, the block centred on the origin.
    std::vector<std::string_view> lines;
    std::string_view rest = text;
    // The pieces are views into `text`. A newline at the end leaves an empty last line, which
    // still counts in the block's height.
    for (size_t nl; (nl = rest.find('\n')) != std::string_view::npos; rest = rest.substr(nl + 1)) lines.push_back(rest.substr(0, nl));
    lines.push_back(rest);
    const float blockH = f->LineHeight(px) * static_cast<float>(lines.size());
    const glm::vec3 n(0.0f, 0.0f, -1.0f);
    for (size_t i = 0; i < lines.size(); ++i) {
        const float w = f->MeasureWidth(lines[i], px);
        const float x0 = alignment == TextAlign::Left ? 0.0f : alignment == TextAlign::Center ? -w * 0.5f : -w;
        // Two lines of 40 pixels make a block of 80, so they start at -40 and 0.
        const float y0 = -blockH * 0.5f + f->LineHeight(px) * static_cast<float>(i);
        for (const GlyphQuad& q : f->Layout(lines[i], {x0, y0}, px)) {
            // Atlas pixels run y down; the world runs y up.
            const auto base = static_cast<uint32_t>(mesh_.vertices.size());
            mesh_.vertices.push_back(Vertex{{q.p0.x * k, -q.p0.y * k, 0}, n, q.uv0, Vec4(1)});
            mesh_.vertices.push_back(Vertex{{q.p1.x * k, -q.p0.y * k, 0}, n, {q.uv1.x, q.uv0.y}, Vec4(1)});
            mesh_.vertices.push_back(Vertex{{q.p1.x * k, -q.p1.y * k, 0}, n, q.uv1, Vec4(1)});
            mesh_.vertices.push_back(Vertex{{q.p0.x * k, -q.p1.y * k, 0}, n, {q.uv0.x, q.uv1.y}, Vec4(1)});
            MeshFactory::AddTriangle(mesh_, base, base + 1, base + 2);
            MeshFactory::AddTriangle(mesh_, base, base + 2, base + 3);
        }
    }
    hasGlyphs_ = !mesh_.indices.empty();
    mesh_.MarkChanged();
    return hasGlyphs_ ? &mesh_ : nullptr;
}

} // namespace engine
