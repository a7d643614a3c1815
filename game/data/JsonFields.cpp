/*
 * Looks up a key, checks the type and range of its value, and writes to the caller's variable only
 * once the checks have passed. The readers share Get, which decides whether an absent key is
 * reported. Wrong types go to report_ and numbers outside their limits to outOfRange_, so the
 * caller can reject one and repair the other. An absent optional key also returns true, so true
 * does not prove that a value was read.
 */
#include "game/data/JsonFields.h"

#include <cmath>
#include <cstdint>

namespace {

template <class T>
std::string Text(T v) {
    // std::to_string would print a limit of 0.5 as 0.500000; dump gives the short form.
    return nlohmann::json(v).dump();
}

} // namespace

// The result points into obj_, so the JSON must outlive it. If obj_ is not an object, every key
// counts as missing; a key holding null is found and then fails the type check.
const nlohmann::json* JsonFields::Get(const char* key, bool required) const {
    if (obj_.is_object()) {
        auto it = obj_.find(key);
        if (it != obj_.end()) return &*it;
    }
    if (required) report_(key, "missing");
    return nullptr;
}

bool JsonFields::Int(const char* key, int& out, int lo, int hi, bool required) const {
    const auto* v = Get(key, required);
    if (!v) return !required;
    // A literal such as 3.0 fails here, because the parser stores it as floating point.
    if (!v->is_number_integer()) {
        report_(key, "not an integer");
        return false;
    }
    // Read wide first: a value past the int range must be reported, never wrapped.
    if (v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(hi)) {
        outOfRange_(key, v->dump() + " is above " + std::to_string(hi));
        return false;
    }
    const int64_t n = v->is_number_unsigned() ? static_cast<int64_t>(v->get<uint64_t>()) : v->get<int64_t>();
    if (n < lo || n > hi) {
        outOfRange_(key, v->dump() + (n < lo ? " is below " + std::to_string(lo) : " is above " + std::to_string(hi)));
        return false;
    }
    out = static_cast<int>(n);
    return true;
}

bool JsonFields::Float(const char* key, float& out, float lo, float hi, bool required) const {
    const auto* v = Get(key, required);
    if (!v) return !required;
    if (!v->is_number()) {
        report_(key, "not a number");
        return false;
    }
    const double d = v->get<double>();
    // The negated comparison makes NaN fail as well.
    if (!(d >= lo)) {
        outOfRange_(key, v->dump() + " is below " + Text(lo));
        return false;
    }
    if (!(d <= hi)) {
        outOfRange_(key, v->dump() + " is above " + Text(hi));
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool JsonFields::Bool(const char* key, bool& out, bool required) const {
    const auto* v = Get(key, required);
    if (!v) return !required;
    if (!v->is_boolean()) {
        report_(key, "not true or false");
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool JsonFields::String(const char* key, std::string& out, bool required) const {
    const auto* v = Get(key, required);
    if (!v) return !required;
    if (!v->is_string()) {
        report_(key, "not a string");
        return false;
    }
    out = v->get<std::string>();
    return true;
}

std::string JsonFields::ParseColour(const nlohmann::json& v, engine::Color& out) {
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return "not a colour [r, g, b, a]";
    // Alpha stays 1 when only three components are given.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return "not a colour [r, g, b, a]";
        const double x = v[i].get<double>();
        if (!(x >= 0 && x <= 1)) return "component " + std::to_string(i) + " is " + v[i].dump() + ", outside 0..1";
        c[i] = static_cast<float>(x);
    }
    out = {c[0], c[1], c[2], c[3]};
    return {};
}

bool JsonFields::Colour(const char* key, engine::Color& out, bool required) const {
    const auto* v = Get(key, required);
    if (!v) return !required;
    engine::Color c;
    const std::string problem = ParseColour(*v, c);
    if (problem.empty()) {
        out = c;
        return true;
    }
    // Range problems are told apart by the first word of ParseColour's message, so the two must
    // change together.
    if (problem.rfind("component", 0) == 0)
        outOfRange_(key, problem);
    else
        report_(key, problem);
    return false;
}
