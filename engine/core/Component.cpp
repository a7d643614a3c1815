/*
 * Gives a component access to its object and passes its requests to the current engine: enable
 * changes go to Refresh, routines and invokes to the scheduler. Work it starts is registered under
 * the component, so it can be stopped per owner. Without a current engine these requests do
 * nothing and the queries return false. Animation events are kept and dispatched here, by name.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

#include <exception>

namespace engine {

Component::~Component() = default;

// Needs an attached component: gameObject_ starts out null and is not checked here.
Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }

bool Component::isActiveAndEnabled() const {
    // The engine sets live_ before calling OnEnable and clears it before OnDisable, so this is
    // already true inside the former and already false inside the latter.
    return live_ && !destroying_ && gameObject_ && !gameObject_->destroying();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before Refresh, which compares the flag with live_ to decide whether a callback is
    // due.
    enabled_ = enabled;
    if (auto* e = Engine::Current()) e->Refresh(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Tests the object's activity, not enabled_, so a disabled component on an active object can
    // still start routines.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Error("StartRoutine refused: object '" + (gameObject_ ? gameObject_->name : std::string("?")) +
                   "' is inactive");
        return {};
    }
    auto* e = Engine::Current();
    if (!e) return {};
    return e->routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (auto* e = Engine::Current()) e->routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (auto* e = Engine::Current()) e->routines().StopAllOf(this);
}

bool Component::IsRunning(RoutineHandle handle) const {
    auto* e = Engine::Current();
    return e && e->routines().IsRunning(handle);
}

void Component::Invoke(std::function<void()> fn, float delay, std::string name) {
    if (auto* e = Engine::Current()) e->routines().Invoke(this, std::move(fn), delay, std::move(name));
}

void Component::CancelInvoke(const std::string& name) {
    if (auto* e = Engine::Current()) e->routines().CancelInvokes(this, name);
}

bool Component::IsInvoking(const std::string& name) const {
    auto* e = Engine::Current();
    return e && e->routines().IsInvoking(const_cast<Component*>(this), name);
}

void Component::BindAnimationEvent(const std::string& eventName, std::function<void()> handler) {
    // One handler per name: binding again replaces the earlier one.
    animationEvents_[eventName] = std::move(handler);
}

bool Component::ReceiveAnimationEvent(const std::string& eventName) {
    auto it = animationEvents_.find(eventName);
    if (it == animationEvents_.end() || !isActiveAndEnabled()) return false;
    // Called through a copy: the handler may re-bind its own event (hiding and showing its object
    // runs OnEnable, which binds again), which would free the closure while it runs.
    const std::function<void()> handler = it->second;
    // Calling an empty std::function would throw.
    if (!handler) return false;
    try {
        handler();
    } catch (...) {
        detail::LogCurrentException("animation event '" + eventName + "' on '" +
                                    (gameObject() ? gameObject()->name : std::string("?")) + "'");
    }
    // Also reached when the handler threw: true means it was called, not that it succeeded.
    return true;
}

} // namespace engine
