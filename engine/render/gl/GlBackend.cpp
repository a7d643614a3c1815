/*
 * Draws 3D views and 2D overlays with OpenGL or OpenGL ES. Initialize must succeed on a current
 * context first; a frame then runs BeginFrame, DrawView for its views, DrawUi and EndFrame.
 * Meshes, textures and render textures get GPU copies on first use, kept in maps by address,
 * refreshed when their version or size changes and freed by Sweep when idle. The scene may go into
 * a smaller target, which ResolveScene stretches onto the frame before the overlay is drawn.
 * BindTarget keeps the framebuffer, the view size and flipY_ in step for the drawing code.
 */
#include "engine/render/gl/GlBackend.h"

#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlShaderSources.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <fmt/format.h>

namespace engine {

namespace {
// Uploaded copies not drawn for this many frames are freed (meshes and textures of objects that
// are gone); checked once a second at 60 frames per second.
constexpr uint64_t kEvictAfterFrames = 300;
constexpr uint64_t kSweepEvery = 60;

// A framebuffer with a colour and a depth-stencil renderbuffer of the given size, left bound.
// False (with nothing left to delete but what the names hold) when the driver refuses it.
bool CreateColorDepthTarget(int width, int height, GLuint& fbo, GLuint& color, GLuint& depth) {
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Zeroes the names too, as a framebuffer name of 0 is how the callers tell that no target exists.
void DeleteColorDepthTarget(GLuint& fbo, GLuint& color, GLuint& depth) {
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
    fbo = color = depth = 0;
}
} // namespace

GlBackend::GlBackend() : white_(Texture::White()) {}

// Deleting GL names needs the context they were made in, so the backend must go before the context
// does. Without a finished Initialize this makes no GL call.
GlBackend::~GlBackend() {
    if (!ready_) return;
    for (auto& [m, e] : meshes_) {
        glDeleteVertexArrays(1, &e.vao);
        glDeleteBuffers(1, &e.vbo);
        glDeleteBuffers(1, &e.ibo);
    }
    for (auto& [t, e] : textures_) glDeleteTextures(1, &e.id);
    for (auto& [t, e] : targets_) DeleteTarget(e);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiVbo_);
    glDeleteBuffers(1, &uiIbo_);
    ReleaseSceneTarget();
    UseDefaultTarget();
}

// ready_ is set last, so after a failed build DrawView, DrawUiInto and ReadPixels return at once.
// es_ has to be known before the programs are built, since Build takes it.
bool GlBackend::Initialize() {
    es_ = GlProgram::ContextIsEs();
    if (!mesh_.Build("mesh", glsl::kMeshVertex, glsl::kMeshFragment, es_) ||
        !sky_.Build("sky", glsl::kSkyVertex, glsl::kSkyFragment, es_) ||
        !ui_.Build("ui", glsl::kUiVertex, glsl::kUiFragment, es_)) {
        return false;
    }
    const GLuint p = mesh_.Id();
    auto u = [p](const char* n) { return glGetUniformLocation(p, n); };
    // The locations land in mu_ by position, so a new uniform must go into this list and into that
    // struct at the same place. A name the linker has dropped gives -1, which the glUniform calls
    // ignore.
    mu_ = {u("uModel"),        u("uNormalMatrix"), u("uViewProjection"), u("uBones"),    u("uSkinned"),
           u("uColor"),        u("uUvTransform"),  u("uSunDirection"),   u("uSunColor"), u("uAmbient"),
           u("uLit"),          u("uDoubleSided"),  u("uCameraPosition"), u("uFog"),      u("uFogColor"),
           u("uTexture")};
    skyInvVp_ = sky_.Uniform("uInverseViewProjection");
    skyCam_ = sky_.Uniform("uCameraPosition");
    skyTop_ = sky_.Uniform("uTop");
    skyHorizon_ = sky_.Uniform("uHorizon");
    skyBottom_ = sky_.Uniform("uBottom");
    uiScreen_ = ui_.Uniform("uScreen");
    uiTexture_ = ui_.Uniform("uTexture");
    uiFlip_ = ui_.Uniform("uFlipY");

    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glGenBuffers(1, &uiIbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    // The index buffer binding is stored in the vertex array, so DrawUiList need not bind it
    // again; the GL_ARRAY_BUFFER binding is not, so uiVbo_ is bound there by hand.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    ready_ = true;
    Log::Info(fmt::format("Renderer: {} on {} ({})", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                          reinterpret_cast<const char*>(glGetString(GL_RENDERER)), es_ ? "GLSL ES 3.00" : "GLSL 3.30"));
    return true;
}

// Sends frames into a target of this size instead of the default framebuffer until
// UseDefaultTarget. Asking for the current size again changes nothing; another size frees the old
// target first, so after a failure the default framebuffer is in use, not the former target.
bool GlBackend::UseOffscreenTarget(int width, int height) {
    if (fbo_ && width == targetW_ && height == targetH_) return true;
    UseDefaultTarget();
    if (!CreateColorDepthTarget(width, height, fbo_, colorRb_, depthRb_)) {
        Log::Error(fmt::format("Renderer: offscreen target {}x{} is not usable", width, height));
        // fbo_ holds a name even though the target is incomplete, so this call does delete it and
        // bind the default framebuffer.
        UseDefaultTarget();
        return false;
    }
    targetW_ = width;
    targetH_ = height;
    return true;
}

void GlBackend::UseDefaultTarget() {
    if (!fbo_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    DeleteColorDepthTarget(fbo_, colorRb_, depthRb_);
    targetW_ = targetH_ = 0;
}

void GlBackend::ReleaseSceneTarget() {
    if (!sceneFbo_) return;
    DeleteColorDepthTarget(sceneFbo_, sceneColorRb_, sceneDepthRb_);
    sceneTargetW_ = sceneTargetH_ = 0;
}

// Chooses where the scene goes this frame: a scale of 0.5 on a 1920 by 1080 frame gives a 960 by
// 540 target. sceneResolved_ set to true means the scene already lands in the frame and no copy is
// due.
void GlBackend::BindSceneTarget() {
    sceneW_ = std::max(1, static_cast<int>(std::lround(frameW_ * sceneScale_)));
    sceneH_ = std::max(1, static_cast<int>(std::lround(frameH_ * sceneScale_)));
    // At full scale or above, or when rounding leaves one side no smaller, the scene goes straight
    // to the frame and a scaled target from earlier is freed.
    if (sceneW_ >= frameW_ || sceneH_ >= frameH_) {
        sceneW_ = frameW_;
        sceneH_ = frameH_;
        ReleaseSceneTarget();
        sceneResolved_ = true;
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        return;
    }
    if (!sceneFbo_ || sceneTargetW_ != sceneW_ || sceneTargetH_ != sceneH_) {
        ReleaseSceneTarget();
        if (!CreateColorDepthTarget(sceneW_, sceneH_, sceneFbo_, sceneColorRb_, sceneDepthRb_)) {
            // Said once; the scene is then drawn at the frame's size.
            Log::Error(fmt::format("Renderer: scaled scene target {}x{} is not usable; drawing at {}x{}", sceneW_,
                                   sceneH_, frameW_, frameH_));
            ReleaseSceneTarget();
            // A scale of 1 sends the following frames down the direct path above, so the failing
            // allocation is not tried each time.
            sceneScale_ = 1.0f;
            sceneW_ = frameW_;
            sceneH_ = frameH_;
            sceneResolved_ = true;
            glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
            return;
        }
        sceneTargetW_ = sceneW_;
        sceneTargetH_ = sceneH_;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    sceneResolved_ = false;
}

// Called by DrawUi and again by EndFrame; the flag makes the second call do nothing, and also
// covers frames drawn without a scaled target.
void GlBackend::ResolveScene() {
    if (sceneResolved_) return;
    sceneResolved_ = true;
    // The scissor would cut the blit just as it cuts drawing.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    // Colour only: GL allows linear filtering for colour, while depth and stencil would demand
    // nearest. The scene's depth is therefore not carried over to the frame.
    glBlitFramebuffer(0, 0, sceneW_, sceneH_, 0, 0, frameW_, frameH_, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, frameW_, frameH_);
}

// The frame size must be settled before BindSceneTarget, which derives the scene size from it. The
// frame count survives the reset of the statistics, and the others start afresh. With an offscreen
// target in use, its size overrides the arguments.
void GlBackend::BeginFrame(int width, int height) {
    const uint64_t frames = stats_.frames;
    stats_ = RenderStats{};
    stats_.frames = frames;
    ++frame_;
    frameW_ = fbo_ ? targetW_ : width;
    frameH_ = fbo_ ? targetH_ : height;
    BindSceneTarget();
    stats_.sceneWidth = sceneW_;
    stats_.sceneHeight = sceneH_;
    viewW_ = sceneW_;
    viewH_ = sceneH_;
    glViewport(0, 0, sceneW_, sceneH_);
    // glClear obeys the scissor and the depth mask, so leftovers of either would spare part of the
    // picture or the depth.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Gives the mesh's GPU copy, uploading it when the version differs from the one last sent; a
// change to the vertices without a new version is not seen. Null for an empty mesh, which
// DrawItems skips.
GlBackend::MeshEntry* GlBackend::Prepare(const Mesh& mesh) {
    if (mesh.indices.empty() || mesh.vertices.empty()) return nullptr;
    MeshEntry& e = meshes_[&mesh];
    // Marked before the early return, so an unchanged mesh in use is not swept.
    e.lastFrame = frame_;
    if (e.version == mesh.Version()) return &e;
    const bool fresh = e.vao == 0;
    if (fresh) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vbo);
        glGenBuffers(1, &e.ibo);
        glBindVertexArray(e.vao);
        glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
        // Recorded in the vertex array, which is why the branch for an existing mesh binds no
        // index buffer.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
        const GLsizei stride = sizeof(Vertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, bone)));
    } else {
        glBindVertexArray(e.vao);
        glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    }
    // A mesh that changes after its first upload is dynamic (trails, particles): stream it.
    const GLenum usage = fresh ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
    const size_t vb = mesh.vertices.size() * sizeof(Vertex), ib = mesh.indices.size() * sizeof(uint32_t);
    // Buffers grow but do not shrink: 100 vertices followed by 80 overwrite the front of the same
    // storage, and 120 allocate anew. The version is recorded after both uploads.
    if (vb > e.vboBytes || fresh) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vb), mesh.vertices.data(), usage);
        e.vboBytes = vb;
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vb), mesh.vertices.data());
    }
    if (ib > e.iboBytes || fresh) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ib), mesh.indices.data(), usage);
        e.iboBytes = ib;
    } else {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ib), mesh.indices.data());
    }
    e.version = mesh.Version();
    ++stats_.bufferUploads;
    return &e;
}

