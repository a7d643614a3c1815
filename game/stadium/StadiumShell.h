#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Math.h"

namespace engine {
class Mesh;
}

// Static stadium geometry merged into one mesh with per-piece colours, so a whole stadium's
// concrete, steel and roofing is one draw. Counts the pieces it was given.
class StadiumShell {
public:
    explicit StadiumShell(const std::string& name);

    std::shared_ptr<engine::Mesh> mesh;
    int pieces = 0;

    void Add(const engine::Mesh& part, const glm::mat4& at, const engine::Vec4& colour);
    // A box centred at `centre`, turned `yawDegrees` about the vertical (its +Z then points along
    // the stadium's direction of that angle) and tilted `pitchDegrees` about its own X.
    void Box(const engine::Vec3& centre, const engine::Vec3& size, float yawDegrees, const engine::Vec4& colour,
             float pitchDegrees = 0);
    enum class Facing { Field, Outside, Both };
    // A band of a circle between two radii and heights over an arc (degrees from +Z towards +X),
    // facing the field, facing away from it (outer walls, seen only from high cameras), or both
    // ways (roofs, seen from above and below).
    void Band(float inner, float outer, float innerHeight, float outerHeight, float fromDegrees, float toDegrees,
              int segments, const engine::Vec4& colour, Facing facing = Facing::Field);
    // A flat panel through four corners in order, seen from both sides.
    void Panel(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c, const engine::Vec3& d,
               const engine::Vec4& colour);
    void Triangle(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c, const engine::Vec4& colour);

    // A point on the circle of `radius` at `degrees`, at `height`.
    static engine::Vec3 At(float radius, float degrees, float height = 0);
};
