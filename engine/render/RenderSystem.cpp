#include "engine/render/RenderSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasTexture.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/render/CharacterRig.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

namespace {

template <class T>
void AddUnique(std::vector<T*>& v, T* p) {
    if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}
template <class T>
void RemoveFrom(std::vector<T*>& v, T* p) {
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

// Frustum planes (inward normals, world space) from a view-projection matrix.
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        // GLM stores columns, so transposing makes t[0] to t[3] the matrix rows. A point is inside
        // when -w <= x <= w, and likewise for y and z, which turns into row 3 plus or minus
        // another row.
        const glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        // Unit normals make the dot product in Sees a distance in world units, comparable with a
        // radius.
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    // A sphere is rejected only when wholly behind one plane: radius 2 with its centre 1.5 behind
    // stays, 2.5 behind goes. Some spheres near a corner pass though outside, which costs a draw
    // but hides nothing.
    bool Sees(const glm::vec3& c, float r) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

// A fingerprint of what a draw list puts into a target: its geometry, its textures (and their
// versions: a font's atlas grows) and the target's clear colour.
uint64_t Signature(const UiDrawList& list, const RenderTexture& target) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    mix(list.Vertices().data(), list.Vertices().size() * sizeof(UiVertex));
    mix(list.Indices().data(), list.Indices().size() * sizeof(uint32_t));
    for (const UiBatch& b : list.Batches()) {
        const uint64_t version = b.texture ? b.texture->Version() : 0;
        mix(&b.texture, sizeof(b.texture));
        mix(&version, sizeof(version));
        mix(&b.clip, sizeof(b.clip));
        mix(&b.firstIndex, sizeof(b.firstIndex));
        mix(&b.indexCount, sizeof(b.indexCount));
    }
    mix(&target.clearColor, sizeof(target.clearColor));
    return h;
}

} // namespace

void RenderSystem::SetScreenSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

int RenderSystem::AddOverlay(Overlay overlay, int order) {
    const int token = nextToken_++;
    overlays_.push_back({token, order, std::move(overlay)});
    std::stable_sort(overlays_.begin(), overlays_.end(), [](auto& a, auto& b) { return a.order < b.order; });
    return token;
}

void RenderSystem::RemoveOverlay(int token) {
    std::erase_if(overlays_, [token](const OverlayEntry& e) { return e.token == token; });
}

void RenderSystem::Register(MeshRenderer* r) { AddUnique(renderers_, r); }
void RenderSystem::Unregister(MeshRenderer* r) { RemoveFrom(renderers_, r); }
void RenderSystem::Register(Camera* c) { AddUnique(cameras_, c); }
void RenderSystem::Unregister(Camera* c) { RemoveFrom(cameras_, c); }
void RenderSystem::Register(TrailRenderer* t) { AddUnique(trails_, t); }
void RenderSystem::Unregister(TrailRenderer* t) { RemoveFrom(trails_, t); }
void RenderSystem::Register(ParticleSystem* p) { AddUnique(particles_, p); }
void RenderSystem::Unregister(ParticleSystem* p) { RemoveFrom(particles_, p); }
void RenderSystem::Register(CharacterRig* r) { AddUnique(rigs_, r); }
void RenderSystem::Unregister(CharacterRig* r) {
    RemoveFrom(rigs_, r);
    rigBatches_.erase(r);
}
void RenderSystem::Register(TextRenderer* t) { AddUnique(texts_, t); }
void RenderSystem::Unregister(TextRenderer* t) { RemoveFrom(texts_, t); }
void RenderSystem::Register(CanvasTexture* t) { AddUnique(canvasTextures_, t); }
void RenderSystem::Unregister(CanvasTexture* t) {
    RemoveFrom(canvasTextures_, t);
    canvasDrawn_.erase(t);
}

