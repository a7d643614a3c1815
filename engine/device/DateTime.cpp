/*
 * Converts between calendar fields, tick counts and text. ToTicks and FromTicks meet in a day
 * number counted from 0001-01-01, produced by DaysFromCivil and taken apart by CivilFromDays, with
 * the time of day added as ticks. AddSeconds and SecondsBetween work on ticks, so month lengths
 * and leap years are handled only in those conversions. Parse walks the text with Reader and
 * accepts a result only if IsValid agrees.
 */
#include "engine/device/DateTime.h"

#include "engine/core/Log.h"

#include <cctype>
#include <cmath>
#include <fmt/format.h>

namespace engine {
namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Needs m in 1..12, as it indexes the table directly.
int DaysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days from 0001-01-01 to the given civil date (the inverse of CivilFromDays). Counts in
// 400-year eras starting on March 1st so leap days fall at the end of each year.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count as the end of the previous year, so 0001-01-01 is worked out in
    // year 0.
    y -= m <= 2;
    const std::int64_t era = y / 400;  // y >= 0 here: year 1 in January becomes 0
    const std::int64_t yoe = y - era * 400;
    // Day of the year from March 1st, with March as month 0 and January as month 10. For January
    // 1st it is (153 * 10 + 2) / 5 + 0 = 306, which the final 306 cancels to day 0.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Day 0 of era 0 is 0000-03-01, which lies 306 days before 0001-01-01.
    return era * 146097 + doe - 306;
}

void CivilFromDays(std::int64_t days, int& y, int& m, int& d) {
    days += 306;
    const std::int64_t era = days / 146097;
    const std::int64_t doe = days - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters only on the era's
    // final day: for doe 146096 the sum is 145999, giving year 399, where 146000 would give 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month counted from March: doy 306 gives 1532 / 153 = 10, which the lines below turn into
    // January, day 1.
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Gives back the year that DaysFromCivil took off for January and February.
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// A small cursor over the text for Parse.
struct Reader {
    std::string_view s;
    size_t i = 0;
    bool Done() const { return i >= s.size(); }
    bool Peek(char c) const { return i < s.size() && s[i] == c; }
    bool Take(char c) {
        if (!Peek(c)) return false;
        ++i;
        return true;
    }
    // Reads minDigits..maxDigits decimal digits.
    bool Number(int minDigits, int maxDigits, int& out) {
        // Stops at maxDigits and leaves further digits unread, so in "20261/1/1" the year reads
        // 2026 and the separator check then fails on the 1.
        int n = 0, v = 0;
        while (i < s.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(s[i]))) {
            v = v * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        // Written even on failure, so out means something only when the result is true.
        out = v;
        return n >= minDigits;
    }
};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

} // namespace

bool DateTime::IsValid() const {
    // The month range is tested before DaysInMonth, whose table lookup depends on it.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
           minute <= 59 && second >= 0 && second <= 59;
}

std::uint64_t DateTime::ToTicks() const {
    if (!IsValid()) {
        Log::Error(fmt::format("DateTime: {:04}/{:02}/{:02} {:02}:{:02}:{:02} is not a valid date; "
                               "using 0001/01/01 00:00:00",
                               year, month, day, hour, minute, second));
        return 0;
    }
    const auto days = static_cast<std::uint64_t>(DaysFromCivil(year, month, day));
    const auto secs = static_cast<std::uint64_t>(hour * 3600 + minute * 60 + second);
    return days * TicksPerDay + secs * TicksPerSecond;
}

DateTime DateTime::FromTicks(std::uint64_t ticks) {
    // Keeps the year from passing 9999 and is also what caps AddSeconds at the upper end.
    if (ticks > MaxTicks) ticks = MaxTicks;
    DateTime t;
    CivilFromDays(static_cast<std::int64_t>(ticks / TicksPerDay), t.year, t.month, t.day);
    const auto secs = static_cast<int>((ticks % TicksPerDay) / TicksPerSecond);
    t.hour = secs / 3600;
    t.minute = secs / 60 % 60;
    t.second = secs % 60;
    return t;
}

std::string DateTime::Format() const {
    return fmt::format("{:04}/{:02}/{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute,
                       second);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    Reader r{Trim(text)};
    DateTime t;
    // Each separator is matched on its own, so "2026/12-22" is accepted as well.
    auto dateSep = [&] { return r.Take('/') || r.Take('-'); };
    if (!r.Number(1, 4, t.year) || !dateSep() || !r.Number(1, 2, t.month) || !dateSep() ||
        !r.Number(1, 2, t.day))
        return std::nullopt;
    // Text ending after the day keeps the default time of midnight.
    if (!r.Done()) {
        if (!r.Take('T')) {
            if (!r.Take(' ')) return std::nullopt;
            while (r.Take(' ')) {}
        }
        if (!r.Number(1, 2, t.hour) || !r.Take(':') || !r.Number(1, 2, t.minute) || !r.Take(':') ||
            !r.Number(1, 2, t.second))
            return std::nullopt;
        // A point must be followed by 1 to 7 digits; an eighth is left over and fails the Done
        // check.
        if (r.Take('.')) {
            int fraction = 0;
            if (!r.Number(1, 7, fraction)) return std::nullopt;
        }
        if (!r.Done()) return std::nullopt;
    }
    // Reader checks only digit counts, so values such as month 13 or February 30 are turned away
    // here.
    if (!t.IsValid()) return std::nullopt;
    return t;
}

DateTime DateTime::AddSeconds(double seconds) const {
    if (std::isnan(seconds)) return *this;
    // Beyond the whole calendar span the answer is one of the two ends.
    constexpr double span = static_cast<double>(MaxTicks / TicksPerSecond) + 1.0;
    // These two returns also take infinities and keep the integer product below within 64 bits.
    if (seconds >= span) return FromTicks(MaxTicks);
    if (seconds <= -span) return FromTicks(0);
    // Whole seconds move exactly as integers; only the fraction goes through floating point.
    const double whole = std::trunc(seconds);
    // For -1.5 this is -10,000,000 - 5,000,000 = -15,000,000 ticks. FromTicks then drops the part
    // second, so 12:00:00 becomes 11:59:58.
    const std::int64_t delta =
        static_cast<std::int64_t>(whole) * static_cast<std::int64_t>(TicksPerSecond) +
        static_cast<std::int64_t>(std::llround((seconds - whole) * static_cast<double>(TicksPerSecond)));
    const std::int64_t moved = static_cast<std::int64_t>(ToTicks()) + delta;
    if (moved <= 0) return FromTicks(0);
    return FromTicks(static_cast<std::uint64_t>(moved));
}

DateTime DateTime::AddHours(double hours) const { return AddSeconds(hours * 3600.0); }

double DateTime::SecondsBetween(const DateTime& from, const DateTime& to) {
    // Signed, so an earlier `to` gives a negative difference instead of wrapping round.
    const auto a = static_cast<std::int64_t>(from.ToTicks());
    const auto b = static_cast<std::int64_t>(to.ToTicks());
    return static_cast<double>(b - a) / static_cast<double>(TicksPerSecond);
}

} // namespace engine
