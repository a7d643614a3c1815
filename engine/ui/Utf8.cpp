/*
 * Counts and cuts UTF-8 text by code point: a byte whose top two bits are 10 continues a
 * character, and any other byte starts one.
 */
#include "engine/ui/Utf8.h"

namespace engine {

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
} // namespace

size_t Utf8::Length(std::string_view text) {
    size_t n = 0;
    for (unsigned char c : text) n += IsContinuation(c) ? 0 : 1;
    return n;
}

std::string Utf8::Truncate(std::string_view text, size_t maxCharacters) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(text[i]))) continue;
        // Cutting only at a start byte keeps the preceding character whole: with a limit of 1,
        // "éa" (3 bytes) is cut at index 2.
        if (count == maxCharacters) return std::string(text.substr(0, i));
        ++count;
    }
    return std::string(text);
}

void Utf8::PopBack(std::string& text) {
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if (!IsContinuation(c)) return;
    }
}

} // namespace engine
