#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Token returned by Event::Add; pass it to Remove. A default token removes nothing.
struct EventToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Static multicast event. Raising iterates a snapshot of the handlers taken when it starts, in
// subscription order, and skips any handler removed earlier in the same dispatch: a component that
// a handler disables (and which so unsubscribes in OnDisable) is not called later in that raise.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Add(Handler h) {
        auto e = std::make_shared<Entry>(Entry{++nextId_, std::move(h), true});
        entries_.push_back(e);
        return EventToken{e->id};
    }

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
        for (auto& e : snapshot) {
            if (e->live) e->handler(args...);
        }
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
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    uint64_t nextId_ = 0;
};

} // namespace engine
