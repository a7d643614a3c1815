/*
 * Pins the exact strings TextFormat produces for numbers, one table per formatting function. Float
 * and Double choose between plain and exponent form by magnitude, Fixed rounds to a given number
 * of decimals, and Padded and Truncated give whole numbers. The last test covers NaN, infinity and
 * values too large to convert, and reads the log as well as the strings.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/TextFormat.h"

using engine::TextFormat;

TEST(TextFormat, ConformanceRow) {
    const struct {
        const char* what;
        std::string actual;
        const char* expected;
    } rows[] = {
        {"1f/3f in the default single form", TextFormat::Float(1.0f / 3.0f), "0.3333333"},
        {"1000.0 as the shortest double", TextFormat::Double(1000.0), "1000"},
        {"50 with F1", TextFormat::F1(50), "50.0"},
        {"5 with 00", TextFormat::Padded(5, 2), "05"},
    };
    for (const auto& r : rows) EXPECT_EQ(r.actual, r.expected) << r.what;
}

// Seven significant digits with trailing zeros dropped. 1234567 still fits in plain form, while
// 12345678 rounds to 1.234568E+07. Small values switch to an exponent between 0.0001 and 0.00001,
// and negative zero loses its sign.
TEST(TextFormat, FloatDefaultFormTable) {
    const struct {
        float value;
        const char* expected;
    } cases[] = {
        {0.0f, "0"},        {-0.0f, "0"},          {12.0f, "12"},           {2.5f, "2.5"},
        {-2.5f, "-2.5"},    {0.1f, "0.1"},         {6.0f / 7.0f, "0.8571429"}, {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"}, {0.0001f, "0.0001"}, {0.00001f, "1E-05"}, {1.5e-5f, "1.5E-05"},
        {100.0f / 3.0f, "33.33333"}, {7.2f, "7.2"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextFormat::Float(c.value), c.expected) << c.value;
}

TEST(TextFormat, DoubleShortestFormTable) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {1000.0, "1000"},     {0.1, "0.1"},          {0.1 + 0.2, "0.30000000000000004"}, {-42.0, "-42"},
        {2.5, "2.5"},         {1e15, "1E+15"},       {123456789012345.0, "123456789012345"},
        {0.0001, "0.0001"},   {0.00001, "1E-05"},    {1.25e-7, "1.25E-07"}, {0.0, "0"}, {5e5, "500000"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextFormat::Double(c.value), c.expected) << c.value;
}

// Exact ties round away from zero: 6.5 gives 7 and -1.25 gives -1.3. The stored binary value
// decides, so 2.675, held as slightly less, gives 2.67. A result that rounds to zero carries no
// minus sign, and 1e20 shows that values beyond 64-bit integers still print in full.
TEST(TextFormat, FixedTable) {
    const struct {
        double value;
        int decimals;
        const char* expected;
    } cases[] = {
        {50, 1, "50.0"},     {66.666666, 1, "66.7"}, {133.33333, 2, "133.33"}, {6, 2, "6.00"},
        {0, 2, "0.00"},      {-0.001, 1, "0.0"},     {-1.25, 1, "-1.3"},       {2.675, 2, "2.67"},
        {7.5, 0, "8"},       {6.5, 0, "7"},          {6.125, 2, "6.13"},       {6.25, 1, "6.3"},
        {-6.25, 1, "-6.3"},  {9.96, 1, "10.0"},      {999.995, 2, "1000.00"},  {0.05, 1, "0.1"},
        {1e20, 1, "100000000000000000000.0"}, {0x1p-12, 11, "0.00024414063"}, {0x1p-40, 15, "0.000000000000909"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextFormat::Fixed(c.value, c.decimals), c.expected) << c.value;
}

TEST(TextFormat, PaddedAndTruncatedTable) {
    EXPECT_EQ(TextFormat::Padded(0, 2), "00");
    EXPECT_EQ(TextFormat::Padded(59, 2), "59");
    EXPECT_EQ(TextFormat::Padded(123, 2), "123");
    // The width counts digits only, so the sign comes on top of it.
    EXPECT_EQ(TextFormat::Padded(-5, 2), "-05");
    // The magnitude of INT64_MIN does not fit in int64_t, so plain negation would overflow here.
    EXPECT_EQ(TextFormat::Padded(INT64_MIN, 2), "-9223372036854775808");
    const struct {
        double value;
        const char* expected;
    } cases[] = {{87.9, "87"}, {-3.7, "-3"}, {0.75 * 100, "75"}, {0.999, "0"}, {120.0, "120"}};
    for (const auto& c : cases) EXPECT_EQ(TextFormat::Truncated(c.value), c.expected) << c.value;
}

TEST(TextFormat, ValuesWithoutDigitsAreNamedOrFallBack) {
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    EXPECT_EQ(TextFormat::Float(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(TextFormat::Double(-std::numeric_limits<double>::infinity()), "-Infinity");
    EXPECT_EQ(TextFormat::Fixed(std::numeric_limits<double>::infinity(), 1), "Infinity");
    EXPECT_EQ(TextFormat::Truncated(std::numeric_limits<double>::quiet_NaN()), "0");
    EXPECT_EQ(TextFormat::Truncated(1e12), "0");
    // Five calls leave two errors, matching the two values that fall back to 0.
    EXPECT_EQ(log.Errors().size(), 2u);
    // The console switch is global, so it is put back for later tests. The checks above are all
    // EXPECT, so a failed one still reaches this line.
    engine::Log::SetConsoleEnabled(true);
}
