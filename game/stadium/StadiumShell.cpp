/*
 * Gathers boxes, curved bands and flat polygons into one mesh, writing each piece's place and
 * colour into the vertices as it arrives, so a piece cannot be moved on its own afterwards. Each
 * shape call raises `pieces` by one, however many triangles it adds.
 */
#include "game/stadium/StadiumShell.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFactory.h"

using engine::Mesh;
using engine::Vec3;
using engine::Vec4;

namespace {

// Adds a flat polygon (3 or 4 corners) facing one way and, with its own vertices, the other.
void TwoFaced(Mesh& m, const Vec3* p, int n, const Vec4& colour) {
    // The first three corners set the normal for the whole polygon. If they lie in a line the
    // cross product is near zero, and normalizing it would give unusable normals, so nothing is
    // added.
    Vec3 normal = glm::cross(p[1] - p[0], p[2] - p[0]);
    if (glm::length(normal) < 1e-6f) return;
    normal = glm::normalize(normal);
    for (float side : {1.0f, -1.0f}) {
        const auto base = static_cast<uint32_t>(m.vertices.size());
        for (int i = 0; i < n; ++i) m.vertices.push_back(engine::Vertex{p[i], normal * side, {0, 0}, colour});
        // A fan from corner 0: four corners give 0-1-2 and 0-2-3, so they must run in order round
        // the outline.
        for (int i = 1; i + 1 < n; ++i) engine::MeshFactory::AddTriangle(m, base, base + i, base + i + 1);
    }
}

} // namespace

StadiumShell::StadiumShell(const std::string& name) : mesh(std::make_shared<Mesh>()) { mesh->name = name; }

void StadiumShell::Add(const Mesh& part, const glm::mat4& at, const Vec4& colour) {
    mesh->Append(part, at, colour);
    ++pieces;
}

void StadiumShell::Box(const Vec3& centre, const Vec3& size, float yaw, const Vec4& colour, float pitch) {
    static const auto unit = engine::MeshFactory::Box();
    // The box is scaled first, then pitched, turned and moved, which keeps `size` along its own
    // axes.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), centre);
    m = glm::rotate(m, glm::radians(yaw), Vec3(0, 1, 0));
    m = glm::rotate(m, glm::radians(pitch), Vec3(1, 0, 0));
    Add(*unit, glm::scale(m, size), colour);
}

void StadiumShell::Band(float inner, float outer, float h0, float h1, float from, float to, int segments,
                        const Vec4& colour, Facing facing) {
    auto band = engine::MeshFactory::RingSector(inner, outer, h0, h1, from, to, segments);
    if (facing != Facing::Outside) mesh->Append(*band, glm::mat4(1.0f), colour);
    if (facing != Facing::Field) {
        // The outer side needs reversed normals for lighting and reversed winding for culling.
        // Both keeps the first copy as well, yet counts as one piece.
        Mesh back = *band;
        for (auto& v : back.vertices) v.normal = -v.normal;
        for (size_t i = 0; i + 2 < back.indices.size(); i += 3) std::swap(back.indices[i + 1], back.indices[i + 2]);
        mesh->Append(back, glm::mat4(1.0f), colour);
    }
    ++pieces;
}

void StadiumShell::Panel(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec4& colour) {
    const Vec3 p[] = {a, b, c, d};
    TwoFaced(*mesh, p, 4, colour);
    ++pieces;
}

void StadiumShell::Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec4& colour) {
    const Vec3 p[] = {a, b, c};
    TwoFaced(*mesh, p, 3, colour);
    ++pieces;
}

Vec3 StadiumShell::At(float radius, float degrees, float height) {
    const float a = glm::radians(degrees);
    // Zero degrees lies on +Z and 90 on +X: At(80, 90, 5) is about (80, 5, 0).
    return {radius * std::sin(a), height, radius * std::cos(a)};
}
