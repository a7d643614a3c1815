#pragma once
// Internal to engine/physics.
#include <LinearMath/btTransform.h>

namespace engine {

// The steady motion that takes a solid from one pose to the next in a step: a turn about a fixed
// axis and a slide along it. A solid the game turns about a pivot (a bat about the hands, a blade
// about a shoulder) moves on arcs about that pivot between its two poses, however far its own
// origin is from the pivot; a solid that only slides moves in a straight line.
class ScrewMotion {
public:
    ScrewMotion(const btTransform& from, const btTransform& to);
    // The pose a fraction `u` (0..1) of the way.
    btTransform At(btScalar u) const;
    // The velocity of the world point `p` over a step of `dt` seconds.
    btVector3 VelocityAt(const btVector3& p, btScalar dt) const;
    // The angle turned over the whole motion (radians).
    btScalar angle() const { return angle_; }

    // A point's path over the motion is an arc; followed as straight pieces from fraction `u0` to
    // the end, this many keep every piece within kArcTolerance of the arc, for a point at
    // `start` and anything within `reach` of it (at most kMaxPieces).
    static constexpr btScalar kArcTolerance = btScalar(0.00005);
    static constexpr int kMaxPieces = 32;
    int Pieces(btScalar u0, const btVector3& start, btScalar reach) const;

private:
    btTransform from_;
    btVector3 axis_{0, 1, 0};
    btScalar angle_ = 0;
    btVector3 point_{0, 0, 0};  // on the axis
    btVector3 slide_{0, 0, 0};  // along the axis (all of the translation when it does not turn)
};

} // namespace engine
