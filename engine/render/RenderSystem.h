#pragma once
#include "engine/core/EngineSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/UiDrawList.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class CanvasTexture;
class CharacterRig;
class MeshRenderer;
class ParticleSystem;
class TextRenderer;
class TrailRenderer;

// The render phase of the frame loop. Live renderers, cameras, trails, particle systems, rigs,
// world texts and canvas textures register themselves while enabled. Each frame first fills the
// render textures: the cameras that draw into one (in depth order), then the world-space
// canvases; then every enabled screen camera (in depth order) gets the visible items, opaque
// sorted by state and transparent back to front, and the screen overlays (the UI) are drawn on
// top. Without a backend (headless runs) it does nothing.
class RenderSystem : public EngineSystem {
public:
    // Scene-wide light, fog and sky; scenes set these when they build.
    Lighting lighting;
    Sky sky;
    // Draw the plain-coloured opaque parts of each character as one merged mesh (rebuilt only
    // when a part, its mesh or its colour changes). Textured or see-through parts keep their own
    // draws. Off: every part slot is its own draw.
    bool batchCharacters = true;
    // Meshes with a low-detail version switch to it when the object is smaller than this on
    // screen (pixels across its bounds; a character's height). 0 turns the switch off.
    float lowDetailPixels = 70.0f;
    // The 3D views are drawn at most this many pixels high and scaled up to the screen, the
    // interface still at the screen's own pixels (a phone's dense screen would otherwise cost
    // several times the pixels of a plain one). 0: at the screen's size.
    int maxSceneHeight = 0;
    // Where the platform can draw the whole screen at fewer pixels than it has and let the system
    // scale it up (a browser's canvas on a dense phone screen), the drawing, interface included,
    // is kept at most this many pixels high. 0: the screen's own pixels.
    int maxScreenHeight = 0;
    // The share of the screen's size the 3D views are drawn at this frame (1: the whole size).
    float SceneScale() const;

    void SetBackend(RenderBackend* backend) { backend_ = backend; }
    RenderBackend* backend() const { return backend_; }
    void SetScreenSize(int width, int height);
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    // Adds a drawer called every frame after the 3D views, in order of `order` (then of
    // addition), to fill the screen overlay. Returns a token for RemoveOverlay.
    using Overlay = std::function<void(UiDrawList& list, int screenWidth, int screenHeight)>;
    int AddOverlay(Overlay overlay, int order = 0);
    void RemoveOverlay(int token);

    void Render() override;
    // The items of the last frame's views. Without a backend nothing draws them, so they are only
    // worked out when asked for, from the scene as it is then.
    const std::vector<DrawItem>& LastItems();
    // Saves the next rendered frame (the 3D views and the overlays, as shown) as a PNG at `path`
    // once that frame is drawn: a tool watching the game can take a picture at the exact moment
    // something happens instead of guessing it from outside. Without a backend that can read its
    // frame back (headless runs) the request is dropped with an error line.
    void CaptureNextFrame(const std::string& path);
    size_t PendingCaptures() const { return captures_.size(); }

    void Register(MeshRenderer* r);
    void Unregister(MeshRenderer* r);
    void Register(Camera* c);
    void Unregister(Camera* c);
    void Register(TrailRenderer* t);
    void Unregister(TrailRenderer* t);
    void Register(ParticleSystem* p);
    void Unregister(ParticleSystem* p);
    void Register(CharacterRig* r);
    void Unregister(CharacterRig* r);
    void Register(TextRenderer* t);
    void Unregister(TextRenderer* t);
    void Register(CanvasTexture* t);
    void Unregister(CanvasTexture* t);
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    size_t RendererCount() const { return renderers_.size(); }
    size_t RigCount() const { return rigs_.size(); }

    // Builds the view and the sorted, culled items one camera sees (used by Render).
    ViewDesc BuildView(const Camera& camera) const;
    void CollectItems(const Camera& camera, const ViewDesc& view, std::vector<DrawItem>& out);

private:
    std::vector<Camera*> EnabledCameras() const;

    RenderBackend* backend_ = nullptr;
    bool itemsPending_ = false;  // a frame went by headless: LastItems collects them
    int width_ = 1280, height_ = 720;
    std::vector<MeshRenderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<TrailRenderer*> trails_;
    std::vector<ParticleSystem*> particles_;
    std::vector<CharacterRig*> rigs_;
    std::vector<TextRenderer*> texts_;
    std::vector<CanvasTexture*> canvasTextures_;
    UiDrawList canvasUi_;
    // What each canvas texture was last drawn from: an unchanged one is not drawn again.
    std::unordered_map<const CanvasTexture*, uint64_t> canvasDrawn_;
    void DrawCanvasTextures();
    struct OverlayEntry {
        int token, order;
        Overlay fn;
    };
    std::vector<OverlayEntry> overlays_;
    int nextToken_ = 1;
    std::vector<DrawItem> items_;
    UiDrawList ui_;
    std::vector<std::string> captures_;
    void WriteCaptures();

    struct PartKey {
        const Mesh* mesh;
        uint64_t version;
        uint32_t subMesh;
        glm::vec4 color;
        bool operator==(const PartKey&) const = default;
    };
    struct RigBatch {
        std::vector<PartKey> key;
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
    };
    const Mesh* MergedRig(const CharacterRig* rig, int detail, const std::vector<PartKey>& parts);
    // Per rig, one merged mesh for each level of detail.
    std::unordered_map<const CharacterRig*, std::array<RigBatch, 2>> rigBatches_;
};

} // namespace engine
