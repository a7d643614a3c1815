#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Generation-checked, non-owning reference to a game object or component. It reads as absent
// (false, Get() == nullptr) once the target is destroyed or its scene unloaded, however it was
// stored: in a field, a static, a container.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    Ref& operator=(T* p) {
        Reset(p);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        slot_ = 0;
        generation_ = 0;
        return *this;
    }

    T* Get() const {
        Object* o = ObjectRegistry::Lookup(slot_, generation_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    void Reset(T* p) {
        if (p) {
            const Object* o = p;
            slot_ = o->slot();
            generation_ = o->generation();
        } else {
            slot_ = 0;
            generation_ = 0;
        }
    }
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

} // namespace engine
