#pragma once
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;   // engine/physics
struct Collision; // engine/physics

// A behaviour attached to a game object. Override the callbacks you need; the engine calls them
// in the order of the frame loop. Awake runs once when the component is created on an active
// object (or at its object's first activation); OnEnable/OnDisable run synchronously inside the
// call that enables, disables, shows or hides; Start runs once before the first Update or
// FixedUpdate; OnDestroy runs once at teardown (explicit destroy or scene unload), while the
// component still counts as present. An exception thrown out of any of these callbacks is logged
// with the object's name and the engine goes on as if the callback had returned.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const { return tag() == t; }

    bool enabled() const { return enabled_; }
    // Disabling does not stop the component's routines; deactivating its object does.
    void SetEnabled(bool enabled);
    // Enabled, on an active object, and not being destroyed: the state in which callbacks,
    // contacts and event handlers reach it.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // Routines owned by this component. Starting one on an inactive object is refused with an
    // error line and returns an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;

    // Calls fn after `delay` scaled seconds unless this component is destroyed first.
    void Invoke(std::function<void()> fn, float delay, std::string name = {});
    void CancelInvoke(const std::string& name = {});
    bool IsInvoking(const std::string& name = {}) const;

    // Animation events: the animator calls the handler bound under the event's name. A handler
    // that throws is logged; the caller goes on.
    void BindAnimationEvent(const std::string& eventName, std::function<void()> handler);
    bool ReceiveAnimationEvent(const std::string& eventName);

    // Lifecycle callbacks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Contact callbacks; delivered only to enabled components on active objects.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

private:
    friend class GameObject;
    friend class Engine;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;      // between OnEnable and OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    bool tornDown_ = false;      // OnDisable/OnDestroy done, out of every list: exactly once
    bool constructing_ = false;  // built inside a construction pass that has not ended yet
    uint8_t phases_ = 0;         // which per-frame callbacks the concrete type overrides
    uint32_t phaseIndex_[3] = {0, 0, 0};
    std::unordered_map<std::string, std::function<void()>> animationEvents_;
};

} // namespace engine
