/*
 * Holds the objects of one loaded scene and hands them in and out, keeping each object's scene_
 * back pointer in step with the list.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}
Scene::~Scene() = default;

// The pointers are borrowed and in list order; the scene still owns the objects.
std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform().parent()) out.push_back(o.get());
    return out;
}

void Scene::Adopt(std::unique_ptr<GameObject> o) {
    o->scene_ = this;
    objects_.push_back(std::move(o));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* o) {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [&](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
    if (it == objects_.end()) return nullptr;
    // Moved out before the erase, which would otherwise destroy the object with its slot.
    std::unique_ptr<GameObject> out = std::move(*it);
    objects_.erase(it);
    out->scene_ = nullptr;
    return out;
}

} // namespace engine
