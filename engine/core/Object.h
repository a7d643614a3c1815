#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Base of everything a generation-checked handle can point at (game objects and components).
// Each live object owns one slot of the registry; destroying it bumps the slot's generation so
// every handle to it reads as absent from then on.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

private:
    uint32_t slot_;
    uint32_t generation_;
};

class ObjectRegistry {
public:
    static Object* Lookup(uint32_t slot, uint32_t generation) {
        auto& s = Slots();
        if (slot >= s.size()) return nullptr;
        const Entry& e = s[slot];
        return e.generation == generation ? e.object : nullptr;
    }
    static size_t LiveCount();

private:
    friend class Object;
    struct Entry {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Entry>& Slots();
    static std::vector<uint32_t>& FreeSlots();
};

} // namespace engine
