/*
 * Records what a frame submits and tallies it in stats_, without drawing. BeginFrame clears the
 * records, the draw calls add to them, and EndFrame counts the frame, so results stay readable
 * until the next BeginFrame.
 */
#include "engine/render/null/NullBackend.h"

namespace engine {

void NullBackend::BeginFrame(int width, int height) {
    width_ = width;
    height_ = height;
    items_.clear();
    views_.clear();
    canvasDraws_.clear();
    uiBatches_ = 0;
    // The frame count is a running total, so it is carried across the reset.
    const uint64_t frames = stats_.frames;
    stats_ = RenderStats{};
    stats_.frames = frames;
}

void NullBackend::DrawView(const ViewDesc& view, std::span<const DrawItem> items) {
    views_.push_back(view);
    ++stats_.views;
    if (view.target) ++stats_.targetDraws;
    if (view.sky.enabled) ++stats_.drawCalls;
    for (const DrawItem& item : items) {
        // An item lacking a mesh or material is neither recorded nor counted.
        if (!item.mesh || !item.material) continue;
        items_.push_back(item);
        ++stats_.meshDraws;
        ++stats_.drawCalls;
        stats_.triangles += item.mesh->GetSubMesh(item.subMesh).indexCount / 3;
    }
}

void NullBackend::DrawUi(const UiDrawList& list) {
    for (const UiBatch& b : list.Batches()) {
        if (b.indexCount == 0) continue;
        ++uiBatches_;
        ++stats_.uiDraws;
        ++stats_.drawCalls;
        stats_.triangles += b.indexCount / 3;
    }
}

void NullBackend::DrawUiInto(const RenderTexture& target, const UiDrawList& list) {
    size_t batches = 0;
    for (const UiBatch& b : list.Batches()) {
        if (b.indexCount == 0) continue;
        ++batches;
        ++stats_.drawCalls;
        stats_.triangles += b.indexCount / 3;
    }
    // Recorded even with zero batches, so an empty canvas still shows up. Only the target's
    // address is kept.
    canvasDraws_.push_back({&target, batches});
    ++stats_.targetDraws;
}

void NullBackend::EndFrame() { ++stats_.frames; }

// The outputs are left untouched.
bool NullBackend::ReadPixels(int&, int&, std::vector<uint8_t>&) { return false; }

} // namespace engine
