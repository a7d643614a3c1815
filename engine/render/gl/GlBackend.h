#pragma once
#include "engine/render/RenderBackend.h"
#include "engine/render/gl/GlProgram.h"

#include <memory>
#include <unordered_map>

namespace engine {

// Draws through the current GL ES 3 / GL 3.3 context. Meshes and textures are uploaded on first
// use and again when their version changes; copies unused for a while are released.
class GlBackend : public RenderBackend {
public:
    GlBackend();
    ~GlBackend() override;

    // Builds the shaders on the current context. False (with error lines) if the device cannot.
    bool Initialize();
    const char* Name() const override { return "gl"; }

    // Render into an offscreen colour+depth target of this size instead of the window.
    bool UseOffscreenTarget(int width, int height);
    // Back to the window's framebuffer.
    void UseDefaultTarget();
    // Frees the scaled scene's target (the next scaled frame makes it again).
    void ReleaseSceneTarget();

    void BeginFrame(int width, int height) override;
    void DrawView(const ViewDesc& view, std::span<const DrawItem> items) override;
    void DrawUi(const UiDrawList& list) override;
    void DrawUiInto(const RenderTexture& target, const UiDrawList& list) override;
    bool HasContents(const RenderTexture& target) const override;
    void EndFrame() override;
    bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;

    // Blocks until the device has finished the frame (benchmarks time whole frames with it).
    void Finish();
    // Hands the frame's commands to the device without waiting for them (an offscreen run, with
    // no swap to end its frames, calls it after each one).
    void Flush();

private:
    struct MeshEntry {
        GLuint vao = 0, vbo = 0, ibo = 0;
        uint64_t version = 0;
        uint64_t lastFrame = 0;
        size_t vboBytes = 0, iboBytes = 0;
    };
    struct TextureEntry {
        GLuint id = 0;
        uint64_t version = 0;
        uint64_t lastFrame = 0;
    };

    // A render texture's framebuffer: its colour texture (what materials sample) and depth.
    struct TargetEntry {
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        bool mipmaps = false;
        uint64_t lastFrame = 0;
    };

    MeshEntry* Prepare(const Mesh& mesh);
    GLuint Prepare(const Texture* texture);
    // Made (cleared to its clear colour) on first use and again when its size changes; null
    // when the driver refuses it.
    TargetEntry* PrepareTarget(const RenderTexture& target);
    void DeleteTarget(TargetEntry& e);
    // Binds a render texture's framebuffer, or the frame's scene target again (null).
    void BindTarget(const RenderTexture* target);
    void FinishTarget(const RenderTexture& target);
    void DrawUiList(const UiDrawList& list, int width, int height);
    void Sweep();
    void DrawSky(const ViewDesc& view);
    void DrawItems(const ViewDesc& view, std::span<const DrawItem> items);

    bool es_ = true;
    bool ready_ = false;
    GlProgram mesh_, sky_, ui_;
    struct {
        GLint model, normalMatrix, viewProjection, bones, skinned, color, uvTransform, sunDirection, sunColor, ambient,
            lit, doubleSided, cameraPosition, fog, fogColor, texture;
    } mu_{};
    GLint skyInvVp_ = -1, skyCam_ = -1, skyTop_ = -1, skyHorizon_ = -1, skyBottom_ = -1;
    GLint uiScreen_ = -1, uiTexture_ = -1;
    GLuint emptyVao_ = 0;
    GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
    size_t uiVboBytes_ = 0, uiIboBytes_ = 0;
    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<const Texture*, TextureEntry> textures_;
    std::unordered_map<const Texture*, TargetEntry> targets_;
    const RenderTexture* currentTarget_ = nullptr;  // being drawn into: never sampled meanwhile
    int viewW_ = 0, viewH_ = 0;  // the surface drawn on now: the scene, or a render texture
    bool flipY_ = false;         // drawing into a render texture: its rows run top first
    GLint uiFlip_ = -1;
    std::shared_ptr<Texture> white_;

    // Binds the target the 3D views go to this frame: the frame itself, or the smaller scene
    // target when the scene is scaled. ResolveScene scales that up into the frame (once a frame,
    // before the interface) and binds the frame again.
    void BindSceneTarget();
    void ResolveScene();

    GLuint fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    int targetW_ = 0, targetH_ = 0;
    int frameW_ = 0, frameH_ = 0;
    // The scaled scene's own target (kept while its size holds) and this frame's scene size.
    GLuint sceneFbo_ = 0, sceneColorRb_ = 0, sceneDepthRb_ = 0;
    int sceneTargetW_ = 0, sceneTargetH_ = 0;
    int sceneW_ = 0, sceneH_ = 0;
    bool sceneResolved_ = true;
    uint64_t frame_ = 0;
    int glErrors_ = 0;
};

} // namespace engine
