#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A calendar date and time of day to the second, on the proleptic Gregorian calendar, years 1 to
// 9999. Arithmetic goes through 100-ns ticks counted from 0001-01-01 00:00:00, the unit the game
// stores its timers in.
struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    static constexpr std::uint64_t TicksPerMillisecond = 10'000;
    static constexpr std::uint64_t TicksPerSecond = 10'000'000;
    static constexpr std::uint64_t TicksPerHour = TicksPerSecond * 3600;
    static constexpr std::uint64_t TicksPerDay = TicksPerHour * 24;
    // 9999-12-31 23:59:59.9999999, the last representable instant.
    static constexpr std::uint64_t MaxTicks = 3'155'378'975'999'999'999ULL;

    // True when every field is in range (month 1..12, day within that month, 24-hour clock).
    bool IsValid() const;

    // Ticks since 0001-01-01 00:00:00. An invalid date gives 0 with an error line.
    std::uint64_t ToTicks() const;
    // The date-time of a tick count; the part below a second is dropped, counts past the last
    // representable instant give 9999-12-31 23:59:59.
    static DateTime FromTicks(std::uint64_t ticks);

    // "yyyy/MM/dd HH:mm:ss", 24-hour, zero-padded: "2026/12/22 09:05:00".
    std::string Format() const;
    // Reads what Format writes, tolerantly: surrounding blanks, one-digit fields, '-' as date
    // separator, 'T' between date and time, a missing time (midnight) and a fraction of a second
    // (dropped) are accepted. Anything else, or a date that does not exist, gives nullopt.
    static std::optional<DateTime> Parse(std::string_view text);

    // This date-time moved by a (possibly negative or fractional) amount, clamped to years
    // 1..9999; a NaN amount leaves it unchanged.
    DateTime AddSeconds(double seconds) const;
    DateTime AddHours(double hours) const;
    // Signed seconds from `from` to `to` (positive when `to` is later).
    static double SecondsBetween(const DateTime& from, const DateTime& to);

    // Chronological order (fields compare most significant first).
    auto operator<=>(const DateTime&) const = default;
};

} // namespace engine
