/*
 * Looks up a key and copies its value out when the JSON type fits, reporting problems through the
 * callback. Each typed reader goes through Get, which reports a missing required key, and then
 * checks the type itself. On failure out keeps its old value. The object is held by reference, so
 * it must outlive the reader.
 */
#include "game/match/JsonFields.h"

const nlohmann::json* JsonFields::Get(const char* key, bool required) const {
    // A key present with the value null is found here, so even an optional field then fails its
    // type check and is reported.
    if (obj_.is_object()) {
        auto it = obj_.find(key);
        if (it != obj_.end()) return &*it;
    }
    if (required) report_(key, "missing");
    return nullptr;
}

bool JsonFields::Int(const char* key, int& out, bool required) const {
    const auto* v = Get(key, required);
    if (!v) return !required;
    // 3.0 is refused here, while Float accepts both 3 and 3.0.
    if (!v->is_number_integer()) {
        report_(key, "not an integer");
        return false;
    }
    out = v->get<int>();
    return true;
}

bool JsonFields::Float(const char* key, float& out, bool required) const {
    const auto* v = Get(key, required);
    if (!v) return !required;
    if (!v->is_number()) {
        report_(key, "not a number");
        return false;
    }
    out = v->get<float>();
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

bool JsonFields::ParseColour(const nlohmann::json& v, engine::Color& out) {
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
    // Alpha starts at 1, so [0.2, 0.4, 0.6] comes out opaque. The local array keeps out untouched
    // if a later element is not a number.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        c[i] = v[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool JsonFields::Colour(const char* key, engine::Color& out, bool required) const {
    const auto* v = Get(key, required);
    if (!v) return !required;
    if (!ParseColour(*v, out)) {
        report_(key, "not a colour [r, g, b, a]");
        return false;
    }
    return true;
}
