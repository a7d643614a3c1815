#pragma once
#include <string>
#include <string_view>

// Player-typed names, as stored and shown: line breaks and other control characters are dropped
// and the length is capped in characters, so a stored name can neither break the list's layout
// nor grow without bound. Texts never parse markup, so "<b>" stays three characters.
class PlayerName {
public:
    static constexpr size_t kMaxCharacters = 24;  // the longest authored name fits
    static std::string Clean(std::string_view typed);
};
