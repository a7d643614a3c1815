#pragma once
#include <functional>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

// Type-checked reads from authored JSON that never throw. Each failure calls `report` with the
// field name and what was wrong, so the loaders can name the file and the entry in the error.
// A number of the right type outside its allowed range goes to `outOfRange` instead (to `report`
// when none is given): the loaders repair some of those where a wrong type would be rejected.
// The value always stays as it was (the default) when it is not read.
class JsonFields {
public:
    using Report = std::function<void(const std::string& field, const std::string& problem)>;

    JsonFields(const nlohmann::json& object, Report report, Report outOfRange = {})
        : obj_(object), report_(std::move(report)), outOfRange_(outOfRange ? std::move(outOfRange) : report_) {}

    bool Has(const char* key) const { return obj_.is_object() && obj_.contains(key); }

    // Missing key: the default stays and, when `required`, the problem is reported. A value of
    // the wrong type, or outside lo..hi (always inside the type's own range), is reported and
    // returns false. Range problems read "9 is above 5" / "-1 is below 0".
    bool Int(const char* key, int& out, bool required = true) const {
        return Int(key, out, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), required);
    }
    bool Int(const char* key, int& out, int lo, int hi, bool required = true) const;
    bool Float(const char* key, float& out, bool required = true) const {
        return Float(key, out, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max(), required);
    }
    bool Float(const char* key, float& out, float lo, float hi, bool required = true) const;
    bool Bool(const char* key, bool& out, bool required = true) const;
    bool String(const char* key, std::string& out, bool required = true) const;
    // [r, g, b] or [r, g, b, a], each 0..1.
    bool Colour(const char* key, engine::Color& out, bool required = true) const;

    // The colour in `v`, or what is wrong with it ("not a colour [r, g, b, a]", or a component
    // outside 0..1); empty when `out` was set.
    static std::string ParseColour(const nlohmann::json& v, engine::Color& out);

private:
    const nlohmann::json* Get(const char* key, bool required) const;
    const nlohmann::json& obj_;
    Report report_;
    Report outOfRange_;
};
