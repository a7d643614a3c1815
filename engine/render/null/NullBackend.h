#pragma once
#include "engine/render/RenderBackend.h"

namespace engine {

// Draws nothing and counts everything: used by headless runs and tests.
class NullBackend : public RenderBackend {
public:
    const char* Name() const override { return "null"; }
    void BeginFrame(int width, int height) override;
    void DrawView(const ViewDesc& view, std::span<const DrawItem> items) override;
    void DrawUi(const UiDrawList& list) override;
    void DrawUiInto(const RenderTexture& target, const UiDrawList& list) override;
    // Keeps no pixels: every canvas is drawn every frame, so tests see each frame's lists.
    bool HasContents(const RenderTexture&) const override { return false; }
    void EndFrame() override;
    bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;

    // What the last frame submitted, for assertions.
    const std::vector<DrawItem>& LastItems() const { return items_; }
    const std::vector<ViewDesc>& LastViews() const { return views_; }
    size_t LastUiBatches() const { return uiBatches_; }
    // The render textures the last frame drew canvases into, with the UI batches of each.
    struct CanvasDraw {
        const RenderTexture* target;
        size_t batches;
    };
    const std::vector<CanvasDraw>& LastCanvasDraws() const { return canvasDraws_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    std::vector<DrawItem> items_;
    std::vector<ViewDesc> views_;
    std::vector<CanvasDraw> canvasDraws_;
    size_t uiBatches_ = 0;
    int width_ = 0, height_ = 0;
};

} // namespace engine
