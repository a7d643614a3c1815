#pragma once
#include <string>

// The number forms the score displays print, so every panel shows a value the same way.
namespace score_format {

// Fixed with one decimal ("36.4"), as strike rates are shown.
std::string F1(float v);
// Fixed with two decimals ("7.25"), as run rates are shown.
std::string F2(float v);
// The plain form of a single-precision value: up to 7 significant digits, no trailing zeros,
// whole numbers without a point ("9.230769", "6"), as economy rates are shown.
std::string Single(float v);
// Whole part, truncated toward zero, as the speed and distance readouts are shown.
std::string Whole(float v);

} // namespace score_format