ViewDesc RenderSystem::BuildView(const Camera& camera) const {
    ViewDesc v;
    // A camera drawing into a texture takes the texture's shape.
    const RenderTexture* target = camera.targetTexture.get();
    const float w = (target ? target->Width() : width_) * camera.rect.z;
    const float h = (target ? target->Height() : height_) * camera.rect.w;
    v.target = target;
    v.view = camera.ViewMatrix();
    v.projection = camera.ProjectionMatrix(w / std::max(1.0f, h));
    v.cameraPosition = camera.transform().position();
    v.viewport = camera.rect;
    v.clearColor = camera.backgroundColor;
    v.clearColorBuffer = camera.clearFlags == CameraClear::SolidColor;
    v.clearDepth = camera.clearFlags != CameraClear::Nothing;
    v.lighting = lighting;
    v.sky = sky;
    v.sky.enabled = sky.enabled && camera.clearFlags == CameraClear::Sky;
    if (camera.clearFlags == CameraClear::Sky && !sky.enabled) {
        v.clearColorBuffer = true;
    }
    return v;
}

void RenderSystem::CollectItems(const Camera& camera, const ViewDesc& view, std::vector<DrawItem>& out) {
    const glm::mat4 vp = view.projection * view.view;
    const Frustum frustum(vp);
    const size_t first = out.size();
    auto depthOf = [&](const glm::vec3& p) { return -(view.view * glm::vec4(p, 1.0f)).z; };
    // Plain parts of each character, merged after the walk (in the order the rigs were met).
    struct Pending {
        CharacterRig* rig;
        float depth;
        int detail;
        std::vector<PartKey> parts;
    };
    // Screen pixels per metre at one metre's depth (vertical).
    const float viewHeight = static_cast<float>(camera.targetTexture ? camera.targetTexture->Height() : height_);
    const float pixelsPerMetre = view.projection[1][1] * 0.5f * viewHeight * camera.rect.w;
    std::vector<Pending> pending;
    auto pendingFor = [&pending](CharacterRig* rig) -> Pending& {
        for (Pending& p : pending)
            if (p.rig == rig) return p;
        return pending.emplace_back(Pending{rig, 0.0f, 0, {}});
    };
    for (MeshRenderer* r : renderers_) {
        if (!r->mesh || r->MaterialCount() == 0) continue;
        if (!(camera.cullingMask & (1u << (r->layer & 31)))) continue;
        CharacterRig* rig = r->rig.Get();
        glm::mat4 model(1.0f);
        glm::vec3 centre;
        float radius;
        if (rig) {
            // Posed limbs stay within a couple of metres of the rig's origin.
            centre = rig->transform().position() + glm::vec3(0, 1, 0);
            radius = 2.2f * std::max(1.0f, glm::length(rig->transform().lossyScale()) / 1.7320508f);
        } else {
            model = r->transform().localToWorldMatrix();
            const glm::vec4 s = r->mesh->BoundingSphere();
            centre = glm::vec3(model * glm::vec4(glm::vec3(s), 1.0f));
            const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                          glm::length(glm::vec3(model[2]))});
            radius = s.w * scale;
        }
        if (!frustum.Sees(centre, radius)) continue;
        const float depth = depthOf(centre);
        // Far and small on screen: the coarse mesh, if there is one.
        const float across = rig ? 1.8f * radius / 2.2f : 2.0f * radius;
        const bool small = lowDetailPixels > 0.0f && depth > 0.0f && across * pixelsPerMetre / depth < lowDetailPixels;
        const Mesh* mesh = small && r->mesh->lowDetail ? r->mesh->lowDetail.get() : r->mesh.get();
        for (size_t slot = 0; slot < r->MaterialCount(); ++slot) {
            const Material* m = r->SharedMaterials()[slot].get();
            if (!m) continue;
            if (m->IsTransparent() && m->color.a <= 0.0f) continue;  // nothing to see: spare the draw
            if (rig && batchCharacters && !m->mainTexture && !m->IsTransparent() && m->lit && m->fog &&
                !m->doubleSided && m->renderQueue == 0) {
                Pending& p = pendingFor(rig);
                p.depth = depth;
                p.detail = small ? 1 : 0;
                p.parts.push_back(PartKey{mesh, mesh->Version(), static_cast<uint32_t>(slot), m->color});
                continue;
            }
            out.push_back(DrawItem{mesh, m, model, static_cast<uint32_t>(slot), rig ? rig->Bones() : nullptr, depth,
                                   rig ? rig->UploadBones() : kMaxBones});
        }
    }
    for (const Pending& p : pending) {
        if (const Mesh* merged = MergedRig(p.rig, p.detail, p.parts))
            out.push_back(DrawItem{merged, rigBatches_[p.rig][p.detail].material.get(), glm::mat4(1.0f), 0, p.rig->Bones(),
                                   p.depth, p.rig->UploadBones()});
    }
    const glm::vec3 eye = view.cameraPosition;
    const glm::quat cameraRotation = camera.transform().rotation();
    for (TextRenderer* t : texts_) {
        if (!(camera.cullingMask & (1u << (t->layer & 31)))) continue;
        const Mesh* m = t->BuildMesh();
        if (!m) continue;
        glm::mat4 model = t->transform().localToWorldMatrix();
        if (t->billboard) {
            // Keep position and scale, take the camera's turn so the text faces it.
            model = glm::translate(glm::mat4(1.0f), t->transform().position()) * glm::mat4_cast(cameraRotation) *
                    glm::scale(glm::mat4(1.0f), t->transform().lossyScale());
        }
        const glm::vec4 s = m->BoundingSphere();
        const glm::vec3 centre(model * glm::vec4(glm::vec3(s), 1.0f));
        const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1]))});
        if (!frustum.Sees(centre, s.w * scale)) continue;
        out.push_back(DrawItem{m, t->GetMaterial(), model, 0, nullptr, depthOf(centre)});
    }
    for (TrailRenderer* t : trails_) {
        if (!t->material) continue;
        if (const Mesh* m = t->BuildMesh(eye)) out.push_back(DrawItem{m, t->material.get(), glm::mat4(1.0f), 0, nullptr, depthOf(t->transform().position())});
    }
    const glm::mat4 inv = glm::inverse(view.view);
    const glm::vec3 right = glm::vec3(inv[0]), up = glm::vec3(inv[1]);
    for (ParticleSystem* p : particles_) {
        if (!p->material) continue;
        if (const Mesh* m = p->BuildMesh(right, up)) out.push_back(DrawItem{m, p->material.get(), glm::mat4(1.0f), 0, nullptr, depthOf(p->transform().position())});
    }
    // Opaque first by queue, then near to far: hidden pixels then fail the depth test before
    // they are shaded, which matters more to a software or tiled GPU than a few extra state
    // changes. Transparent items follow from far to near so they blend correctly.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), [](const DrawItem& a, const DrawItem& b) {
        const bool ta = a.material->IsTransparent(), tb = b.material->IsTransparent();
        if (ta != tb) return !ta;
        if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
        if (ta) return a.viewDepth > b.viewDepth;
        return a.viewDepth < b.viewDepth;
    });
}

