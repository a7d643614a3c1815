/*
 * Builds simple solids and flat shapes as new indexed meshes with normals, uvs and white vertex
 * colours. Round solids are made from Lathe for the side and Cap for flat ends; the others lay out
 * their own vertices and join them with AddQuad. Every index is written by AddTriangle, which
 * takes the facing from the vertex normals, so a builder must add its vertices with correct
 * normals first but may list corners in either direction.
 */
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

uint32_t AddVertex(Mesh& m, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    m.vertices.push_back(Vertex{p, n, uv, glm::vec4(1.0f)});
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// Corners must follow the outline, since the quad is split along the diagonal a–c; each half is
// then oriented separately.
void AddQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    MeshFactory::AddTriangle(m, a, b, c);
    MeshFactory::AddTriangle(m, a, c, d);
}

std::shared_ptr<Mesh> Named(const char* name) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    return m;
}

// A surface of revolution about Y from a profile of (radius, height) points with normals.
void Lathe(Mesh& m, const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals, int segments) {
    // Offsets the indices by what the mesh already holds, so the surface can be appended to
    // existing geometry.
    const auto base = static_cast<uint32_t>(m.vertices.size());
    const int rows = static_cast<int>(profile.size());
    for (int r = 0; r < rows; ++r) {
        // Each row has segments + 1 vertices: the last repeats the first position so that u can
        // end at 1 instead of jumping back to 0 across the seam. Angle 0 points along +Z and grows
        // towards +X.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float sx = std::sin(a), cz = std::cos(a);
            const glm::vec3 p(profile[r].x * sx, profile[r].y, profile[r].x * cz);
            const glm::vec3 n(normals[r].x * sx, normals[r].y, normals[r].x * cz);
            AddVertex(m, p, n, {static_cast<float>(s) / segments, static_cast<float>(r) / std::max(1, rows - 1)});
        }
    }
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r + 1 < rows; ++r) {
        for (int s = 0; s < segments; ++s) {
            // With 4 segments the stride is 5, so r = 1, s = 2 joins vertices 7, 8, 13 and 12
            // (plus base).
            const uint32_t i0 = base + r * stride + s, i1 = i0 + 1, i2 = i0 + stride + 1, i3 = i0 + stride;
            AddQuad(m, i0, i1, i2, i3);
        }
    }
}

