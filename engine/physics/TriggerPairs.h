#pragma once
// Internal to engine/physics.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

namespace engine {

class PhysicsScene;
struct PhysicsObject;

// Finds which solid colliders overlap which triggers. Bullet's broadphase proposes the pairs;
// each is answered by an overlap test per collider (no contact points: a trigger needs only yes or
// no), with quick answers for shapes well inside or well clear of a volume and a cache for pairs
// that have not moved since they were last tested (static, sleeping or left alone by the game). Triggers the game moves far in one step are swept.
class TriggerPairs {
public:
    explicit TriggerPairs(PhysicsScene& scene);

    // Bullet's pair callback: trigger pairs are ours, every other pair goes to Bullet.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    void BeginStep();
    void EndStep();
    void SweepMoving(float dt);
    // A collider left the world: drop what is cached about it.
    void Forget(uint32_t colliderId);

private:
    void Pair(const btCollisionObject& trigger, const PhysicsObject& t, const btCollisionObject& other, const PhysicsObject& o);

    PhysicsScene& scene_;
    struct Answer {
        uint64_t step;  // when it was worked out
        bool overlapping;
    };
    // The last answer per pair of trigger and single-shape collider: still good while neither has
    // changed since. Looked up for every such pair at every step, so an open-addressed table
    // (keys are never 0: collider ids start at 1).
    class Answers {
    public:
        // The pair's answer; `fresh` when there was none yet (then it reads step 0).
        Answer& Get(uint64_t key, bool& fresh);
        void ForgetCollider(uint32_t id);

    private:
        struct Slot {
            uint64_t key = 0;
            Answer answer{0, false};
        };
        size_t Home(uint64_t key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> shift_); }
        void Rehash(size_t capacity);
        std::vector<Slot> slots_;
        size_t count_ = 0;
        int shift_ = 64;
    };
    Answers answers_;
};

} // namespace engine
