#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Reads a JSON data file, telling its failures apart: a file that cannot be opened, a folder, an
// empty file, a device that gives nothing (/dev/null), text that is only white space, and
// malformed JSON with the line and column where it breaks (both counted from 1). Never throws.
class JsonFile {
public:
    // The parsed document, or nullopt with `problem` set (without the file name).
    static std::optional<nlohmann::json> Read(const std::filesystem::path& file, std::string& problem);
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& problem);
};
