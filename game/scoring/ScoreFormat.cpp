#include "game/scoring/ScoreFormat.h"

#include <cmath>

#include <fmt/format.h>

namespace score_format {

std::string F1(float v) { return fmt::format("{:.1f}", v); }
std::string F2(float v) { return fmt::format("{:.2f}", v); }

std::string Single(float v) {
    if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
    std::string s = fmt::format("{:.7G}", v);
    // Very large or small values fall back to the exponent form ("1E+07").
    return s == "-0" ? "0" : s;
}

std::string Whole(float v) {
    if (!std::isfinite(v)) return "0";
    return std::to_string(static_cast<long long>(std::trunc(v)));
}

} // namespace score_format
