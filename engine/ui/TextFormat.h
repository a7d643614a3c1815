#pragma once
#include <cstdint>
#include <string>

namespace engine {

// Number-to-text conversions the UI shows, with exact, culture-free results (a '.' decimal point,
// no digit grouping).
class TextFormat {
public:
    // Plain decimal integer: "-12".
    static std::string Int(int64_t value);
    // Fixed decimals of the exact value, ties rounded away from zero: Fixed(50, 1) = "50.0",
    // Fixed(6.125, 2) = "6.13", Fixed(2.675, 2) = "2.67" (2.675 is stored a little below). A
    // result that rounds to zero never shows a minus sign.
    static std::string Fixed(double value, int decimals);
    static std::string F1(double value) { return Fixed(value, 1); }
    static std::string F2(double value) { return Fixed(value, 2); }
    // The default form of a single-precision number: up to 7 significant digits, trailing zeros
    // dropped, whole numbers without a point; exponent form ("1E+07", "1E-05") from 1e7 up and
    // below 1e-4. 1f/3f reads "0.3333333", 2.5f "2.5", 12f "12".
    static std::string Float(float value);
    // The shortest text that reads back as the same double: 1000.0 is "1000", 0.1 is "0.1";
    // exponent form at 1e15 and above or below 1e-4 ("1E+15", "1E-05").
    static std::string Double(double value);
    // Zero-padded to at least `digits` digits (the "00" pattern): Padded(5, 2) = "05",
    // Padded(-5, 2) = "-05", Padded(123, 2) = "123".
    static std::string Padded(int64_t value, int digits);
    // The integer part (towards zero) as decimal text: 87.9 gives "87", -3.7 gives "-3". A value
    // that is not a number or out of the int range gives "0" with an error line.
    static std::string Truncated(double value);
    static int TruncateToInt(double value);
};

} // namespace engine
