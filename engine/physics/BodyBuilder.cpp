/*
 * Turns a body's solid colliders into a collision shape and a Bullet rigid body, and keeps that
 * shape in step with colliders that move. Build places the solids in the body's frame, picks a
 * shape layout, then creates the rigid body with flags that depend on whether Bullet itself moves
 * it. Refresh repeats the placement on what Build left in the proxy, so Build has to run first.
 */
#include "engine/physics/BodyBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {
namespace {
btTransform MakeTransform(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }
} // namespace

void BodyBuilder::Build(BodyProxy& b, const Vec3& P, const Quat& R) {
    Rigidbody& rb = *b.rb;
    Quat invR = glm::inverse(R);
    struct Part {
        Vec3 pos;
        Quat rot;
        float volume;
    };
    std::vector<Part> parts;
    Vec3 com(0);
    float totalVolume = 0;
    for (ColliderProxy* c : b.solids) {
        const Transform& ct = c->collider->transform();
        // Offsets are in the body's axes but unscaled; scale enters only through the volume and
        // the shape. An unrotated body at (1,0,0) with a collider centre at (1,2,0) gives (0,2,0).
        Part part{invR * (ct.TransformPoint(c->geometry.center) - P), invR * ct.rotation(), ShapeBuilder::Volume(c->geometry, c->scale)};
        com += part.pos * part.volume;
        totalVolume += part.volume;
        parts.push_back(part);
    }
    // Volumes 1 and 3 at x = 0 and x = 4 give x = 3. With no volume the centre stays at the
    // transform's origin.
    if (totalVolume > 0) com /= totalVolume;
    b.centerOfMass = com;

    // Bullet reads a mass of zero as immovable, so a dynamic body gets a tiny one instead.
    float mass = std::max(rb.mass(), 1e-6f);
    b.parts.clear();
    if (b.solids.empty()) {
        b.shape = std::make_unique<btEmptyShape>();
    } else if (b.sphere) {
        // The ball: its sphere, then each further solid as a part carried at its place.
        b.shape = ShapeBuilder::Make(b.solids[0]->geometry, b.solids[0]->scale);
        // The ball turns about its sphere's centre, whatever the further parts weigh. The first
        // solid must be the sphere, as the cast below relies on it.
        b.centerOfMass = parts[0].pos;
        for (size_t i = 1; i < parts.size(); ++i) {
            SpherePart part;
            part.proxy = b.solids[i];
            part.object.kind = PhysicsObject::kBody;
            // A raw pointer back to the proxy, so the proxy must keep its address while its parts
            // exist.
            part.object.body = &b;
            part.object.part = b.solids[i];
            part.shape = ShapeBuilder::Make(b.solids[i]->geometry, b.solids[i]->scale);
            part.local = MakeTransform(parts[i].pos - parts[0].pos, parts[i].rot);
            part.bt = std::make_unique<btCollisionObject>();
            part.bt->setCollisionShape(part.shape.get());
            part.bt->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            part.bt->forceActivationState(DISABLE_DEACTIVATION);
            b.parts.push_back(std::move(part));
        }
    } else if (b.solids.size() == 1 && std::abs(std::abs(parts[0].rot.w) - 1.0f) < 1e-6f) {
        // A lone, aligned solid needs no child transform. The quaternion's w is the cosine of half
        // the turn, and its sign is dropped because q and -q are the same rotation.
        b.shape = ShapeBuilder::Make(b.solids[0]->geometry, b.solids[0]->scale);
        b.centerOfMass = parts[0].pos;
    } else {
        auto compound = std::make_unique<btCompoundShape>(false, int(parts.size()));
        for (size_t i = 0; i < parts.size(); ++i) {
            auto child = ShapeBuilder::Make(b.solids[i]->geometry, b.solids[i]->scale);
            // Bullet puts a body's origin at its centre of mass, so children are placed relative
            // to it.
            compound->addChildShape(MakeTransform(parts[i].pos - com, parts[i].rot), child.get());
            // The compound holds only raw pointers; this list owns the children.
            b.childShapes.push_back(std::move(child));
        }
        b.shape = std::move(compound);
    }
    if (b.sphere) {
        b.sphereRadius = static_cast<btSphereShape*>(b.shape.get())->getRadius();
        b.sphereOffset = b.centerOfMass;
    }

    btVector3 inertia(0, 0, 0);
    bool dynamicInBullet = !b.kinematic && !b.sphere;
    if (dynamicInBullet && !b.solids.empty()) b.shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(dynamicInBullet ? mass : 0, nullptr, b.shape.get(), inertia);
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    b.bt = std::make_unique<btRigidBody>(info);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (!dynamicInBullet) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.sphere) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // This replaces the whole flag set, including the static flag Bullet gives a body built with
    // zero mass.
    b.bt->setCollisionFlags(flags);
    b.bt->setFlags(b.bt->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.bt->forceActivationState(DISABLE_DEACTIVATION);
    uint8_t k = rb.constraints();
    // The factor scales rotation per axis: freezing X and Z gives (0, 1, 0).
    b.bt->setAngularFactor(btVector3(k & kFreezeRotationX ? 0 : 1, k & kFreezeRotationY ? 0 : 1, k & kFreezeRotationZ ? 0 : 1));
    if (dynamicInBullet && !b.solids.empty()) {
        // Bullet's own swept test for fast non-spherical bodies (thin posts, a coin).
        btVector3 mn, mx;
        b.shape->getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 ext = (mx - mn) * 0.5f;
        // Half extents of 0.02, 0.02 and 0.5 give a threshold of 0.02 and a swept radius of 0.016.
        // The floor keeps the threshold above zero, which would turn the test off.
        float smallest = std::max(1e-3f, float(std::min({ext.x(), ext.y(), ext.z()})));
        b.bt->setCcdMotionThreshold(smallest);
        b.bt->setCcdSweptSphereRadius(smallest * 0.8f);
    }
}

bool BodyBuilder::Refresh(BodyProxy& b, const Vec3& P, const Quat& R) {
    if (b.solids.empty()) return true;
    Quat invR = glm::inverse(R);
    auto relative = [&](ColliderProxy* c, Vec3& pos, Quat& rot) {
        const Transform& ct = c->collider->transform();
        pos = invR * (ct.TransformPoint(c->geometry.center) - P);
        rot = invR * ct.rotation();
    };
    if (b.childShapes.empty()) {
        Vec3 pos;
        Quat rot;
        relative(b.solids[0], pos, rot);
        if (std::abs(std::abs(rot.w) - 1.0f) > 1e-5f) return false;  // turned off-axis: needs a compound
        // The shape sits at the body's origin, so moving the centre is enough.
        b.centerOfMass = pos;
        return true;
    }
    auto* compound = static_cast<btCompoundShape*>(b.shape.get());
    bool changed = false;
    for (int i = 0; i < compound->getNumChildShapes() && i < int(b.solids.size()); ++i) {
        Vec3 pos;
        Quat rot;
        relative(b.solids[i], pos, rot);
        // Measured about the centre Build chose, which stays put while the children move around
        // it.
        btTransform want = MakeTransform(pos - b.centerOfMass, rot);
        const btTransform& have = compound->getChildTransform(i);
        if ((want.getOrigin() - have.getOrigin()).length2() > 1e-12f ||
            std::abs(std::abs(float(want.getRotation().dot(have.getRotation()))) - 1.0f) > 1e-7f) {
            // The bounds are left alone here and recalculated once after the loop.
            compound->updateChildTransform(i, want, false);
            changed = true;
        }
    }
    if (changed) compound->recalculateLocalAabb();
    return true;
}

} // namespace engine