// Gives the framebuffer of a render texture, rebuilding it when the size differs. Its pixels start
// undefined; DrawUiInto clears them, and DrawView does so if the view asks for it.
GlBackend::TargetEntry* GlBackend::PrepareTarget(const RenderTexture& target) {
    TargetEntry& e = targets_[&target];
    e.lastFrame = frame_;
    if (e.fbo && e.width == target.Width() && e.height == target.Height()) return &e;
    DeleteTarget(e);
    e.width = target.Width();
    e.height = target.Height();
    // Kept with the entry, so FinishTarget goes by the setting the min filter was made for, even
    // if the texture's flag changes later.
    e.mipmaps = target.mipmaps;
    glGenTextures(1, &e.color);
    glBindTexture(GL_TEXTURE_2D, e.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, e.width, e.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Mipmapped: a screen seen across the ground is a fraction of its pixels wide.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, e.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    const GLint wrap = target.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glGenRenderbuffers(1, &e.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, e.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, e.width, e.height);
    glGenFramebuffers(1, &e.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, e.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, e.depth);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Building bound the new framebuffer, so the one in use before comes back, together with its
    // viewport.
    BindTarget(currentTarget_);
    if (!ok) {
        Log::Error(fmt::format("Renderer: render texture '{}' {}x{} is not usable", target.name, e.width, e.height));
        // Erased so that BindTarget, Prepare and HasContents find no half-built entry. The
        // reference e must not be used after the erase.
        DeleteTarget(e);
        targets_.erase(&target);
        return nullptr;
    }
    ++stats_.bufferUploads;
    return &e;
}

void GlBackend::DeleteTarget(TargetEntry& e) {
    if (e.fbo) glDeleteFramebuffers(1, &e.fbo);
    if (e.color) glDeleteTextures(1, &e.color);
    if (e.depth) glDeleteRenderbuffers(1, &e.depth);
    e.fbo = e.color = e.depth = 0;
}

// Switches drawing to a render texture or, for null or one without a framebuffer, back to the
// frame. viewW_, viewH_ and flipY_ change together here, because DrawView and the overlay place
// viewports and scissors by them.
void GlBackend::BindTarget(const RenderTexture* target) {
    currentTarget_ = target;
    const auto it = target ? targets_.find(target) : targets_.end();
    if (it != targets_.end() && it->second.fbo) {
        glBindFramebuffer(GL_FRAMEBUFFER, it->second.fbo);
        viewW_ = it->second.width;
        viewH_ = it->second.height;
        flipY_ = true;
    } else {
        currentTarget_ = nullptr;
        // Until the scene is resolved, drawing returns to the scaled target; afterwards, or
        // without one, to the frame itself.
        glBindFramebuffer(GL_FRAMEBUFFER, sceneResolved_ ? fbo_ : sceneFbo_);
        viewW_ = sceneW_;
        viewH_ = sceneH_;
        flipY_ = false;
    }
    glViewport(0, 0, viewW_, viewH_);
}

// Drawing fills just the largest level, so the smaller ones are rebuilt from it; without this a
// distant screen would show old or undefined pixels.
void GlBackend::FinishTarget(const RenderTexture& target) {
    const auto it = targets_.find(&target);
    if (it == targets_.end() || !it->second.mipmaps) return;
    glBindTexture(GL_TEXTURE_2D, it->second.color);
    glGenerateMipmap(GL_TEXTURE_2D);
}

// Gives the GL name to bind for a texture, uploading it if needed. Null and textures without
// pixels share the white entry, so there is always something to sample. An upload binds to the
// active texture unit, so the callers select unit 0 first.
GLuint GlBackend::Prepare(const Texture* texture) {
    if (texture && texture->IsRenderTarget()) {
        // What was last drawn into it; never the one being drawn into now (a camera that sees
        // its own screen shows it blank rather than reading and writing the same pixels).
        // Not drawn into yet, it shows white like a texture without pixels.
        const auto* target = static_cast<const RenderTexture*>(texture);
        if (const auto it = targets_.find(target); it != targets_.end() && target != currentTarget_) {
            // Being shown counts as use, so a screen drawn once and then just looked at is not
            // swept.
            it->second.lastFrame = frame_;
            return it->second.color;
        }
        texture = white_.get();
    }
    if (!texture || texture->Pixels().empty()) texture = white_.get();
    TextureEntry& e = textures_[texture];
    e.lastFrame = frame_;
    if (e.version == texture->Version()) return e.id;
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->Pixels().data());
    // Without mip levels the min filter must not ask for any, or GL treats the texture as
    // incomplete; it then takes the same value as the mag filter.
    const bool mips = texture->mipmaps && texture->filter != TextureFilter::Nearest;
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    const GLint mag = texture->filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    // Bilinear within the nearest mip level: trilinear costs software rasterisers and phones
    // noticeably more for a difference nobody sees on grass and crowds.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    !mips ? mag : texture->filter == TextureFilter::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    // Filter and wrap are applied along with the pixels, so changing them on a texture takes
    // effect at its next version.
    const GLint wrap = texture->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    e.version = texture->Version();
    ++stats_.bufferUploads;
    return e.id;
}

