/*
 * Gives each object a registry slot on construction and takes it back on destruction, reusing the
 * most recently freed slot first.
 */
#include "engine/core/Object.h"

namespace engine {

std::vector<ObjectRegistry::Entry>& ObjectRegistry::Slots() {
    static std::vector<Entry> slots(1);  // slot 0 is never used, so a zero handle is always absent
    return slots;
}
std::vector<uint32_t>& ObjectRegistry::FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}

size_t ObjectRegistry::LiveCount() {
    return Slots().size() - 1 - FreeSlots().size();
}

Object::Object() {
    auto& slots = ObjectRegistry::Slots();
    auto& free = ObjectRegistry::FreeSlots();
    if (!free.empty()) {
        slot_ = free.back();
        free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[slot_].object = this;
    generation_ = slots[slot_].generation;
}

Object::~Object() {
    auto& e = ObjectRegistry::Slots()[slot_];
    e.object = nullptr;
    // Bumped before the slot can be reused, so an old handle never matches the next occupant: a
    // handle holding generation 1 fails once the slot reads 2.
    ++e.generation;
    ObjectRegistry::FreeSlots().push_back(slot_);
}

} // namespace engine