const Mesh* RenderSystem::MergedRig(const CharacterRig* rig, int detail, const std::vector<PartKey>& parts) {
    RigBatch& b = rigBatches_[rig][detail];
    // The key lists mesh, version, slot and colour in order, so a changed, added or reordered part
    // forces a rebuild. Keeping one batch per detail level lets a rig switch between them without
    // rebuilding.
    if (b.mesh && b.key == parts) return b.mesh.get();
    b.key = parts;
    if (!b.mesh) {
        b.mesh = std::make_shared<Mesh>();
        b.mesh->name = "MergedRig";
        b.material = std::make_shared<Material>("MergedRig");
    }
    Mesh& m = *b.mesh;
    m.vertices.clear();
    m.indices.clear();
    for (const PartKey& p : parts) {
        const SubMesh sm = p.mesh->GetSubMesh(p.subMesh);
        // Each part's indices count from its own first vertex. After a part of 100 vertices, index
        // 5 of the next becomes 105.
        const auto base = static_cast<uint32_t>(m.vertices.size());
        for (const Vertex& v : p.mesh->vertices) {
            Vertex w = v;
            w.color *= p.color;  // the part's material colour, baked in
            m.vertices.push_back(w);
        }
        for (uint32_t i = 0; i < sm.indexCount; ++i) m.indices.push_back(base + p.mesh->indices[sm.firstIndex + i]);
    }
    m.MarkChanged();
    return m.indices.empty() ? nullptr : b.mesh.get();
}

std::vector<Camera*> RenderSystem::EnabledCameras() const {
    std::vector<Camera*> cams;
    for (Camera* c : cameras_)
        if (c->enabled()) cams.push_back(c);
    // Those drawing into textures first: the screen's views may show them.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) {
        const bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
        return ta != tb ? ta : a->depth < b->depth;
    });
    return cams;
}