// A fan around a centre vertex, with its own rim vertices rather than the side's, so the flat
// normal keeps a hard edge there. The sign of ny decides which way it faces.
void Cap(Mesh& m, float radius, float y, float ny, int segments) {
    const uint32_t centre = AddVertex(m, {0.0f, y, 0.0f}, {0.0f, ny, 0.0f}, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        AddVertex(m, {radius * std::sin(a), y, radius * std::cos(a)}, {0.0f, ny, 0.0f},
                  {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (int s = 0; s < segments; ++s) MeshFactory::AddTriangle(m, centre, centre + 1 + s, centre + 2 + s);
}

} // namespace

void MeshFactory::AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    const glm::vec3& pa = m.vertices[a].position;
    const glm::vec3& pb = m.vertices[b].position;
    const glm::vec3& pc = m.vertices[c].position;
    // Only the direction of the summed normals matters, so they need not be unit length. For a
    // floor with normals (0, 1, 0), corners (0,0,0), (1,0,0), (1,0,1) give a cross product of (0,
    // -1, 0); the dot product is negative and the last two indices are swapped. A triangle without
    // area gives 0 and keeps its order.
    const glm::vec3 n = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
    // Left-handed, clockwise-front: the front normal is cross(b - a, c - a).
    if (glm::dot(glm::cross(pb - pa, pc - pa), n) < 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

std::shared_ptr<Mesh> MeshFactory::Box(const glm::vec3& size) {
    auto m = Named("Box");
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : axes) {
        // The helper axis must not be parallel to n, or the cross product below would be zero; the
        // top and bottom faces therefore use X instead of Y.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        // The product is per component: size (2, 4, 6) gives h = (1, 2, 3), and the +X face starts
        // at (1, -2, -3). Faces share no vertices, which keeps their normals flat.
        const uint32_t i0 = AddVertex(*m, (n - u - v) * h, n, {0, 0});
        const uint32_t i1 = AddVertex(*m, (n + u - v) * h, n, {1, 0});
        const uint32_t i2 = AddVertex(*m, (n + u + v) * h, n, {1, 1});
        const uint32_t i3 = AddVertex(*m, (n - u + v) * h, n, {0, 1});
        AddQuad(*m, i0, i1, i2, i3);
    }
    return m;
}

std::shared_ptr<Mesh> MeshFactory::Sphere(float radius, int segments, int rings) {
    auto m = Named("Sphere");
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    std::vector<glm::vec2> profile, normals;
    for (int r = 0; r <= rings; ++r) {
        // Rows run from the bottom pole (-90°) to the top (+90°). The point on the unit circle
        // serves as the normal and, scaled by the radius, as the profile point.
        const float phi = -kPi * 0.5f + kPi * static_cast<float>(r) / rings;
        normals.push_back({std::cos(phi), std::sin(phi)});
        profile.push_back(normals.back() * radius);
    }
    Lathe(*m, profile, normals, segments);
    return m;
}

std::shared_ptr<Mesh> MeshFactory::Capsule(float radius, float height, int segments, int rings) {
    auto m = Named("Capsule");
    segments = std::max(3, segments);
    rings = std::max(2, rings + (rings & 1));  // even, so both hemispheres share the equator rows
    // The height includes both round ends; one below twice the radius leaves no straight part and
    // gives a sphere.
    const float half = std::max(0.0f, height * 0.5f - radius);
    std::vector<glm::vec2> profile, normals;
    for (int r = 0; r <= rings; ++r) {
        const float phi = -kPi * 0.5f + kPi * static_cast<float>(r) / rings;
        const glm::vec2 n(std::cos(phi), std::sin(phi));
        // The equator row is first placed at -half and then repeated at +half, giving rings + 2
        // rows. Radius 0.5, height 2 and 4 rings give heights of about -1, -0.85, -0.5, 0.5, 0.85
        // and 1.
        const float offset = r < rings / 2 ? -half : (r > rings / 2 ? half : -half);
        normals.push_back(n);
        profile.push_back(glm::vec2(n.x * radius, n.y * radius + offset));
        if (r == rings / 2) {  // the straight middle band
            normals.push_back(n);
            profile.push_back(glm::vec2(n.x * radius, half));
        }
    }
    Lathe(*m, profile, normals, segments);
    return m;
}

std::shared_ptr<Mesh> MeshFactory::Cylinder(float radius, float height, int segments) {
    auto m = Named("Cylinder");
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    Lathe(*m, {{radius, -h}, {radius, h}}, {{1, 0}, {1, 0}}, segments);
    Cap(*m, radius, h, 1.0f, segments);
    Cap(*m, radius, -h, -1.0f, segments);
    return m;
}

std::shared_ptr<Mesh> MeshFactory::Cone(float radius, float height, int segments) {
    auto m = Named("Cone");
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    // Perpendicular to the side in the (radial, up) plane: radius 3 and height 4 give (0.8, 0.6).
    const glm::vec2 n = glm::normalize(glm::vec2(height, radius));
    // The apex row gets a tiny radius so every side quad keeps a well-defined orientation.
    Lathe(*m, {{radius, -h}, {radius * 1e-3f, h}}, {n, n}, segments);
    Cap(*m, radius, -h, -1.0f, segments);
    return m;
}

std::shared_ptr<Mesh> MeshFactory::Plane(float width, float depth, int divisionsX, int divisionsZ) {
    auto m = Named("Plane");
    divisionsX = std::max(1, divisionsX);
    divisionsZ = std::max(1, divisionsZ);
    for (int z = 0; z <= divisionsZ; ++z) {
        for (int x = 0; x <= divisionsX; ++x) {
            const float u = static_cast<float>(x) / divisionsX, v = static_cast<float>(z) / divisionsZ;
            AddVertex(*m, {(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
        }
    }
    // A row of n cells has n + 1 vertices: with 2 × 2 divisions the stride is 3 and the last cell
    // joins 4, 5, 8 and 7.
    const uint32_t stride = divisionsX + 1;
    for (int z = 0; z < divisionsZ; ++z)
        for (int x = 0; x < divisionsX; ++x) {
            const uint32_t i0 = z * stride + x;
            AddQuad(*m, i0, i0 + 1, i0 + stride + 1, i0 + stride);
        }
    return m;
}

std::shared_ptr<Mesh> MeshFactory::Quad(float width, float height) {
    auto m = Named("Quad");
    const float x = width * 0.5f, y = height * 0.5f;
    // Faces -Z, towards a viewer looking along +Z who sees +X on the right; v is 0 along the top
    // edge.
    const glm::vec3 n(0, 0, -1);
    const uint32_t a = AddVertex(*m, {-x, y, 0}, n, {0, 0});
    const uint32_t b = AddVertex(*m, {x, y, 0}, n, {1, 0});
    const uint32_t c = AddVertex(*m, {x, -y, 0}, n, {1, 1});
    const uint32_t d = AddVertex(*m, {-x, -y, 0}, n, {0, 1});
    AddQuad(*m, a, b, c, d);
    return m;
}

std::shared_ptr<Mesh> MeshFactory::Disk(float radius, int segments) {
    auto m = Named("Disk");
    Cap(*m, radius, 0.0f, 1.0f, std::max(3, segments));
    return m;
}

std::shared_ptr<Mesh> MeshFactory::Ring(float innerRadius, float outerRadius, int segments) {
    // Equal heights make the sector flat, and the full turn closes it with a repeated pair of
    // vertices at the seam.
    auto m = RingSector(innerRadius, outerRadius, 0.0f, 0.0f, 0.0f, 360.0f, segments);
    m->name = "Ring";
    return m;
}

std::shared_ptr<Mesh> MeshFactory::RingSector(float innerRadius, float outerRadius, float innerHeight, float outerHeight,
                                               float startDegrees, float endDegrees, int segments) {
    auto m = Named("RingSector");
    // One segment is enough here, as an open sector may be a single quad.
    segments = std::max(1, segments);
    const float dr = outerRadius - innerRadius, dh = outerHeight - innerHeight;
    // Normal of the slope in the (radial, up) plane, pointing up and inwards.
    glm::vec2 n2 = glm::vec2(-dh, dr);
    // Equal inner and outer edges have no slope to normalize, so the normal falls back to straight
    // up.
    if (glm::length(n2) < 1e-6f) n2 = {0, 1};
    n2 = glm::normalize(n2);
    // An outer radius below the inner one makes dr negative; flipping keeps the surface facing up.
    // A rise of 3 over a run of 4 gives (-0.6, 0.8).
    if (n2.y < 0.0f) n2 = -n2;
    for (int s = 0; s <= segments; ++s) {
        const float t = static_cast<float>(s) / segments;
        const float a = glm::radians(startDegrees + (endDegrees - startDegrees) * t);
        const glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
        const glm::vec3 n = dir * n2.x + glm::vec3(0, n2.y, 0);
        AddVertex(*m, dir * innerRadius + glm::vec3(0, innerHeight, 0), n, {t, 0.0f});
        AddVertex(*m, dir * outerRadius + glm::vec3(0, outerHeight, 0), n, {t, 1.0f});
    }
    for (int s = 0; s < segments; ++s) {
        // Vertices come in inner, outer pairs, so segment 2 joins 4, 5, 7 and 6, going round the
        // quad.
        const uint32_t i0 = 2 * s;
        AddQuad(*m, i0, i0 + 1, i0 + 3, i0 + 2);
    }
    return m;
}

} // namespace engine
