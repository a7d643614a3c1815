#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class Transform;
class VirtualCamera;
}  // namespace engine

// The small builders the match's presentation is made of: a flat-coloured material, a mesh on an
// object, a fixed camera looking at a point.
namespace presentation_pieces {

std::shared_ptr<engine::Material> Flat(const std::string& name, const engine::Vec4& colour);
engine::GameObject* Visual(const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> material, const engine::Vec3& local);
engine::VirtualCamera* StageCamera(const std::string& name, engine::Transform* parent, const engine::Vec3& at,
                                   const engine::Vec3& look, float fov, int priority);

}  // namespace presentation_pieces