void GlBackend::DrawSky(const ViewDesc& view) {
    glUseProgram(sky_.Id());
    // The view already carries the flip for render textures, so the sky lines up with the items
    // there as well.
    const glm::mat4 inv = glm::inverse(view.projection * view.view);
    glUniformMatrix4fv(skyInvVp_, 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(skyCam_, 1, glm::value_ptr(view.cameraPosition));
    glUniform3fv(skyTop_, 1, glm::value_ptr(view.sky.top));
    glUniform3fv(skyHorizon_, 1, glm::value_ptr(view.sky.horizon));
    glUniform3fv(skyBottom_, 1, glm::value_ptr(view.sky.bottom));
    // Drawn after the opaque items at the far plane, so it only shades the pixels nothing else
    // covered (about a third of a stadium view).
    glEnable(GL_DEPTH_TEST);
    // Depth 1 at the far plane must still pass against a cleared depth of 1, which GL_LESS would
    // reject.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    // No attributes are fed, so the vertex shader has to form the three corners from the vertex
    // index.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    // DrawItems assumes that depth writes are on when it starts.
    glDepthMask(GL_TRUE);
}

// Draws one camera's view: clear, opaque items, sky, transparent items. The items must arrive
// sorted that way, as nothing is reordered here. An unusable target skips the view.
void GlBackend::DrawView(const ViewDesc& view, std::span<const DrawItem> items) {
    if (!ready_) return;
    ++stats_.views;
    if (view.target) {
        if (!PrepareTarget(*view.target)) return;
        BindTarget(view.target);
        ++stats_.targetDraws;
    }
    // The viewport is in fractions of the target: z of 0.5 on 1280 gives 640 pixels, and at least
    // 1 remains. In a render texture 100 high, a rect at y 0 and 0.25 tall starts at row 75.
    const int vw = std::max(1, static_cast<int>(view.viewport.z * viewW_));
    const int vh = std::max(1, static_cast<int>(view.viewport.w * viewH_));
    const int vx = static_cast<int>(view.viewport.x * viewW_);
    // The rect counts from the picture's bottom, which is the top of a render texture's rows.
    const int vy = flipY_ ? viewH_ - vh - static_cast<int>(view.viewport.y * viewH_) : static_cast<int>(view.viewport.y * viewH_);
    glViewport(vx, vy, vw, vh);
    const bool partial = vx != 0 || vy != 0 || vw != viewW_ || vh != viewH_;
    // glClear ignores the viewport, so a split view needs the scissor to leave its neighbours'
    // pixels alone.
    if (partial) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);
    }
    GLbitfield clear = 0;
    if (view.clearColorBuffer) {
        glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, view.clearColor.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (view.clearDepth) clear |= GL_DEPTH_BUFFER_BIT;
    glDepthMask(GL_TRUE);
    if (clear) glClear(clear);
    // Opaque items come first in the list; the sky goes between them and the transparent ones.
    const auto firstTransparent = std::find_if(items.begin(), items.end(), [](const DrawItem& i) {
        // An item without a material counts as opaque here, and DrawItems then skips it.
        return i.material && i.material->IsTransparent();
    });
    ViewDesc flipped;
    const ViewDesc* v = &view;
    if (flipY_) {
        // Upside down into a render texture, so its first row is the picture's top like every
        // other texture's; the triangles' winding turns with it (DrawItems).
        flipped = view;
        flipped.projection = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, -1.0f, 1.0f)) * view.projection;
        v = &flipped;
    }
    DrawItems(*v, std::span<const DrawItem>(items.begin(), firstTransparent));
    if (v->sky.enabled) DrawSky(*v);
    DrawItems(*v, std::span<const DrawItem>(firstTransparent, items.end()));
    if (partial) glDisable(GL_SCISSOR_TEST);
    if (view.target) {
        FinishTarget(*view.target);
        BindTarget(nullptr);
    }
    glViewport(0, 0, viewW_, viewH_);
}

