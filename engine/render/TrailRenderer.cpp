/*
 * Records where the object has been and turns those points into a ribbon facing the camera.
 * LateUpdate adds to the back of a queue and drops expired points from the front, so the queue
 * runs from oldest to newest. BuildMesh reads it against the same clock, Time::time, to get each
 * point's age.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void TrailRenderer::OnEnable() {
    // Without this, a trail enabled again could join its new position to the place where it was
    // disabled.
    points_.clear();
    if (!material) {
        material = std::make_shared<Material>("Trail");
        material->blend = BlendMode::Transparent;
        material->lit = false;
        material->doubleSided = true;
    }
    Engine::Get().System<RenderSystem>().Register(this);
}

void TrailRenderer::OnDisable() {
    if (auto* s = Engine::Get().FindSystem<RenderSystem>()) s->Unregister(this);
}

void TrailRenderer::Clear() { points_.clear(); }

void TrailRenderer::CopyLookFrom(const TrailRenderer& o) {
    time = o.time;
    startWidth = o.startWidth;
    endWidth = o.endWidth;
    colorGradient = o.colorGradient;
    minVertexDistance = o.minVertexDistance;
    // The material is shared with the other trail, not cloned. Recorded points and `emitting` stay
    // as they were.
    if (o.material) material = o.material;
}

// Old points are dropped even when `emitting` is off, so a stopped trail shortens until it is
// gone.
void TrailRenderer::Record() {
    const Vec3 p = transform().position();
    const double now = Time::time;
    if (emitting && time > 0.0f) {
        if (points_.empty() || glm::distance(points_.back().position, p) >= minVertexDistance) {
            points_.push_back({p, now});
        } else {
            points_.back().time = now;  // the head follows the object between recorded points
            points_.back().position = p;
        }
    }
    while (!points_.empty() && (time <= 0.0f || now - points_.front().time > time)) points_.pop_front();
}

void TrailRenderer::LateUpdate() { Record(); }

const Mesh* TrailRenderer::BuildMesh(const Vec3& eye) {
    mesh_.vertices.clear();
    mesh_.indices.clear();
    // One segment needs two points; this also makes the i - 1 below valid for the last point.
    if (time <= 0.0f || points_.size() < 2) return nullptr;
    const double now = Time::time;
    const size_t n = points_.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec3 p = points_[i].position;
        const Vec3 along = i + 1 < n ? points_[i + 1].position - p : p - points_[i - 1].position;
        Vec3 side = glm::cross(along, eye - p);
        const float len = glm::length(side);
        // The cross product vanishes when the eye is in line with the segment or two points
        // coincide, so a fixed direction avoids dividing by zero.
        side = len > 1e-6f ? side / len : Vec3(1, 0, 0);
        // 0 at the newest point, 1 where points expire.
        const float age = glm::clamp(static_cast<float>((now - points_[i].time) / time), 0.0f, 1.0f);
        // With time 0.3, a point 0.15 s old has age 0.5, and widths 0.5 to 0 give 0.25 there.
        const float width = glm::mix(startWidth, endWidth, age);
        const Vec4 colour = colorGradient.Evaluate(age);
        // The small offset keeps normalize from getting a zero vector when the eye is exactly on
        // the point.
        const Vec3 normal = glm::normalize(eye - p + Vec3(0, 1e-4f, 0));
        mesh_.vertices.push_back(Vertex{p - side * width * 0.5f, normal, {age, 0.0f}, colour});
        mesh_.vertices.push_back(Vertex{p + side * width * 0.5f, normal, {age, 1.0f}, colour});
    }
    for (uint32_t i = 0; i + 1 < n; ++i) {
        // Each point owns two vertices, so neighbouring quads share an edge: three points give 6
        // vertices and 12 indices.
        const uint32_t a = 2 * i;
        mesh_.indices.insert(mesh_.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    mesh_.MarkChanged();
    return &mesh_;
}

} // namespace engine
