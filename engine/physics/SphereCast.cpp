#include "engine/physics/SphereCast.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr btScalar kTouch = 1e-6f;  // this close at the start counts as touching already

btVector3 Clamp(const btVector3& p, const btVector3& h) {
    return {btClamped(p.x(), -h.x(), h.x()), btClamped(p.y(), -h.y(), h.y()), btClamped(p.z(), -h.z(), h.z())};
}

// Distance from a point to a box (local frame), negative inside, with the outward normal.
btScalar BoxDistance(const btVector3& p, const btVector3& h, btVector3& n) {
    btVector3 q = Clamp(p, h);
    btVector3 d = p - q;
    btScalar len = d.length();
    if (len > 1e-9f) {
        n = d / len;
        return len;
    }
    // Inside: out through the nearest face.
    int axis = 0;
    btScalar best = h.x() - btFabs(p.x());
    for (int i = 1; i < 3; ++i)
        if (h[i] - btFabs(p[i]) < best) {
            best = h[i] - btFabs(p[i]);
            axis = i;
        }
    n = btVector3(0, 0, 0);
    n[axis] = p[axis] >= 0 ? 1 : -1;
    return -best;
}

// Where the segment p(t) = a + t·d, t in [0, 1], enters the box grown by r on every side; false
// when it misses it.
bool SlabEnter(const btVector3& a, const btVector3& d, const btVector3& h, btScalar& enter, btScalar& leave) {
    enter = 0;
    leave = 1;
    for (int i = 0; i < 3; ++i) {
        if (btFabs(d[i]) < 1e-12f) {
            if (btFabs(a[i]) > h[i]) return false;
            continue;
        }
        btScalar t0 = (-h[i] - a[i]) / d[i], t1 = (h[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

bool CastBox(const btVector3& h, const btVector3& a, const btVector3& b, btScalar r, btScalar& fraction, btVector3& n) {
    btVector3 d = b - a;
    if (BoxDistance(a, h, n) <= r + kTouch) {
        fraction = 0;
        return true;
    }
    btScalar enter, leave;
    if (!SlabEnter(a, d, h + btVector3(r, r, r), enter, leave)) return false;
    auto gap = [&](btScalar t) {
        btVector3 unused;
        return BoxDistance(a + d * t, h, unused) - r;
    };
    // Entering the grown box through the middle of a face: that is the contact.
    btVector3 p = a + d * enter;
    int outside = 0;
    for (int i = 0; i < 3; ++i) outside += btFabs(p[i]) > h[i] + 1e-7f ? 1 : 0;
    btScalar hit;
    if (outside <= 1) {
        hit = enter;
    } else {
        // Near an edge or a corner the rounded shape starts later, if at all: the gap along the
        // segment is convex, so find its least value, then the first point where it closes.
        btScalar lo = enter, hi = leave;
        const btScalar g = 0.61803398875f;
        btScalar x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
        btScalar f1 = gap(x1), f2 = gap(x2);
        for (int i = 0; i < 40 && f1 > 0 && f2 > 0; ++i) {
            if (f1 < f2) {
                hi = x2;
                x2 = x1;
                f2 = f1;
                x1 = hi - g * (hi - lo);
                f1 = gap(x1);
            } else {
                lo = x1;
                x1 = x2;
                f1 = f2;
                x2 = lo + g * (hi - lo);
                f2 = gap(x2);
            }
        }
        btScalar closest = f1 < f2 ? x1 : x2;
        if (std::min(f1, f2) > 0) return false;
        lo = enter;
        hi = closest;
        for (int i = 0; i < 30; ++i) {
            btScalar mid = 0.5f * (lo + hi);
            (gap(mid) > 0 ? lo : hi) = mid;
        }
        hit = hi;
    }
    fraction = hit;
    BoxDistance(a + d * hit, h, n);
    return true;
}

bool CastSphere(btScalar R, const btVector3& a, const btVector3& b, btScalar r, btScalar& fraction, btVector3& n) {
    btScalar reach = R + r;
    btScalar la = a.length();
    if (la <= reach + kTouch) {
        fraction = 0;
        n = la > 1e-9f ? a / la : btVector3(0, 1, 0);
        return true;
    }
    btVector3 d = b - a;
    btScalar A = d.length2();
    if (A < 1e-18f) return false;
    btScalar B = a.dot(d), C = la * la - reach * reach;
    btScalar disc = B * B - A * C;
    if (disc < 0) return false;
    btScalar t = (-B - std::sqrt(disc)) / A;
    if (t < 0 || t > 1) return false;
    fraction = t;
    btVector3 p = a + d * t;
    btScalar lp = p.length();
    n = lp > 1e-9f ? p / lp : btVector3(0, 1, 0);
    return true;
}

} // namespace

bool SphereCast::Cast(const btCollisionShape& shape, const btTransform& pose, const btVector3& a, const btVector3& b,
                      btScalar r, btScalar& fraction, btVector3& normal, bool& handled) {
    handled = Handles(shape);
    if (!handled) return false;
    btTransform inv = pose.inverse();
    btVector3 la = inv(a), lb = inv(b), n;
    bool hit = shape.getShapeType() == BOX_SHAPE_PROXYTYPE
                   ? CastBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), la, lb, r, fraction, n)
                   : CastSphere(static_cast<const btSphereShape&>(shape).getRadius(), la, lb, r, fraction, n);
    if (hit) normal = pose.getBasis() * n;
    return hit;
}

btScalar SphereCast::Distance(const btCollisionShape& shape, const btTransform& pose, const btVector3& c, btScalar r,
                              btVector3& normal) {
    btVector3 lc = pose.invXform(c), n;
    btScalar d;
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        d = BoxDistance(lc, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), n) - r;
    } else {
        btScalar l = lc.length();
        n = l > 1e-9f ? lc / l : btVector3(0, 1, 0);
        d = l - static_cast<const btSphereShape&>(shape).getRadius() - r;
    }
    normal = pose.getBasis() * n;
    return d;
}

} // namespace engine
