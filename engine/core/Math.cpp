/*
 * Rotation, vector and scalar helpers on top of glm, with angles in degrees at the interface and
 * radians inside. Euler and ToEuler share one axis order and must change together. Degenerate
 * input, such as a zero-length direction or an empty range, mostly gets a fixed result instead of
 * a division by zero.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

Quat Identity() { return Quat(1, 0, 0, 0); }

Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quat Euler(float x, float y, float z) {
    // The rightmost factor applies first: z, then x, then y.
    return AngleAxis(y, {0, 1, 0}) * AngleAxis(x, {1, 0, 0}) * AngleAxis(z, {0, 0, 1});
}

float Repeat360(float d) {
    float r = std::fmod(d, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative such as -1e-6 plus 360 rounds to exactly 360, which must wrap to 0. Ordinary
    // cases: -90 gives 270, 725 gives 5.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vec3 ToEuler(const Quat& q) {
    // M = Ry * Rx * Rz; glm matrices are column-major (m[col][row]).
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Row 1, column 2 of the product is -sin(x). Rounding can push it past 1, where asin would
    // return NaN, hence the clamp.
    float m12 = m[2][1];
    float x = std::asin(std::clamp(-m12, -1.0f, 1.0f));
    float y, z;
    // The limit is reached at about 89.2 degrees of pitch. Beyond it cos(x) nears zero and the
    // atan2 arguments lose their precision.
    if (std::fabs(m12) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the whole yaw into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Repeat360(x * kRad2Deg), Repeat360(y * kRad2Deg), Repeat360(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-9f) return Identity();
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Forward parallel to up: pick any perpendicular right.
        r = glm::cross(std::fabs(f.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    // The columns are the images of the x, y and z axes, so local +z ends up along forward.
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign is dropped and the result stays within 0 to 180
    // degrees.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float dist = glm::length(d);
    // The zero test matters when maxDelta is negative, where the first test fails and the division
    // would be by zero.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

float HorizontalDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

bool ApproxEqual(const Vec3& a, const Vec3& b) {
    Vec3 d = a - b;
    // Compares squared lengths, which avoids a square root.
    return glm::dot(d, d) < kVectorEpsilon * kVectorEpsilon;
}

Vec3 Normalized(const Vec3& v) {
    float l = glm::length(v);
    return l > 1e-9f ? v / l : Vec3(0);
}

float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Also works for a falling range: a = 20, b = 10, v = 15 gives -5 / -10 = 0.5.
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
float MoveTowards(float c, float t, float m) {
    // Snaps to the target rather than overshooting: from 9 towards 10 by 3 gives 10, from 0 gives
    // 3.
    if (std::fabs(t - c) <= m) return t;
    return c + (t > c ? m : -m);
}

} // namespace engine::math
