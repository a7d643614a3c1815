#pragma once
#include "engine/render/ResourceStamp.h"
#include <glm/glm.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Source of the version stamps of meshes and textures.

// One vertex as every backend consumes it. Colour is multiplied into the material colour, which
// lets merged static geometry (stands, crowd, boards) keep per-part tints in a single draw.
struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
    float bone = 0.0f;  // skinned meshes: index of the bone that moves this vertex
};

// A range of the index buffer drawn with one material slot.
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// Triangle mesh in engine space (Y up, +Z forward, left-handed). Triangles wind clockwise when
// seen from their front side, the usual rule of a left-handed engine; the GL backend accounts for
// the Z flip into clip space.
class Mesh {
public:
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;  // empty means one sub-mesh covering every index
    // A coarser version (same sub-meshes and bones) drawn instead when the object is small on
    // screen: vertex work is what software rasterisers and low-end phones run out of first.
    std::shared_ptr<Mesh> lowDetail;

    // See ResourceStamp: new on creation, copy and every MarkChanged().
    uint64_t Version() const { return version_.value(); }
    void MarkChanged() { version_.Renew(); }

    size_t SubMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
    SubMesh GetSubMesh(size_t i) const;

    // Appends another mesh transformed by `matrix`, tinted by `tint`, into the current last
    // sub-mesh. Used to merge static geometry into one draw.
    void Append(const Mesh& other, const glm::mat4& matrix, const glm::vec4& tint = glm::vec4(1.0f));
    // Starts a new sub-mesh at the current end of the index buffer.
    void BeginSubMesh();

    void Clear();
    // Axis-aligned bounds of the vertices (zero box when empty).
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;
    // Centre and radius of a sphere around every vertex, cached until the next change; the
    // renderer culls against it.
    glm::vec4 BoundingSphere() const;

private:
    ResourceStamp version_;
    mutable uint64_t sphereVersion_ = 0;
    mutable glm::vec4 sphere_{0.0f};
};

} // namespace engine
