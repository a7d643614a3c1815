/*
 * Checks a calendar date and time with whole seconds: its conversion to and from ticks, its text
 * form, its arithmetic and its ordering. Most tests walk a table of inputs and expected results,
 * with a trace naming the failing row. Ticks are the common ground, at ten million a second from
 * the start of year 1, and results beyond either end of the calendar stop at that end. Text that
 * cannot be read gives an empty optional, while an invalid date turned into ticks gives zero and a
 * logged error.
 */
#include "engine/device/DateTime.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <random>

using engine::DateTime;

namespace {

// Each pair is checked in both directions. For example, 1970-01-01 is 719,162 days after the first
// day, and times 864,000,000,000 that gives 621,355,968,000,000,000.
struct KnownTicks {
    DateTime when;
    std::uint64_t ticks;
};

// Counts checked by hand from day counts since 0001-01-01 (× 864 000 000 000 ticks a day).
const KnownTicks kKnown[] = {
    {{1, 1, 1, 0, 0, 0}, 0},
    {{1, 1, 1, 0, 0, 1}, 10'000'000},
    {{1, 1, 2, 0, 0, 0}, 864'000'000'000},
    {{1970, 1, 1, 0, 0, 0}, 621'355'968'000'000'000},
    {{2000, 2, 29, 12, 34, 56}, 630'874'244'960'000'000},
    {{2026, 12, 22, 0, 0, 0}, 639'334'944'000'000'000},
    {{9999, 12, 31, 23, 59, 59}, 3'155'378'975'990'000'000},
};

TEST(DateTime, KnownTickCountsBothWays) {
    for (const auto& k : kKnown) {
        SCOPED_TRACE(k.when.Format());
        EXPECT_EQ(k.when.ToTicks(), k.ticks);
        EXPECT_EQ(DateTime::FromTicks(k.ticks), k.when);
        // The part below a second is dropped, never rounded up.
        EXPECT_EQ(DateTime::FromTicks(k.ticks + DateTime::TicksPerSecond - 1), k.when);
    }
    // A count past the last representable second is held at the end of the calendar instead of
    // wrapping into some other date.
    EXPECT_EQ(DateTime::FromTicks(UINT64_MAX), (DateTime{9999, 12, 31, 23, 59, 59}));
}

TEST(DateTime, FormatThenParseRoundTripsOverTheWholeCalendar) {
    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937_64 rng(20261222);
    std::uniform_int_distribution<std::uint64_t> any(0, DateTime::MaxTicks);
    for (int i = 0; i < 20000; ++i) {
        // A random count nearly always has a part below a second. FromTicks drops it, so t holds
        // whole seconds and both round trips below can be exact.
        const DateTime t = DateTime::FromTicks(any(rng));
        ASSERT_TRUE(t.IsValid()) << t.Format();
        const auto text = t.Format();
        // Ten characters of date, one space and eight of time; the zero padding keeps the length
        // constant even for year 7.
        ASSERT_EQ(text.size(), 19u) << text;
        const auto back = DateTime::Parse(text);
        // This has to stop the test on failure, since the next check dereferences the optional.
        ASSERT_TRUE(back.has_value()) << text;
        ASSERT_EQ(*back, t) << text;
        ASSERT_EQ(DateTime::FromTicks(t.ToTicks()), t) << text;
    }
    EXPECT_EQ((DateTime{2026, 1, 5, 9, 4, 3}).Format(), "2026/01/05 09:04:03");
    EXPECT_EQ((DateTime{7, 12, 31, 23, 0, 0}).Format(), "0007/12/31 23:00:00");
}

TEST(DateTime, ParseIsTolerantOfHarmlessVariantsAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    // The result shared by the harmless variants: surrounding blanks, dashes, a T or extra spaces
    // between the parts, and a fraction, which is dropped.
    const DateTime noon{2026, 12, 22, 12, 30, 5};
    // A date alone means midnight, but a time must have its seconds. Fields are checked against
    // the real calendar: 29 February passes in 2024 and fails in 1900, a century year not
    // divisible by 400.
    const Case cases[] = {
        {"2026/12/22 12:30:05", noon},
        {"  2026/12/22 12:30:05\n", noon},
        {"2026-12-22 12:30:05", noon},
        {"2026-12-22T12:30:05", noon},
        {"2026/12/22  12:30:05", noon},
        {"2026/12/22 12:30:05.1234567", noon},
        {"2026/1/2 3:04:05", DateTime{2026, 1, 2, 3, 4, 5}},
        {"2026/12/22", DateTime{2026, 12, 22, 0, 0, 0}},
        {"2024/02/29 00:00:00", DateTime{2024, 2, 29, 0, 0, 0}},
        {"0001/01/01 00:00:00", DateTime{}},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"garbage", std::nullopt},
        {"639334944000000000", std::nullopt},
        {"2026/12/22 12:30", std::nullopt},
        {"2026/12/22 12:30:05 PM", std::nullopt},
        {"2026/12/22 12:30:05x", std::nullopt},
        {"2026/12/22 12:30:05.", std::nullopt},
        {"2026/13/01 00:00:00", std::nullopt},
        {"2026/00/10 00:00:00", std::nullopt},
        {"2026/02/29 00:00:00", std::nullopt},
        {"1900/02/29 00:00:00", std::nullopt},
        {"2026/04/31 00:00:00", std::nullopt},
        {"2026/12/22 24:00:00", std::nullopt},
        {"2026/12/22 23:60:00", std::nullopt},
        {"2026/12/22 23:59:60", std::nullopt},
        {"0000/01/01 00:00:00", std::nullopt},
        {"12026/01/01 00:00:00", std::nullopt},
        {"-2026/01/01 00:00:00", std::nullopt},
        {"2026/012/01 00:00:00", std::nullopt},
        {"2026/12/22\t12:30:05", std::nullopt},
        {"22/12/2026 12:30:05", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateTime::Parse(c.text), c.expected);
    }
    // An embedded NUL is not the end of the text.
    EXPECT_EQ(DateTime::Parse(std::string_view("2026/12/22 12:30:05\0x", 21)), std::nullopt);
}

TEST(DateTime, AddAndDifference) {
    struct Case {
        DateTime from;
        double seconds;
        DateTime expected;
    };
    // Fractions round towards the earlier second: midnight minus 0.5 s is 23:59:59.5, kept as
    // 23:59:59. Huge or infinite-looking steps stop at the calendar's ends, and NaN leaves the
    // date unchanged. The row of 100 times 365 days lands on 8 December 2125 because 24 leap days
    // fall in that span.
    const Case cases[] = {
        {{2026, 12, 22, 21, 0, 0}, 4 * 3600.0, {2026, 12, 23, 1, 0, 0}},
        {{2026, 12, 31, 23, 59, 59}, 1, {2027, 1, 1, 0, 0, 0}},
        {{2024, 2, 28, 12, 0, 0}, 86400, {2024, 2, 29, 12, 0, 0}},
        {{2025, 2, 28, 12, 0, 0}, 86400, {2025, 3, 1, 12, 0, 0}},
        {{2026, 1, 1, 0, 0, 0}, -1, {2025, 12, 31, 23, 59, 59}},
        {{2026, 1, 1, 0, 0, 0}, -0.5, {2025, 12, 31, 23, 59, 59}},
        {{2026, 1, 1, 0, 0, 0}, 1.5, {2026, 1, 1, 0, 0, 1}},
        {{2026, 1, 1, 0, 0, 0}, 100.0 * 365 * 86400, {2125, 12, 8, 0, 0, 0}},
        {{1, 1, 1, 0, 0, 10}, -3600, {1, 1, 1, 0, 0, 0}},
        {{9999, 12, 31, 23, 0, 0}, 7200, {9999, 12, 31, 23, 59, 59}},
        {{2026, 1, 1, 0, 0, 0}, 1e300, {9999, 12, 31, 23, 59, 59}},
        {{2026, 1, 1, 0, 0, 0}, -1e300, {1, 1, 1, 0, 0, 0}},
        {{2026, 1, 1, 0, 0, 0}, std::nan(""), {2026, 1, 1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.Format() + " + " + std::to_string(c.seconds));
        EXPECT_EQ(c.from.AddSeconds(c.seconds), c.expected);
    }
    const DateTime a{2026, 12, 22, 21, 0, 0};
    EXPECT_EQ(a.AddHours(4), a.AddSeconds(4 * 3600));
    EXPECT_EQ(a.AddHours(-24), (DateTime{2026, 12, 21, 21, 0, 0}));
    // The result is the second argument minus the first, so swapping them flips the sign.
    EXPECT_DOUBLE_EQ(DateTime::SecondsBetween(a, a.AddHours(4)), 14400.0);
    EXPECT_DOUBLE_EQ(DateTime::SecondsBetween(a.AddHours(4), a), -14400.0);
    // The whole calendar is 3,652,059 days of 86,400 s, less one because the last second is
    // 23:59:59.
    EXPECT_DOUBLE_EQ(DateTime::SecondsBetween(DateTime{}, DateTime{9999, 12, 31, 23, 59, 59}),
                     315537897599.0);
    EXPECT_LT(a, a.AddSeconds(1));
    // The earlier date has the larger day and hour, so this holds only if the month is compared
    // before them.
    EXPECT_LT((DateTime{2026, 1, 31, 23, 0, 0}), (DateTime{2026, 2, 1, 0, 0, 0}));
}

// A DateTime can be built with any field values, and validity is a separate question. Zero is also
// the proper count for 0001-01-01, so the tick value alone does not reveal a bad date.
TEST(DateTime, InvalidDatesAreRecognisedAndGiveTickZeroWithAnError) {
    const DateTime bad[] = {{0, 1, 1, 0, 0, 0},   {2026, 2, 29, 0, 0, 0}, {2026, 1, 1, 24, 0, 0},
                            {2026, 1, 1, 0, -1, 0}, {10000, 1, 1, 0, 0, 0}, {2026, 13, 1, 0, 0, 0}};
    for (const auto& d : bad) {
        // Format is called on invalid dates here, so it has to cope with values such as minute -1
        // and year 10000.
        SCOPED_TRACE(d.Format());
        EXPECT_FALSE(d.IsValid());
        // A new capture for each date, so the single error counted below belongs to this
        // conversion.
        engine::LogCapture log;
        EXPECT_EQ(d.ToTicks(), 0u);
        EXPECT_EQ(log.Errors().size(), 1u);
    }
}

} // namespace
