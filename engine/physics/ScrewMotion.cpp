#include "engine/physics/ScrewMotion.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr btScalar kStill = btScalar(1e-7);  // below this angle the motion is a slide
} // namespace

ScrewMotion::ScrewMotion(const btTransform& from, const btTransform& to) : from_(from) {
    // The motion in world terms: x -> R x + t, taking `from` onto `to`.
    const btQuaternion q = to.getRotation() * from.getRotation().inverse();
    const btVector3 t = to.getOrigin() - btMatrix3x3(q) * from.getOrigin();
    btQuaternion shortest = q.getW() < 0 ? -q : q;
    angle_ = shortest.getAngle();
    if (angle_ < kStill) {
        angle_ = 0;
        slide_ = t;
        return;
    }
    axis_ = shortest.getAxis().normalized();
    slide_ = axis_ * axis_.dot(t);
    // The axis passes through the point c with (I - R) c = t across the axis: c lies half-way
    // across the chord, pushed out along the turn by cot(angle / 2).
    const btVector3 across = t - slide_;
    point_ = btScalar(0.5) * (across + axis_.cross(across) / std::tan(angle_ / 2));
}

btTransform ScrewMotion::At(btScalar u) const {
    if (angle_ == 0) return btTransform(from_.getBasis(), from_.getOrigin() + slide_ * u);
    const btQuaternion turn(axis_, angle_ * u);
    const btMatrix3x3 r(turn);
    const btVector3 origin = r * (from_.getOrigin() - point_) + point_ + slide_ * u;
    return btTransform(turn * from_.getRotation(), origin);
}

btVector3 ScrewMotion::VelocityAt(const btVector3& p, btScalar dt) const {
    if (!(dt > 0)) return btVector3(0, 0, 0);
    return (axis_ * angle_).cross(p - point_) / dt + slide_ / dt;
}

int ScrewMotion::Pieces(btScalar u0, const btVector3& start, btScalar reach) const {
    const btScalar turned = angle_ * (1 - u0);
    if (!(turned > kStill)) return 1;
    // A chord over an angle a at a distance d from the axis cuts inside the arc by about d a² / 8.
    const btVector3 off = start - point_;
    const btScalar d = (off - axis_ * axis_.dot(off)).length() + reach;
    const btScalar pieces = std::ceil(turned * std::sqrt(d / (8 * kArcTolerance)));
    return int(std::clamp(pieces, btScalar(1), btScalar(kMaxPieces)));
}

} // namespace engine
