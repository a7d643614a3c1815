#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/Ref.h"

namespace engine {

// Token returned by Event::Add; pass it to Remove. A default token removes nothing.
struct EventToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Static multicast event. Raising iterates a snapshot of the handlers taken when it starts, in
// subscription order, so handlers may subscribe or unsubscribe while it runs, and skips:
// - a handler removed earlier in the same raise (a component that a handler disables, and which
//   so unsubscribes in OnDisable, is not called later in that raise);
// - a handler added with an owner whose owner is not active and enabled when its turn comes:
//   disabled, hidden or destroyed, even by a deferred Destroy earlier in the same raise whose
//   OnDisable has not run yet. Handlers of destroyed owners are dropped for good.
// A handler that throws is logged ("<label> failed: <reason>") and the raise goes on with the
// next one.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // `failureLabel` starts the error line of a throwing handler; it must outlive the event
    // (a string literal).
    explicit Event(std::string_view failureLabel) : failureLabel_(failureLabel) {}

    EventToken Add(Handler h) { return Insert(std::move(h), nullptr); }
    // A handler that belongs to a component: called only while that component is active and
    // enabled. Components that subscribe in OnEnable and unsubscribe in OnDisable may use either.
    EventToken Add(const Component* owner, Handler h) { return Insert(std::move(h), owner); }

    // Removes the handler; harmless for an unknown or already removed token.
    void Remove(EventToken& token) {
        if (!token) return;
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == token.id) {
                (*it)->live = false;
                entries_.erase(it);
                break;
            }
        }
        token = {};
    }

    void Raise(Args... args) {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        bool ownersGone = false;
        for (auto& e : snapshot) {
            if (!e->live) continue;
            if (e->owned) {
                const Component* owner = e->owner.Get();
                if (!owner) {
                    ownersGone = true;
                    continue;
                }
                if (!owner->isActiveAndEnabled()) continue;
            }
            CallGuarded(failureLabel_, [&] { e->handler(args...); });
        }
        if (ownersGone) DropDeadOwners();
    }

    void Clear() {
        for (auto& e : entries_) e->live = false;
        entries_.clear();
    }
    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
        bool live;
        bool owned;
        Ref<const Component> owner;
    };
    EventToken Insert(Handler h, const Component* owner) {
        auto e = std::make_shared<Entry>(Entry{++nextId_, std::move(h), true, owner != nullptr, owner});
        entries_.push_back(e);
        return EventToken{e->id};
    }
    void DropDeadOwners() {
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) {
            if (!e->owned || e->owner.Get()) return false;
            e->live = false;
            return true;
        });
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    uint64_t nextId_ = 0;
    std::string_view failureLabel_ = "event handler";
};

} // namespace engine
