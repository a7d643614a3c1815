/*
 * Changes an object's own state, then hands the consequences to the current engine, which runs the
 * callbacks. With no current engine the flags and the component list still change, but nothing is
 * notified and destroy requests are dropped. Create differs: it goes through Engine::Get and
 * leaves building the object to the engine.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Get().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view name) {
    auto* e = Engine::Current();
    if (!e) return nullptr;
    // The active scene is searched first, so it wins when both scenes hold the name.
    for (Scene* s : {&e->activeScene(), &e->persistentScene()})
        for (auto& o : s->objects())
            if (o->name == name && o->activeInHierarchy() && !o->destroying_) return o.get();
    return nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Must be read before the flag flips, because the engine needs the old state. Under a hidden
    // parent it is false before and after.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    if (auto* e = Engine::Current()) e->ActivationChanged(this, was);
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
    if (auto* e = Engine::Current()) e->ParentChanged(this, wasActiveInHierarchy);
}

void GameObject::Attach(std::unique_ptr<Component> c, uint8_t phases) {
    Component* raw = c.get();
    // Owner and phases are set before Attached, which receives nothing but the pointer.
    raw->gameObject_ = this;
    raw->phases_ = phases;
    components_.push_back(std::move(c));
    if (auto* e = Engine::Current()) e->Attached(raw);
}

bool GameObject::SendAnimationEvent(const std::string& eventName) {
    bool any = false;
    // Index loop: a handler may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        // Added components may reallocate the vector, but each component stays at its heap
        // address. They also receive this event, since the size is read again.
        Component* c = components_[i].get();
        if (c->ReceiveAnimationEvent(eventName)) any = true;
    }
    return any;
}

void Destroy(GameObject* object, float delaySeconds) {
    if (!object) return;
    if (auto* e = Engine::Current()) e->RequestDestroy(object, delaySeconds);
}

void Destroy(Component* component) {
    if (!component) return;
    if (auto* e = Engine::Current()) e->RequestDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (auto* e = Engine::Current()) e->MakePersistent(object);
}

} // namespace engine
