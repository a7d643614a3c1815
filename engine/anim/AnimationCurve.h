#pragma once
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope (value per second) arriving at the key
    float outTangent = 0;  // slope leaving the key
};

enum class CurveWrap { Clamp, Loop, PingPong };

// A float curve through keyframes joined by cubic Hermite segments, each key carrying an
// incoming and an outgoing slope. Before the first and after the last key the curve holds the end
// value (Clamp), repeats (Loop) or mirrors (PingPong). An infinite tangent makes a step.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);
    // JSON: {"keys": [[time, value, inTangent, outTangent], ...], "wrap": "clamp|loop|pingPong"}
    // or a bare array of keys; tangents may be left out (flat). Null with an error line on a fault.
    static std::unique_ptr<AnimationCurve> Parse(std::string_view json, std::string_view source = "curve");

    CurveWrap preWrap = CurveWrap::Clamp;
    CurveWrap postWrap = CurveWrap::Clamp;

    float Evaluate(float time) const;
    // Keeps the keys sorted by time; returns the index of the new key.
    int AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    // Start and end time of the keys (0 for an empty curve).
    float StartTime() const;
    float EndTime() const;

private:
    void Sort();
    std::vector<Keyframe> keys_;
};

} // namespace engine
