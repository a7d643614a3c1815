#pragma once
#include <string>
#include <string_view>

// Reads of stored values that are used as indices or levels. A value outside its range is never
// trusted: it is reported once per read with the key and falls back to the default.
class StoredIndex {
public:
    // "key" in [0, count), else `fallback` (with an error line when the key held a bad value).
    static int Read(std::string_view key, int fallback, int count);
    // Keys of a family: prefix followed by decimal parts, no separator ("TeamXI" + 3 + 10).
    static std::string Key(std::string_view prefix, int a);
    static std::string Key(std::string_view prefix, int a, int b);
};
