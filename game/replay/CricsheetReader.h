#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/replay/CricsheetMatch.h"

// Reads Cricsheet JSON (format versions 1.0.0 and 1.1.0). Fields a scorer does not need are
// ignored. A file that is not JSON, or lacks the innings, overs and deliveries structure, is
// refused with a message naming the file and the place.
class CricsheetReader {
public:
    static std::optional<CricsheetMatch> Parse(std::string_view text, const std::string& sourceName,
                                               std::string& error);
    static std::optional<CricsheetMatch> ReadFile(const std::filesystem::path& file, std::string& error);
};
