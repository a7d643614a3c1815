#pragma once
// Vector and rotation helpers under the engine's space convention: Y up, +Z forward, +X right,
// left-handed; Euler angles in degrees applied Z, then X, then Y; a positive X rotation tilts
// forward down. glm's formulas give exactly these results on our numbers, so glm types are used
// directly; only the renderer converts to GL clip space.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static Color White() { return {1, 1, 1, 1}; }
    static Color Black() { return {0, 0, 0, 1}; }
    static Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {

constexpr float kDeg2Rad = 0.017453292f;
constexpr float kRad2Deg = 57.29578f;
// Vector equality tolerance used by position comparisons (squared distance below 1e-10).
constexpr float kVectorEpsilon = 1e-5f;

inline Vec3 Forward() { return {0, 0, 1}; }
inline Vec3 Up() { return {0, 1, 0}; }
inline Vec3 Right() { return {1, 0, 0}; }

Quat Identity();
// Rotation from Euler degrees, applied Z, then X, then Y.
Quat Euler(float x, float y, float z);
inline Quat Euler(const Vec3& e) { return Euler(e.x, e.y, e.z); }
// Euler degrees of a rotation, each in [0, 360).
Vec3 ToEuler(const Quat& q);
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible; identity for
// a zero forward.
Quat LookRotation(const Vec3& forward, const Vec3& up = Up());
Quat Slerp(const Quat& a, const Quat& b, float t);
float Angle(const Quat& a, const Quat& b);

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float Distance(const Vec3& a, const Vec3& b);
// Distance in the ground plane (y ignored).
float HorizontalDistance(const Vec3& a, const Vec3& b);
bool ApproxEqual(const Vec3& a, const Vec3& b);
Vec3 Normalized(const Vec3& v);

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
// Angle in degrees made positive: [0, 360).
float Repeat360(float degrees);

} // namespace math
} // namespace engine
