#include "engine/ui/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Text for the values that have no digits, or "" for a finite value.
std::string NonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return {};
}

std::string Exponent(int e) {
    std::string s = e < 0 ? "E-" : "E+";
    const int a = std::abs(e);
    if (a < 10) s += '0';
    return s + std::to_string(a);
}

} // namespace

std::string TextFormat::Int(int64_t value) { return std::to_string(value); }

std::string TextFormat::Fixed(double value, int decimals) {
    if (auto s = NonFinite(value); !s.empty()) return s;
    decimals = std::clamp(decimals, 0, 15);
    // Print the exact value, then round by hand, half away from zero (6.125 to two places is
    // "6.13", not the half-to-even "6.12" that printf would give). A double in [2^e, 2^(e+1)) has
    // exactly max(0, 52 - e) fractional digits, so 64 digits are exact for every |value| >= 2^-11
    // (all the scores, rates and speeds the game shows); only tinier values need the long form.
    static thread_local char exact[2048];
    const int precision = std::fabs(value) >= 0x1p-11 ? 64 : 1100;
    std::snprintf(exact, sizeof exact, "%.*f", precision, std::fabs(value));
    const std::string all = exact;
    const size_t dot = all.find('.');
    std::string digits = all.substr(0, dot) + all.substr(dot + 1, size_t(decimals));
    if (all[dot + 1 + size_t(decimals)] >= '5') {
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    std::string out = digits.substr(0, digits.size() - size_t(decimals));
    if (decimals > 0) out += "." + digits.substr(digits.size() - size_t(decimals));
    const bool zero = std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
    return value < 0 && !zero ? "-" + out : out;
}

std::string TextFormat::Float(float value) {
    if (auto s = NonFinite(value); !s.empty()) return s;
    if (value == 0) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
    return buf;
}

std::string TextFormat::Double(double value) {
    if (auto s = NonFinite(value); !s.empty()) return s;
    if (value == 0) return "0";
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string sci(buf, res.ptr);  // "-d.ddde+XX", shortest round-trip digits
    const size_t e = sci.find('e');
    const bool negative = sci[0] == '-';
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < e; ++i)
        if (sci[i] != '.') digits += sci[i];
    const int exp = std::stoi(sci.substr(e + 1));
    std::string out = negative ? "-" : "";
    if (exp >= 15 || exp < -4) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        return out + Exponent(exp);
    }
    if (exp < 0) return out + "0." + std::string(size_t(-exp - 1), '0') + digits;
    const size_t whole = size_t(exp) + 1;
    if (digits.size() <= whole) return out + digits + std::string(whole - digits.size(), '0');
    return out + digits.substr(0, whole) + "." + digits.substr(whole);
}

std::string TextFormat::Padded(int64_t value, int digits) {
    const bool negative = value < 0;
    // Through unsigned so the most negative value has a magnitude too.
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    std::string s = std::to_string(magnitude);
    if (int(s.size()) < digits) s.insert(0, size_t(digits) - s.size(), '0');
    return negative ? "-" + s : s;
}

int TextFormat::TruncateToInt(double value) {
    const double t = std::trunc(value);
    if (!std::isfinite(t) || t < double(std::numeric_limits<int>::min()) || t > double(std::numeric_limits<int>::max())) {
        Log::Error("format: " + NonFinite(value) + (NonFinite(value).empty() ? std::to_string(value) : "") +
                   " has no integer part that fits; showing 0");
        return 0;
    }
    return static_cast<int>(t);
}

std::string TextFormat::Truncated(double value) { return std::to_string(TruncateToInt(value)); }

} // namespace engine
