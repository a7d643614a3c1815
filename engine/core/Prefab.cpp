/*
 * Keeps one process-wide map from prefab name to builder and runs the chosen builder on a newly
 * created root. Both instantiate functions go through Build and differ only in whether they pass a
 * pose.
 */
#include "engine/core/Prefab.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::map<std::string, Prefabs::Builder>& Registry() {
    static std::map<std::string, Prefabs::Builder> registry;
    return registry;
}

GameObject* Build(const std::string& prefab, Transform* parent, const Vec3* pos, const Quat* rot) {
    auto it = Registry().find(prefab);
    if (it == Registry().end()) {
        Log::Error("Instantiate: unknown prefab '" + prefab + "'");
        return nullptr;
    }
    Engine& e = Engine::Get();
    e.BeginConstruction();
    GameObject* root = GameObject::Create(prefab + "(Clone)", parent);
    it->second(*root);
    // Set after the builder has run, so the caller's pose replaces any the builder gave the root;
    // a null pointer leaves the builder's own value.
    if (pos) root->transform().SetPosition(*pos);
    if (rot) root->transform().SetRotation(*rot);
    e.EndConstruction();
    return root;
}
} // namespace

// Registering a name again replaces its earlier builder.
void Prefabs::Register(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }
bool Prefabs::Has(const std::string& name) { return Registry().count(name) > 0; }
void Prefabs::Clear() { Registry().clear(); }

GameObject* Instantiate(const std::string& prefab, const Vec3& position, const Quat& rotation, Transform* parent) {
    return Build(prefab, parent, &position, &rotation);
}

GameObject* InstantiateUnder(const std::string& prefab, Transform* parent) {
    return Build(prefab, parent, nullptr, nullptr);
}

} // namespace engine
