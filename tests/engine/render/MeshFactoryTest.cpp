/*
 * Checks generated meshes from their vertices and indices alone, without drawing them. One
 * parameterised test runs over a table of shapes, each entry pairing a factory call with the
 * bounds it should give. The remaining tests append boxes into another mesh and look at winding,
 * version numbers and sub-mesh ranges.
 */
#include "engine/render/MeshFactory.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <functional>

namespace engine {
namespace {

// The mesh is made by a function, so the work happens inside the test and not while the table is
// registered. The name becomes part of the test name, so it must be unique and made of letters,
// digits or underscores.
struct ShapeCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    glm::vec3 boundsMin, boundsMax;
};

class MeshFactoryShapes : public ::testing::TestWithParam<ShapeCase> {};

// Every generated triangle faces the way its vertex normals point (clockwise-front in the
// left-handed engine space), normals are unit length and indices stay in range.
TEST_P(MeshFactoryShapes, TrianglesFaceOutwardWithUnitNormalsAndExpectedBounds) {
    const ShapeCase& c = GetParam();
    auto mesh = c.make();
    ASSERT_FALSE(mesh->indices.empty());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    // This stops the test at a bad index, because the loops below use the indices unchecked.
    for (uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size());
    for (const Vertex& v : mesh->vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    int facingWrongWay = 0;
    for (size_t t = 0; t < mesh->indices.size(); t += 3) {
        const Vertex& a = mesh->vertices[mesh->indices[t]];
        const Vertex& b = mesh->vertices[mesh->indices[t + 1]];
        const Vertex& d = mesh->vertices[mesh->indices[t + 2]];
        // With corners at the origin, +Z and +X the product is +Y: clockwise as seen from above,
        // so the triangle faces up. The three normals are summed because they differ across a
        // curved surface.
        const glm::vec3 n = glm::cross(b.position - a.position, d.position - a.position);
        // The length is twice the triangle's area. Where corners coincide it is near zero and its
        // direction means nothing.
        if (glm::length(n) < 1e-9f) continue;  // degenerate pole triangles
        if (glm::dot(n, a.normal + b.normal + d.normal) <= 0.0f) ++facingWrongWay;
    }
    EXPECT_EQ(facingWrongWay, 0);
    const glm::vec3 lo = mesh->BoundsMin(), hi = mesh->BoundsMax();
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(lo[k], c.boundsMin[k], 1e-3f) << c.name << " axis " << k;
        EXPECT_NEAR(hi[k], c.boundsMax[k], 1e-3f) << c.name << " axis " << k;
    }
}

// Box sizes are full extents, so 2 wide spans -1 to 1, and the capsule's height of 2 includes its
// caps. The round shapes use segment counts divisible by four, so that a ring with a vertex on one
// axis touches all four and reaches the full radius.
INSTANTIATE_TEST_SUITE_P(
    AllShapes, MeshFactoryShapes,
    ::testing::Values(
        ShapeCase{"box", [] { return MeshFactory::Box({2, 1, 4}); }, {-1, -0.5f, -2}, {1, 0.5f, 2}},
        ShapeCase{"sphere", [] { return MeshFactory::Sphere(0.5f, 16, 12); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        ShapeCase{"capsule", [] { return MeshFactory::Capsule(0.25f, 2.0f, 12, 8); }, {-0.25f, -1, -0.25f}, {0.25f, 1, 0.25f}},
        ShapeCase{"cylinder", [] { return MeshFactory::Cylinder(0.5f, 2.0f, 16); }, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        ShapeCase{"cone", [] { return MeshFactory::Cone(0.5f, 1.0f, 16); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        ShapeCase{"plane", [] { return MeshFactory::Plane(10, 4, 3, 2); }, {-5, 0, -2}, {5, 0, 2}},
        ShapeCase{"disk", [] { return MeshFactory::Disk(3, 32); }, {-3, 0, -3}, {3, 0, 3}},
        ShapeCase{"ring", [] { return MeshFactory::Ring(2, 3, 32); }, {-3, 0, -3}, {3, 0, 3}},
        ShapeCase{"terrace", [] { return MeshFactory::RingSector(10, 20, 0, 8, 0, 90, 8); }, {0, 0, 0}, {20, 8, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshAppend, MirroredCopyKeepsFrontFacesAndUniqueVersions) {
    auto box = MeshFactory::Box();
    Mesh merged;
    // Scaling by -1 on one axis turns the winding round, so Append has to reorder the indices to
    // keep the faces outward.
    merged.Append(*box, glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)));
    ASSERT_EQ(merged.indices.size(), box->indices.size());
    for (size_t t = 0; t < merged.indices.size(); t += 3) {
        const Vertex& a = merged.vertices[merged.indices[t]];
        const Vertex& b = merged.vertices[merged.indices[t + 1]];
        const Vertex& c = merged.vertices[merged.indices[t + 2]];
        EXPECT_GT(glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal), 0.0f);
    }
    Mesh copy = merged;
    // A copy gets its own version even with equal contents, so the two cannot be mistaken for each
    // other once one is edited.
    EXPECT_NE(copy.Version(), merged.Version());
    const uint64_t before = merged.Version();
    merged.MarkChanged();
    EXPECT_NE(merged.Version(), before);
}

TEST(MeshSubMeshes, SecondSlotBeyondTheLastSubMeshReusesIt) {
    Mesh m;
    auto box = MeshFactory::Box();
    m.Append(*box, glm::mat4(1.0f));
    // A mesh that never began a sub-mesh counts as having one, covering all its indices.
    EXPECT_EQ(m.SubMeshCount(), 1u);
    EXPECT_EQ(m.GetSubMesh(1).indexCount, m.indices.size());
    // What was appended so far stays in the first range: a box has 12 triangles, so indices 0 to
    // 35. The second range starts at 36.
    m.BeginSubMesh();
    m.Append(*box, glm::translate(glm::mat4(1.0f), glm::vec3(2, 0, 0)));
    ASSERT_EQ(m.SubMeshCount(), 2u);
    EXPECT_EQ(m.GetSubMesh(0).indexCount, 36u);
    EXPECT_EQ(m.GetSubMesh(1).firstIndex, 36u);
    EXPECT_EQ(m.GetSubMesh(1).indexCount, 36u);
    // Slot 5 is held to the last range, index 1.
    EXPECT_EQ(m.GetSubMesh(5).firstIndex, 36u);
}

} // namespace
} // namespace engine
