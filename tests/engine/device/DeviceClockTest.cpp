/*
 * Checks the device clock in its fixed and running modes, and the helpers that turn tick counts
 * into text and seconds. The clock is static state shared by the whole process, so the fixture
 * returns it to system time after each test. Now() and NowTicks() read the same clock, the first
 * in whole seconds and the second in full resolution. The last two tests use only stateless
 * helpers and so need no fixture.
 */
#include "engine/device/DeviceClock.h"

#include <gtest/gtest.h>

using engine::DateTime;
using engine::DeviceClock;

namespace {

class DeviceClockTest : public ::testing::Test {
protected:
    void TearDown() override { DeviceClock::UseSystemClock(); }
};

TEST_F(DeviceClockTest, AFixedClockStandsStillUntilAdvanced) {
    const DateTime start{2026, 12, 22, 23, 30, 0};
    DeviceClock::SetFixed(start);
    EXPECT_TRUE(DeviceClock::IsFixed());
    EXPECT_EQ(DeviceClock::Now(), start);
    EXPECT_EQ(DeviceClock::NowTicks(), start.ToTicks());
    EXPECT_EQ(DeviceClock::NowTicks(), start.ToTicks());

    // 23:30 plus one hour passes midnight, so the day has to roll over to the 23rd too.
    DeviceClock::Advance(3600);
    EXPECT_EQ(DeviceClock::Now(), (DateTime{2026, 12, 23, 0, 30, 0}));
    DeviceClock::Advance(0.25);  // ticks keep the fraction that the date-time drops
    EXPECT_EQ(DeviceClock::NowTicks(), start.ToTicks() + 3600 * DateTime::TicksPerSecond +
                                           DateTime::TicksPerSecond / 4);
    // Goes from 00:30:00.25 on the 23rd to 00:30:00.25 on the 21st; the quarter second stays in
    // the ticks.
    DeviceClock::Advance(-2 * 86400.0);  // the player sets the phone's clock back
    EXPECT_EQ(DeviceClock::Now(), (DateTime{2026, 12, 21, 0, 30, 0}));

    DeviceClock::SetFixedTicks(42);
    EXPECT_EQ(DeviceClock::NowTicks(), 42u);
    // Ticks are unsigned: 42 minus a billion seconds would wrap to a huge time unless it stops at
    // 0.
    DeviceClock::Advance(-1e9);  // cannot go before year 1
    EXPECT_EQ(DeviceClock::NowTicks(), 0u);
    DeviceClock::SetFixedTicks(UINT64_MAX);
    EXPECT_EQ(DeviceClock::NowTicks(), DateTime::MaxTicks);
    // A step this large has no 64-bit tick value, so the sum has to saturate rather than be
    // converted as it is.
    DeviceClock::Advance(1e300);
    EXPECT_EQ(DeviceClock::NowTicks(), DateTime::MaxTicks);
}

TEST_F(DeviceClockTest, AnOffsetShiftsTheRunningClock) {
    DeviceClock::UseSystemClock();
    EXPECT_FALSE(DeviceClock::IsFixed());
    const std::uint64_t before = DeviceClock::NowTicks();
    DeviceClock::SetOffsetSeconds(-86400);
    const std::uint64_t shifted = DeviceClock::NowTicks();
    // This also drops the offset; if it stayed, the last read would be a day behind and the second
    // comparison would fail.
    DeviceClock::UseSystemClock();
    const std::uint64_t after = DeviceClock::NowTicks();
    const std::uint64_t day = 86400 * DateTime::TicksPerSecond;
    // Only ordering is asserted: the real clock runs on between the reads.
    EXPECT_LE(before, shifted + day);
    EXPECT_LE(shifted + day, after);
}

TEST_F(DeviceClockTest, TheRealClockGivesAValidLocalDateConsistentWithItsTicks) {
    DeviceClock::UseSystemClock();
    const DateTime now = DeviceClock::Now();
    EXPECT_TRUE(now.IsValid());
    EXPECT_GE(now.year, 2024);
    // Read later than now, and with the fraction that Now() cuts off, so it may be equal or
    // greater.
    const std::uint64_t ticks = DeviceClock::NowTicks();
    EXPECT_GE(ticks, now.ToTicks());
}

TEST(DeviceClockTicks, ParseIsStrictAboutDigitsAndTolerantOfBlanks) {
    struct Case {
        const char* text;
        std::optional<std::uint64_t> expected;
    };
    // The largest 64-bit value parses, and one more is rejected instead of wrapping to 0. Blanks
    // are dropped at the ends only, so "1 2" fails.
    const Case cases[] = {
        {"0", 0},
        {"639334944000000000", 639334944000000000ULL},
        {" 42\n", 42},
        {"0007", 7},
        {"18446744073709551615", UINT64_MAX},
        {"18446744073709551616", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-1", std::nullopt},
        {"+5", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
        {"2026/12/22 00:00:00", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DeviceClock::ParseTicks(c.text), c.expected);
    }
    for (std::uint64_t t : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{639334944000000000ULL}, std::uint64_t{UINT64_MAX}})
        EXPECT_EQ(DeviceClock::ParseTicks(DeviceClock::FormatTicks(t)), t);
}

TEST(DeviceClockTicks, ElapsedSecondsGoNegativeWhenTheClockWasSetBack) {
    const std::uint64_t t = DateTime{2026, 12, 22, 0, 0, 0}.ToTicks();
    EXPECT_DOUBLE_EQ(DeviceClock::SecondsBetweenTicks(t, t + 30 * DateTime::TicksPerSecond), 30.0);
    EXPECT_DOUBLE_EQ(DeviceClock::SecondsBetweenTicks(t + 30 * DateTime::TicksPerSecond, t), -30.0);
    EXPECT_DOUBLE_EQ(DeviceClock::SecondsBetweenTicks(t, t + DateTime::TicksPerMillisecond), 0.001);
    // A second is 10,000,000 ticks. Unsigned, 0 minus UINT64_MAX wraps to 1, so the sign has to be
    // handled apart from the difference.
    EXPECT_DOUBLE_EQ(DeviceClock::SecondsBetweenTicks(UINT64_MAX, 0), -1844674407370.9551615);
}

} // namespace
