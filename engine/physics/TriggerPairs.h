#pragma once
// Internal to engine/physics.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <unordered_map>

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
    // changed since.
    std::unordered_map<uint64_t, Answer> answers_;
};

} // namespace engine
