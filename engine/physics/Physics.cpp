/*
 * Forwards each call to the world that PhysicsWorld::Get() returns at that moment and keeps no
 * state here.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Vec3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::SetGravity(const Vec3& g) { PhysicsWorld::Get().SetGravity(g); }
void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) { PhysicsWorld::Get().IgnoreCollision(a, b, ignore); }

} // namespace engine