// Draws a run of items with the mesh program. It sets up its state at the start because the sky
// and the overlay change the program, culling and blending in between.
void GlBackend::DrawItems(const ViewDesc& view, std::span<const DrawItem> items) {
    if (items.empty()) return;
    glUseProgram(mesh_.Id());
    const glm::mat4 vp = view.projection * view.view;
    const Lighting& l = view.lighting;
    glUniformMatrix4fv(mu_.viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
    glUniform3fv(mu_.sunDirection, 1, glm::value_ptr(glm::normalize(l.sunDirection)));
    glUniform3fv(mu_.sunColor, 1, glm::value_ptr(l.sunColor));
    glUniform3fv(mu_.ambient, 1, glm::value_ptr(l.ambient));
    glUniform3fv(mu_.cameraPosition, 1, glm::value_ptr(view.cameraPosition));
    glUniform3fv(mu_.fogColor, 1, glm::value_ptr(l.fogColor));
    glUniform1i(mu_.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    // Track state so runs of similar items cost only their uniforms.
    int cull = 1, blend = -1, depthWrite = 1, frontCw = -1, skinned = -1, lit = -1, fogOn = -1, twoSided = -1;
    // Values that no item can ask for make the first one set its state. cull and depthWrite start
    // at 1 instead, matching the culling enabled above and the depth mask the callers leave on.
    GLuint boundTex = ~0u, boundVao = ~0u;
    const glm::mat4* lastBones = nullptr;
    const Material* lastMaterial = nullptr;
    for (const DrawItem& item : items) {
        if (!item.mesh || !item.material) continue;
        MeshEntry* e = Prepare(*item.mesh);
        if (!e) continue;
        const Material& m = *item.material;
        const GLuint tex = Prepare(m.mainTexture.get());
        if (tex != boundTex) {
            glBindTexture(GL_TEXTURE_2D, tex);
            boundTex = tex;
        }
        if (e->vao != boundVao) {
            glBindVertexArray(e->vao);
            boundVao = e->vao;
        }
        const int wantBlend = m.IsTransparent() ? (m.blend == BlendMode::Additive ? 2 : 1) : 0;
        if (wantBlend != blend) {
            if (wantBlend == 0) {
                glDisable(GL_BLEND);
            } else {
                glEnable(GL_BLEND);
                if (wantBlend == 2) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
            // Transparent items are tested against the depth but do not write it, so they cannot
            // hide one another.
            const int wantWrite = wantBlend == 0 ? 1 : 0;
            if (wantWrite != depthWrite) {
                glDepthMask(wantWrite ? GL_TRUE : GL_FALSE);
                depthWrite = wantWrite;
            }
            blend = wantBlend;
        }
        const int wantCull = m.doubleSided ? 0 : 1;
        if (wantCull != cull) {
            wantCull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
            cull = wantCull;
        }
        // A mirrored object (negative scale, a left-hander's rig) turns its triangles around.
        const glm::mat4& basis = item.bones ? item.bones[0] : item.model;
        // Clockwise is the normal front. A mirror or a flip alone swaps it to counter-clockwise,
        // and the two together cancel out: a negative determinant with flipY_ set gives clockwise
        // again.
        const int wantCw = (glm::determinant(glm::mat3(basis)) < 0.0f) != flipY_ ? 0 : 1;
        if (wantCw != frontCw) {
            glFrontFace(wantCw ? GL_CW : GL_CCW);
            frontCw = wantCw;
        }
        const int wantSkinned = item.bones ? 1 : 0;
        if (wantSkinned != skinned) {
            glUniform1i(mu_.skinned, wantSkinned);
            skinned = wantSkinned;
        }
        if (item.bones) {
            // The parts of one character sit at the same depth, so they arrive together: their
            // shared bones go up once.
            if (item.bones != lastBones) {
                // Bones are compared by address, so the matrices must stay unchanged while the
                // list is drawn. The count is held between 1 and kMaxBones, so a longer rig sends
                // just its first bones.
                glUniformMatrix4fv(mu_.bones, static_cast<GLsizei>(std::clamp(item.boneCount, 1, kMaxBones)), GL_FALSE, glm::value_ptr(item.bones[0]));
                lastBones = item.bones;
            }
        } else {
            glUniformMatrix4fv(mu_.model, 1, GL_FALSE, glm::value_ptr(item.model));
            // The inverse transpose keeps normals at right angles to a surface scaled unevenly: a
            // scale of (2, 1, 1) multiplies the normal's x by 0.5.
            const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(item.model)));
            glUniformMatrix3fv(mu_.normalMatrix, 1, GL_FALSE, glm::value_ptr(nm));
        }
        if ((m.lit ? 1 : 0) != lit) {
            lit = m.lit ? 1 : 0;
            glUniform1i(mu_.lit, lit);
        }
        if ((m.doubleSided ? 1 : 0) != twoSided) {
            twoSided = m.doubleSided ? 1 : 0;
            glUniform1i(mu_.doubleSided, twoSided);
        }
        // The fog distances are the same for the whole list, so a change of the flag is the one
        // reason to send them again.
        if ((m.fog ? 1 : 0) != fogOn) {
            fogOn = m.fog ? 1 : 0;
            glUniform3f(mu_.fog, l.fogStart, l.fogEnd, static_cast<float>(fogOn));
        }
        if (&m != lastMaterial) {
            glUniform4fv(mu_.color, 1, glm::value_ptr(m.color));
            glUniform4f(mu_.uvTransform, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                        m.mainTextureOffset.y);
            lastMaterial = &m;
        }
        const SubMesh sm = item.mesh->GetSubMesh(item.subMesh);
        if (sm.indexCount == 0) continue;
        // The last argument is a byte offset into the index buffer: a first index of 300 gives
        // 1200.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(sm.firstIndex) * sizeof(uint32_t)));
        ++stats_.drawCalls;
        ++stats_.meshDraws;
        stats_.triangles += sm.indexCount / 3;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CW);
}

// The scene is resolved even for an empty list. The overlay then draws at the frame's full size,
// whatever the scene's scale, so views of the frame must come before it.
void GlBackend::DrawUi(const UiDrawList& list) {
    ResolveScene();
    if (!ready_ || list.Empty()) return;
    DrawUiList(list, frameW_, frameH_);
}

// Draws a list as the whole content of a render texture; an empty list still clears it to its
// colour. Drawing goes back to the frame at the end.
void GlBackend::DrawUiInto(const RenderTexture& target, const UiDrawList& list) {
    if (!ready_ || !PrepareTarget(target)) return;
    BindTarget(&target);
    ++stats_.targetDraws;
    glDisable(GL_SCISSOR_TEST);
    glClearColor(target.clearColor.r, target.clearColor.g, target.clearColor.b, target.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!list.Empty()) DrawUiList(list, viewW_, viewH_);
    FinishTarget(target);
    BindTarget(nullptr);
}

// True while a GPU copy of the current size exists; a sweep or a new size makes it false until the
// next draw.
bool GlBackend::HasContents(const RenderTexture& target) const {
    const auto it = targets_.find(&target);
    return it != targets_.end() && it->second.fbo && it->second.width == target.Width() &&
           it->second.height == target.Height();
}

// Width and height are the pixel space of the list's positions, so the caller passes the size of
// whatever is bound.
void GlBackend::DrawUiList(const UiDrawList& list, int width, int height) {
    glUseProgram(ui_.Id());
    glUniform2f(uiScreen_, static_cast<float>(width), static_cast<float>(height));
    glUniform1f(uiFlip_, flipY_ ? -1.0f : 1.0f);
    glUniform1i(uiTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    // Later batches cover earlier ones by order alone, and with culling off a mirrored quad still
    // shows.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    const size_t vb = list.Vertices().size() * sizeof(UiVertex), ib = list.Indices().size() * sizeof(uint32_t);
    // Storage is allocated at twice the need: 1000 bytes reserve 2000, and lists up to that size
    // reuse it.
    if (vb > uiVboBytes_) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vb * 2), nullptr, GL_DYNAMIC_DRAW);
        uiVboBytes_ = vb * 2;
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vb), list.Vertices().data());
    if (ib > uiIboBytes_) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ib * 2), nullptr, GL_DYNAMIC_DRAW);
        uiIboBytes_ = ib * 2;
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ib), list.Indices().data());
    bool scissor = false;
    for (const UiBatch& b : list.Batches()) {
        if (b.indexCount == 0) continue;
        // A clip at x 10, y 20, 100 wide and 50 high in a frame 720 high starts 720 - 70 = 650
        // rows from the bottom.
        if (b.clip.z > 0) {
            glEnable(GL_SCISSOR_TEST);
            // Rows count from the top in a render texture (drawn upside down), from the bottom
            // in the frame.
            glScissor(b.clip.x, flipY_ ? b.clip.y : height - (b.clip.y + b.clip.w), b.clip.z, b.clip.w);
            scissor = true;
        } else if (scissor) {
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
        }
        glBindTexture(GL_TEXTURE_2D, Prepare(b.texture));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint32_t)));
        ++stats_.drawCalls;
        ++stats_.uiDraws;
        stats_.triangles += b.indexCount / 3;
    }
    if (scissor) glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

