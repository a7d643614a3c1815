/*
 * Free functions that create a material, an object with a mesh, or a fixed camera and return it
 * with its basic settings filled in. They keep nothing between calls.
 */
#include "game/presentation/PresentationPieces.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

namespace presentation_pieces {

std::shared_ptr<engine::Material> Flat(const std::string& name, const Vec4& colour) {
    return std::make_shared<engine::Material>(name, colour);
}

GameObject* Visual(const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                   std::shared_ptr<engine::Material> m, const Vec3& local) {
    GameObject* g = GameObject::Create(name, parent);
    // The position is relative to the parent, unlike StageCamera, which takes world positions.
    g->transform().SetLocalPosition(local);
    auto* r = g->AddComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(m));
    return g;
}

engine::VirtualCamera* StageCamera(const std::string& name, engine::Transform* parent, const Vec3& at, const Vec3& look,
                                   float fov, int priority) {
    GameObject* g = GameObject::Create(name, parent);
    // The position has to come first, because LookAt works out the direction from where the object
    // stands at that moment.
    g->transform().SetPosition(at);
    g->transform().LookAt(look);
    auto* v = g->AddComponent<engine::VirtualCamera>();
    v->fieldOfView = fov;
    v->priority = priority;
    return v;
}

}  // namespace presentation_pieces
