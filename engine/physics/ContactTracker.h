#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;

// One touching (solid) or overlapping (trigger) pair seen during a step. `a` has the lower id.
struct ContactRecord {
    Collider* a = nullptr;
    Collider* b = nullptr;
    uint32_t idA = 0, idB = 0;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};  // from b towards a
    Vec3 velocityA{0, 0, 0}, velocityB{0, 0, 0};  // point velocities just before the impact
    uint64_t key() const { return (uint64_t(idA) << 32) | idB; }
};

// Keeps the pairs that touched or overlapped at the last step, turns the difference with the new
// step into buffered enter/exit events, and delivers them after the step. Delivery is re-entrant:
// a callback may disable or destroy colliders; the pairs they were in end at once (a trigger exit
// is delivered inside that call), and an enter that had not been delivered yet is dropped with its
// pair, so nobody hears an exit without its enter.
class ContactTracker {
public:
    void AddTouch(ContactRecord r);
    void AddOverlap(Collider* trigger, uint32_t triggerId, Collider* other, uint32_t otherId);
    // Compares this step's pairs with the last step's and queues the events.
    void EndStep();
    void Dispatch();
    // The collider leaves the world (disabled, hidden, destroyed, or its shape turned off).
    void Forget(Collider* c, uint32_t id);

    int touchingPairs() const { return static_cast<int>(touching_.size()); }
    int triggerPairs() const { return static_cast<int>(overlapping_.size()); }

private:
    enum class Kind { CollisionEnter, TriggerEnter, TriggerExit };
    struct Event {
        Kind kind;
        uint64_t key;
        Ref<Collider> a, b;
        ContactRecord data;
        bool cancelled = false;
    };
    static constexpr uint64_t kTouchGraceSteps = 3;
    struct Pair {
        uint64_t key;
        Collider* a;
        Collider* b;
        uint64_t lastSeen;
        bool operator<(const Pair& o) const { return key < o.key; }
    };
    // Which records of a step to keep, in order, for the pairs as they came in. Most steps see
    // the same pairs in the same order as the last one (things at rest), and then the answer is
    // the last one.
    struct Order {
        std::vector<uint64_t> keys;    // as they came in
        std::vector<uint32_t> firsts;  // the first record of each pair, by pair
    };
    // Orders a step's records by pair and keeps the first of each pair (its first contact in the
    // step, the one reported).
    void SortUnique(std::vector<ContactRecord>& v, Order& order);
    void Deliver(Event& e);
    void DeliverExitNow(Collider* a, Collider* b);

    std::vector<ContactRecord> stepTouches_, stepOverlaps_;
    std::vector<Pair> touching_, overlapping_;  // sorted by key
    // Scratch space kept between steps, so a step allocates nothing once the game is under way.
    std::vector<std::pair<uint64_t, uint32_t>> order_;
    Order touchOrder_, overlapOrder_;
    std::vector<ContactRecord> sorted_;
    std::vector<Pair> nextPairs_;
    std::vector<Event> events_;
    uint64_t step_ = 0;
    size_t next_ = 0;  // first undelivered event while dispatching
    bool dispatching_ = false;
};

} // namespace engine
