#pragma once
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/UiDrawList.h"

#include <glm/glm.hpp>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class RenderTexture;

constexpr int kMaxBones = 16;

// One submission: a sub-mesh drawn with a material at a world matrix (engine space). Skinned
// parts carry their bone matrices (rig space → world), which replace `model`.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    uint32_t subMesh = 0;
    const glm::mat4* bones = nullptr;  // kMaxBones matrices or null
    float viewDepth = 0.0f;            // for back-to-front sorting of transparent items
    int boneCount = kMaxBones;         // matrices of `bones` the skeleton uses
};

struct Lighting {
    glm::vec3 sunDirection = glm::normalize(glm::vec3(-0.35f, -0.8f, 0.45f));  // the way light travels
    glm::vec3 sunColor{1.0f, 0.97f, 0.9f};
    glm::vec3 ambient{0.42f, 0.45f, 0.5f};
    glm::vec3 fogColor{0.72f, 0.8f, 0.9f};
    float fogStart = 120.0f;
    float fogEnd = 450.0f;
};

// A vertical gradient behind everything: zenith, horizon and below-horizon colours.
struct Sky {
    bool enabled = true;
    glm::vec3 top{0.25f, 0.48f, 0.85f};
    glm::vec3 horizon{0.75f, 0.85f, 0.95f};
    glm::vec3 bottom{0.45f, 0.5f, 0.45f};
};

// One camera's view of the world. `view` maps engine world space into GL eye space (the Z flip
// of the left-handed engine is folded in), `projection` is a GL projection.
struct ViewDesc {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec4 viewport{0, 0, 1, 1};  // normalized x, y (from bottom-left), w, h
    glm::vec4 clearColor{0.2f, 0.2f, 0.25f, 1.0f};
    bool clearColorBuffer = true;
    bool clearDepth = true;
    Lighting lighting;
    Sky sky;
    // Drawn into this texture (viewport within it) instead of the frame; null: the frame.
    const RenderTexture* target = nullptr;
};

struct RenderStats {
    uint64_t frames = 0;
    uint32_t drawCalls = 0;      // last frame: every draw submitted to the device (3D, sky and UI)
    uint32_t meshDraws = 0;      // last frame: 3D items
    uint32_t uiDraws = 0;        // last frame: UI batches
    uint32_t triangles = 0;      // last frame
    uint32_t views = 0;          // last frame (those into render textures included)
    uint32_t targetDraws = 0;    // last frame: views and canvases drawn into render textures
    uint32_t bufferUploads = 0;  // last frame: meshes and textures (re)sent to the device
    int sceneWidth = 0, sceneHeight = 0;  // last frame: the pixels the 3D views were drawn at
};

// What a device does with a frame. The GL backend draws; the null backend only counts, so the
// scene walk, sorting and batching are testable without a GPU.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* Name() const = 0;

    virtual void BeginFrame(int width, int height) = 0;
    // Items are drawn in the given order (the renderer sorts opaque first, then transparent).
    virtual void DrawView(const ViewDesc& view, std::span<const DrawItem> items) = 0;
    virtual void DrawUi(const UiDrawList& list) = 0;
    // Draws 2D geometry laid out on the target's own pixels (a world-space canvas) into it,
    // cleared to its clear colour first. Called before the frame's views that may sample it.
    virtual void DrawUiInto(const RenderTexture& target, const UiDrawList& list) = 0;
    // Whether the device still holds what was last drawn into the target (a backend without
    // pixels never does), so an unchanged canvas need not be drawn again.
    virtual bool HasContents(const RenderTexture& target) const = 0;
    virtual void EndFrame() = 0;
    // The last finished frame as RGBA rows, top row first. False where there are no pixels.
    virtual bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) = 0;

    const RenderStats& Stats() const { return stats_; }

    // The 3D views of the next frames are drawn at this share of the frame's size in each
    // direction (at most 1) and scaled up to fill it; the interface is drawn at the frame's own
    // size, so its text stays sharp. A backend without pixels ignores it.
    void SetSceneScale(float scale) { sceneScale_ = scale > 0.0f && scale < 1.0f ? scale : 1.0f; }
    float sceneScale() const { return sceneScale_; }

protected:
    RenderStats stats_;
    float sceneScale_ = 1.0f;
};

// Engine (left-handed, +Z forward) to GL eye space (right-handed, looking down -Z).
glm::mat4 EngineToGlEye();

} // namespace engine
