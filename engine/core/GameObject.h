#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// Per-frame callbacks a component type overrides; only those are put in the engine's lists.
enum ComponentPhase : uint8_t { kPhaseUpdate = 1, kPhaseFixedUpdate = 2, kPhaseLateUpdate = 4 };

template <class T>
constexpr uint8_t PhasesOf() {
    uint8_t p = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) p |= kPhaseUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) p |= kPhaseFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) p |= kPhaseLateUpdate;
    return p;
}

// A node of the scene: name, tag, own active flag, one Transform and a list of components.
// Objects are owned by their scene; keep Ref<GameObject> (not raw pointers) across frames.
class GameObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";

    // Creates an object in the active scene (under `parent` if given).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // First active object with this exact name, in any loaded scene.
    static GameObject* Find(std::string_view name);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Shows or hides the object and its subtree; OnEnable/OnDisable run before this returns.
    void SetActive(bool active);
    bool destroying() const { return destroying_; }
    bool CompareTag(const std::string& t) const { return tag == t; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), PhasesOf<T>());
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        return out;
    }
    // Self first, then the children depth first. Hidden children are included unless
    // includeInactive is false.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = true) {
        T* found = nullptr;
        Visit(this, includeInactive, [&](GameObject* g) {
            if (!found) found = g->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = true) {
        std::vector<T*> out;
        Visit(this, includeInactive, [&](GameObject* g) {
            for (T* t : g->GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Calls the named animation event on every enabled component bound to it; true if any was.
    bool SendAnimationEvent(const std::string& eventName);

    ~GameObject() override;

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class Component;

    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> c, uint8_t phases);
    void OnParentChanged(bool wasActiveInHierarchy);

    template <class F>
    static bool Visit(GameObject* g, bool includeInactive, F&& f) {
        if (!includeInactive && !g->activeInHierarchy()) return true;
        if (!f(g)) return false;
        for (Transform* c : g->transform_.children())
            if (!Visit(c->gameObject(), includeInactive, f)) return false;
        return true;
    }

    Transform transform_{this};
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool destroying_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

// Deferred destroy of an object and its subtree (after the current physics step's contacts, or at
// the end of the frame). With a delay, after that many scaled seconds. Harmless on an object
// already destroyed or pending. The subtree is fixed when the destroy is asked for: a child that
// a teardown callback detaches still goes, and whatever the callbacks build under the dying
// objects is torn down (OnDisable, OnDestroy) before it is deleted too.
void Destroy(GameObject* object, float delaySeconds = 0);
void Destroy(Component* component);
// Keeps a root object (and its subtree) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

} // namespace engine
