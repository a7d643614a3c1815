#pragma once
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

// Procedural meshes, centred on the origin, in metres. Round shapes stand along the Y axis; flat
// shapes lie in the XZ plane facing +Y. Every triangle faces away from the solid.
class MeshFactory {
public:
    static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 12);
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int rings = 8);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 16);
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 16);
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int divisionsX = 1, int divisionsZ = 1);
    // A rectangle in the XY plane facing -Z (towards a camera in front of it, like world text),
    // uv (0, 0) at its top-left: a picture, a render texture or a canvas reads upright on it.
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
    static std::shared_ptr<Mesh> Disk(float radius = 0.5f, int segments = 32);
    static std::shared_ptr<Mesh> Ring(float innerRadius = 0.4f, float outerRadius = 0.5f, int segments = 32);
    // A sloped band of a circle between two radii and heights, over an arc in degrees measured
    // from +Z towards +X: the terraces of a stadium bowl. Faces up and towards the centre.
    static std::shared_ptr<Mesh> RingSector(float innerRadius, float outerRadius, float innerHeight, float outerHeight,
                                            float startDegrees, float endDegrees, int segments);

    // Adds a triangle oriented so that it faces along the average of its vertex normals.
    static void AddTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c);
};

} // namespace engine
