#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

// Type-checked reads from authored JSON that never throw. Each failure calls `report` with the
// field name and what was wrong, so the loaders can name the file and the entry in the error.
class JsonFields {
public:
    using Report = std::function<void(const std::string& field, const std::string& problem)>;

    JsonFields(const nlohmann::json& object, Report report) : obj_(object), report_(std::move(report)) {}

    bool Has(const char* key) const { return obj_.is_object() && obj_.contains(key); }

    // Missing key: the default stays and, when `required`, the problem is reported. A value of
    // the wrong type is always reported and returns false.
    bool Int(const char* key, int& out, bool required = true) const;
    bool Float(const char* key, float& out, bool required = true) const;
    bool Bool(const char* key, bool& out, bool required = true) const;
    bool String(const char* key, std::string& out, bool required = true) const;
    bool Colour(const char* key, engine::Color& out, bool required = true) const;

    static bool ParseColour(const nlohmann::json& v, engine::Color& out);

private:
    const nlohmann::json* Get(const char* key, bool required) const;
    const nlohmann::json& obj_;
    Report report_;
};