const std::vector<DrawItem>& RenderSystem::LastItems() {
    // Clearing the flag makes this run once per headless frame; more calls return the same list
    // until Render sets it again.
    if (itemsPending_) {
        itemsPending_ = false;
        items_.clear();
        for (Camera* c : EnabledCameras()) CollectItems(*c, BuildView(*c), items_);
    }
    return items_;
}

void RenderSystem::Render() {
    // Poses are kept up to date headless too: a bone's world matrix is for the game to read.
    for (CharacterRig* r : rigs_) r->UpdateBones();
    items_.clear();
    if (!backend_) {
        itemsPending_ = true;
        WriteCaptures();
        return;
    }
    itemsPending_ = false;
    const std::vector<Camera*> cams = EnabledCameras();
    backend_->SetSceneScale(SceneScale());
    backend_->BeginFrame(width_, height_);
    bool canvasesDrawn = false;
    for (Camera* c : cams) {
        // The world canvases go between the views into textures (which a canvas may show) and
        // the screen's views (which may show the canvases).
        if (!c->targetTexture && !canvasesDrawn) {
            DrawCanvasTextures();
            canvasesDrawn = true;
        }
        const size_t first = items_.size();
        const ViewDesc view = BuildView(*c);
        CollectItems(*c, view, items_);
        backend_->DrawView(view, std::span<const DrawItem>(items_.data() + first, items_.size() - first));
    }
    if (!canvasesDrawn) DrawCanvasTextures();
    ui_.Clear();
    // The UI canvases first, then drawers added in code (debug and demo overlays) on top.
    if (auto* ui = Engine::Get().FindSystem<UiSystem>()) UiRenderer::Draw(*ui, ui_, width_, height_);
    const auto overlays = overlays_;  // a drawer may remove itself
    for (auto& o : overlays) o.fn(ui_, width_, height_);
    backend_->DrawUi(ui_);
    backend_->EndFrame();
    // Before the window's swap: afterwards the back buffer's contents are undefined.
    WriteCaptures();
}

void RenderSystem::DrawCanvasTextures() {
    if (canvasTextures_.empty()) return;
    auto* ui = Engine::Get().FindSystem<UiSystem>();
    if (!ui) return;
    const auto textures = canvasTextures_;
    for (CanvasTexture* t : textures) {
        Canvas* canvas = t->isActiveAndEnabled() ? t->canvas() : nullptr;
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        RenderTexture& target = *t->texture();
        target.clearColor = t->clearColor;
        canvasUi_.Clear();
        UiRenderer::DrawCanvas(*ui, *canvas, canvasUi_, target.Height());
        // A board that shows the same as last frame is left as it is: drawing it (and making
        // its smaller copies) costs a software renderer more than the rest of a frame.
        const uint64_t drawn = Signature(canvasUi_, target);
        if (auto it = canvasDrawn_.find(t); it != canvasDrawn_.end() && it->second == drawn && backend_->HasContents(target))
            continue;
        backend_->DrawUiInto(target, canvasUi_);
        canvasDrawn_[t] = drawn;
    }
}

float RenderSystem::SceneScale() const {
    if (maxSceneHeight <= 0 || height_ <= maxSceneHeight) return 1.0f;
    return static_cast<float>(maxSceneHeight) / static_cast<float>(height_);
}

void RenderSystem::CaptureNextFrame(const std::string& path) { captures_.push_back(path); }

void RenderSystem::WriteCaptures() {
    if (captures_.empty()) return;
    // Emptying the list before anything can fail means a request is tried once, not again next
    // frame.
    const std::vector<std::string> paths = std::move(captures_);
    captures_.clear();
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // One read serves all the paths. The null test comes first, since Render also gets here
    // without a backend.
    if (!backend_ || !backend_->ReadPixels(w, h, rgba)) {
        for (const auto& p : paths) Log::Error("RenderSystem: no frame to capture for " + p + " (nothing is drawn)");
        return;
    }
    // The window shows the frame opaque whatever alpha the blending left in it.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    for (const auto& p : paths) Texture::WritePng(p, w, h, rgba);
}

} // namespace engine
