#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

// A widget's callback list (a button's click, a slider's value change). It has two tiers:
// persistent listeners, authored with the scene, and listeners added at run time.
// RemoveAllListeners drops only the run-time tier, so code that rebinds a control at run time
// never loses what the scene wired up. Dispatch is the core Event's: invoking iterates a
// snapshot; a listener removed during the call is skipped; a listener that throws is logged
// ("ui: a listener failed: ...") and the others still run.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    struct Token {
        uint64_t id = 0;
        explicit operator bool() const { return id != 0; }
    };

    Token AddListener(Listener fn) {
        Token t{event_.Add(std::move(fn)).id};
        runtime_.push_back(t.id);
        return t;
    }
    Token AddPersistentListener(Listener fn) { return Token{event_.Add(std::move(fn)).id}; }
    void RemoveListener(Token token) {
        EventToken t{token.id};
        event_.Remove(t);
        std::erase(runtime_, token.id);
    }
    // Removes the listeners added at run time; persistent ones stay.
    void RemoveAllListeners() {
        for (uint64_t id : runtime_) {
            EventToken t{id};
            event_.Remove(t);
        }
        runtime_.clear();
    }
    size_t ListenerCount() const { return event_.Count(); }
    size_t PersistentListenerCount() const { return event_.Count() - runtime_.size(); }

    void Invoke(Args... args) { event_.Raise(args...); }

private:
    Event<Args...> event_{"ui: a listener"};
    std::vector<uint64_t> runtime_;  // ids of the run-time tier
};

} // namespace engine
