/*
 * Filters a typed name byte by byte, then cuts what remains to kMaxCharacters, so dropped bytes
 * don't use up the limit.
 */
#include "game/menus/PlayerName.h"

#include "engine/ui/Utf8.h"

std::string PlayerName::Clean(std::string_view typed) {
    std::string out;
    out.reserve(typed.size());
    for (char c : typed) {
        // Without the cast, a UTF-8 byte such as 0xC3 is negative where char is signed, and would
        // be dropped as a control character.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) continue;
        out.push_back(c);
    }
    return engine::Utf8::Truncate(out, kMaxCharacters);
}
