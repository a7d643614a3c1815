/*
 * Edits and measures triangle meshes: merging geometry, splitting the index buffer into sub-meshes
 * and computing bounds. Append extends the last sub-mesh, so BeginSubMesh goes before the geometry
 * that needs its own material slot. Append and Clear renew the version stamp, which also
 * invalidates the cached bounding sphere; code that edits the public vertices directly has to call
 * MarkChanged itself.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

uint64_t ResourceStamp::Next() {
    // Starts at 1 because 0 is the initial sphereVersion_, meaning no sphere computed yet.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}


SubMesh Mesh::GetSubMesh(size_t i) const {
    if (subMeshes.empty()) return SubMesh{0, static_cast<uint32_t>(indices.size())};
    return subMeshes[std::min(i, subMeshes.size() - 1)];
}

// Geometry added before the first call becomes a sub-mesh of its own: 6 existing indices give {0,
// 6} and then {6, 0}. On an empty mesh just one empty range is added.
void Mesh::BeginSubMesh() {
    const auto end = static_cast<uint32_t>(indices.size());
    if (subMeshes.empty()) {
        if (end == 0) {
            subMeshes.push_back({0, 0});
            return;
        }
        subMeshes.push_back({0, end});
    }
    subMeshes.push_back({end, 0});
}

void Mesh::Append(const Mesh& other, const glm::mat4& matrix, const glm::vec4& tint) {
    const auto base = static_cast<uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular to the surface under non-uniform scale;
    // they are renormalized below, and a zero normal becomes straight up.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
    // A mirroring matrix turns the winding inside out; swap two indices per triangle to keep fronts.
    const bool mirrored = glm::determinant(glm::mat3(matrix)) < 0.0f;
    vertices.reserve(vertices.size() + other.vertices.size());
    for (const Vertex& v : other.vertices) {
        Vertex w = v;
        w.position = glm::vec3(matrix * glm::vec4(v.position, 1.0f));
        const glm::vec3 n = normalMatrix * v.normal;
        const float len = glm::length(n);
        w.normal = len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
        w.color = v.color * tint;
        vertices.push_back(w);
    }
    indices.reserve(indices.size() + other.indices.size());
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        // The appended indices count from the other mesh's first vertex, so they are shifted by
        // the vertices already here.
        indices.push_back(base + other.indices[i]);
        if (mirrored) {
            indices.push_back(base + other.indices[i + 2]);
            indices.push_back(base + other.indices[i + 1]);
        } else {
            indices.push_back(base + other.indices[i + 1]);
            indices.push_back(base + other.indices[i + 2]);
        }
    }
    // With no sub-mesh list nothing needs updating, as GetSubMesh then covers all indices.
    if (!subMeshes.empty()) {
        subMeshes.back().indexCount = static_cast<uint32_t>(indices.size()) - subMeshes.back().firstIndex;
    }
    MarkChanged();
}

void Mesh::Clear() {
    vertices.clear();
    indices.clear();
    subMeshes.clear();
    MarkChanged();
}

glm::vec3 Mesh::BoundsMin() const {
    if (vertices.empty()) return glm::vec3(0.0f);
    glm::vec3 m = vertices[0].position;
    for (const Vertex& v : vertices) m = glm::min(m, v.position);
    return m;
}

glm::vec3 Mesh::BoundsMax() const {
    if (vertices.empty()) return glm::vec3(0.0f);
    glm::vec3 m = vertices[0].position;
    for (const Vertex& v : vertices) m = glm::max(m, v.position);
    return m;
}

} // namespace engine

namespace engine {

// Centred on the bounding box, with the farthest vertex as radius, so it encloses the vertices but
// need not be the smallest such sphere. Squared distances leave a single square root for the end.
glm::vec4 Mesh::BoundingSphere() const {
    if (sphereVersion_ == version_.value()) return sphere_;
    const glm::vec3 c = (BoundsMin() + BoundsMax()) * 0.5f;
    float r2 = 0.0f;
    for (const Vertex& v : vertices) {
        const glm::vec3 d = v.position - c;
        r2 = std::max(r2, glm::dot(d, d));
    }
    sphere_ = glm::vec4(c, std::sqrt(r2));
    sphereVersion_ = version_.value();
    return sphere_;
}

} // namespace engine
