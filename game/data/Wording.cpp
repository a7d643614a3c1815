/*
 * Turns numbers into sentence text, with all rounding and grouping done on integers or digit
 * strings.
 */
#include "game/data/Wording.h"

#include <cmath>

std::string Wording::Noun(int n, std::string_view singular, std::string_view plural) {
    return std::string(n == 1 || n == -1 ? singular : plural);
}

std::string Wording::Count(int n, std::string_view singular, std::string_view plural) {
    return std::to_string(n) + " " + Noun(n, singular, plural);
}

std::string Wording::Thousands(long long n) {
    const std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out;
    // A comma precedes a digit when the digits left are a multiple of three: 10000 gets one at i =
    // 2, and i > 0 keeps 100 from starting with one.
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

std::string Wording::Percent(double percent) {
    if (!std::isfinite(percent)) percent = 0;
    // Rounding to whole tenths first lets a carry reach the integer part: 99.96 becomes 1000
    // tenths and prints as "100%".
    const long long tenths = std::llround(percent * 10);
    std::string out = std::to_string(tenths / 10);
    if (tenths % 10 != 0) out += "." + std::to_string(std::llabs(tenths % 10));
    return out + "%";
}