// Frees copies unused for over 300 frames: at frame 1000, one last used in 699 goes and one from
// 700 stays. The keys may point to destroyed objects, so they are not dereferenced. A mesh or
// texture still alive is uploaded again at its next use, but a render texture loses its picture
// until it is redrawn.
void GlBackend::Sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame_ - it->second.lastFrame > kEvictAfterFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastFrame > kEvictAfterFrames) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (frame_ - it->second.lastFrame > kEvictAfterFrames) {
            DeleteTarget(it->second);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlBackend::EndFrame() {
    // Needed for frames without an overlay, which have not copied the scaled scene yet.
    ResolveScene();
    ++stats_.frames;
    if (frame_ % kSweepEvery == 0) Sweep();
#ifdef __EMSCRIPTEN__
    // In a browser glGetError waits for the GPU process to catch up with everything submitted:
    // every frame it stalls the page (25 ms instead of 1 at 1830x824 in headless Chromium). GL
    // errors stick until read, so a look once a second still reports them.
    const GLenum err = frame_ % 60 == 0 ? glGetError() : GL_NO_ERROR;
#else
    const GLenum err = glGetError();
#endif
    // A fault that repeats every frame is reported a few times, not sixty times a second.
    if (err != GL_NO_ERROR && ++glErrors_ <= 5) {
        Log::Error(fmt::format("Renderer: GL error 0x{:x} this frame{}", err, glErrors_ == 5 ? " (further errors not shown)" : ""));
    }
}

// Waits until the GPU has completed the work sent so far, where Flush just hands it over.
void GlBackend::Finish() { glFinish(); }

void GlBackend::Flush() { glFlush(); }

// Reads the frame as RGBA rows from the top. A scaled scene is not in fbo_ before ResolveScene, so
// this belongs after DrawUi or EndFrame. fbo_ stays bound afterwards.
bool GlBackend::ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    if (!ready_ || frameW_ <= 0 || frameH_ <= 0) return false;
    width = frameW_;
    height = frameH_;
    // Widened before multiplying, so the byte count is not worked out in int.
    rgba.resize(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows start at the bottom; images start at the top.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from both ends, and with an odd height the middle one stays: 5 rows swap 0 with 4
    // and 1 with 3.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = rgba.data() + y * row;
        uint8_t* b = rgba.data() + (height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return true;
}

} // namespace engine
