/*
 * Keeps keyframes sorted by time and blends between neighbours with cubic Hermite segments. The
 * constructors sort their keys and AddKey inserts in place, which the binary search in Evaluate
 * depends on. Evaluate first folds a time outside the keys back into range through Wrap, then
 * finds the pair around it. Parse builds a curve from JSON, or logs the reason and returns null.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) { Sort(); }
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Sort(); }

void AnimationCurve::Sort() {
    // Stable, so keys sharing a time keep their given order, which decides the value the curve
    // jumps to there.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Giving both facing tangents the same slope makes the cubic a straight line: from (0, 0) to
    // (2, 10) the slope is 5, and time 1 reads 5.
    float slope = (t1 != t0) ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    // Flat tangents slow the curve at both ends: going from 0 to 10, a quarter of the way reads
    // 1.5625.
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

int AnimationCurve::AddKey(Keyframe key) {
    // Places a new key after those with the same time, matching the order Sort keeps.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    return static_cast<int>(keys_.insert(it, key) - keys_.begin());
}

float AnimationCurve::StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
float AnimationCurve::EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

namespace {
float Wrap(float t, float start, float end, CurveWrap mode) {
    float span = end - start;
    if (span <= 0) return start;
    switch (mode) {
    case CurveWrap::Clamp: return std::clamp(t, start, end);
    case CurveWrap::Loop: {
        float r = std::fmod(t - start, span);
        // fmod keeps the sign of its dividend; over 0 to 2, a time of -0.5 becomes 1.5.
        if (r < 0) r += span;
        return start + r;
    }
    case CurveWrap::PingPong: {
        float r = std::fmod(t - start, 2 * span);
        if (r < 0) r += 2 * span;
        // The second half of the doubled span runs backwards: over 0 to 2, time 3 reads as 1.
        return start + (r <= span ? r : 2 * span - r);
    }
    }
    return t;
}
} // namespace

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1 || !std::isfinite(t)) return keys_.front().value;
    float start = keys_.front().time, end = keys_.back().time;
    if (t < start) t = Wrap(t, start, end, preWrap);
    else if (t > end) t = Wrap(t, start, end, postWrap);
    // Finds the first key strictly later than t, so t lies at or after a and before b. Exactly at
    // the last key there is none, and its value is returned.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    if (it == keys_.begin()) return keys_.front().value;
    if (it == keys_.end()) return keys_.back().value;
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // An infinite slope on either side means a step: hold the left value until the next key.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt on both
    // tangent terms below.
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

std::unique_ptr<AnimationCurve> AnimationCurve::Parse(std::string_view text, std::string_view source) {
    using json = nlohmann::json;
    // The final false turns parse exceptions off; malformed text comes back as a discarded value
    // instead.
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    auto fail = [&](const std::string& why) {
        Log::Error("animation curve " + std::string(source) + ": " + why);
        return nullptr;
    };
    if (root.is_discarded()) return fail("not valid JSON");
    const json* keys = &root;
    auto curve = std::make_unique<AnimationCurve>();
    if (root.is_object()) {
        if (!root.contains("keys")) return fail("missing 'keys'");
        keys = &root.at("keys");
        std::string wrap = root.value("wrap", std::string("clamp"));
        if (wrap == "loop") curve->preWrap = curve->postWrap = CurveWrap::Loop;
        else if (wrap == "pingPong") curve->preWrap = curve->postWrap = CurveWrap::PingPong;
        else if (wrap != "clamp") return fail("unknown wrap '" + wrap + "'");
    }
    if (!keys->is_array()) return fail("keys must be an array");
    for (const json& k : *keys) {
        if (!k.is_array() || k.size() < 2 || k.size() > 4) return fail("each key is [time, value, in, out]");
        float v[4] = {0, 0, 0, 0};
        for (size_t i = 0; i < k.size(); ++i) {
            if (!k[i].is_number()) return fail("key entries must be numbers");
            v[i] = k[i].get<float>();
        }
        // Tangents are left out of this check because Evaluate reads an infinite one as a step.
        if (!std::isfinite(v[0]) || !std::isfinite(v[1])) return fail("key time and value must be finite");
        // AddKey sorts as it goes, so the text may list keys in any order; omitted tangents stay
        // 0.
        curve->AddKey({v[0], v[1], v[2], v[3]});
    }
    return curve;
}

} // namespace engine
