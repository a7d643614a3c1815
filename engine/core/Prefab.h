#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

// Prefabs are named builder functions that author a fresh object tree under the given root.
class Prefabs {
public:
    using Builder = std::function<void(GameObject& root)>;
    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    static void Clear();
};

// Builds a fresh copy of the prefab named "<prefab>(Clone)" at the given world pose; its Awake and
// OnEnable run before this returns. Unknown prefab: error line and null.
GameObject* Instantiate(const std::string& prefab, const Vec3& position = Vec3(0),
                        const Quat& rotation = Quat(1, 0, 0, 0), Transform* parent = nullptr);
// Under a parent, keeping the prefab's local pose.
GameObject* InstantiateUnder(const std::string& prefab, Transform* parent);

} // namespace engine
