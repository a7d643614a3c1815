#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Code-point level helpers for UTF-8 text typed by players (lengths are caps on characters, not
// bytes, and a cut never splits a character).
class Utf8 {
public:
    static size_t Length(std::string_view text);
    // The first `maxCharacters` characters.
    static std::string Truncate(std::string_view text, size_t maxCharacters);
    // Removes the last character (no-op on empty text).
    static void PopBack(std::string& text);
};

} // namespace engine
