#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// A widget's callback list (a button's click, a slider's value change). It has two tiers:
// persistent listeners, authored with the scene, and listeners added at run time.
// RemoveAllListeners drops only the run-time tier, so code that rebinds a control at run time
// never loses what the scene wired up. Invoking iterates a snapshot; a listener removed during
// the call is skipped; a listener that throws is logged and the others still run.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    struct Token {
        uint64_t id = 0;
        explicit operator bool() const { return id != 0; }
    };

    Token AddListener(Listener fn) { return Add(std::move(fn), false); }
    Token AddPersistentListener(Listener fn) { return Add(std::move(fn), true); }
    void RemoveListener(Token token) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i]->id == token.id) {
                entries_[i]->live = false;
                entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    // Removes the listeners added at run time; persistent ones stay.
    void RemoveAllListeners() {
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) {
            if (e->persistent) return false;
            e->live = false;
            return true;
        });
    }
    size_t ListenerCount() const { return entries_.size(); }
    size_t PersistentListenerCount() const {
        size_t n = 0;
        for (auto& e : entries_) n += e->persistent ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (!e->live) continue;
            try {
                e->fn(args...);
            } catch (const std::exception& ex) {
                Log::Error(std::string("ui: a listener failed: ") + ex.what());
            } catch (...) {
                Log::Error("ui: a listener failed");
            }
        }
    }

private:
    struct Entry {
        uint64_t id;
        Listener fn;
        bool persistent;
        bool live;
    };
    Token Add(Listener fn, bool persistent) {
        auto e = std::make_shared<Entry>(Entry{++nextId_, std::move(fn), persistent, true});
        entries_.push_back(e);
        return Token{e->id};
    }
    std::vector<std::shared_ptr<Entry>> entries_;
    uint64_t nextId_ = 0;
};

} // namespace engine
