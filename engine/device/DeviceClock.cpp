/*
 * Supplies the current local date and time in ticks, either from the system clock or from a fixed
 * instant, plus a shift. The setters choose the base and the shift, and NowTicks combines them
 * under one mutex so that a reader sees a matching set. The tick helpers at the end use no shared
 * state and take no lock.
 */
#include "engine/device/DeviceClock.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

// Ad callbacks and loaders may ask for the time off the game thread, so the override is guarded.
std::mutex g_mutex;
// These three values belong together and are read and written under g_mutex.
bool g_fixed = false;
std::uint64_t g_fixedTicks = 0;
std::int64_t g_offsetTicks = 0;

// Local wall time, so it can jump when the time zone or daylight saving changes.
std::uint64_t SystemLocalTicks() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    DateTime dt{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min, std::min(local.tm_sec, 59)};  // a leap second reads as :59
    const auto sinceSecond = duration_cast<nanoseconds>(now - system_clock::from_time_t(secs)).count();
    // The part below a second in 100-ns units: 0.25 s is 250,000,000 ns, or 2,500,000 ticks. The
    // clamp keeps it inside the second already taken from local.
    const auto fraction = static_cast<std::uint64_t>(std::clamp<long long>(sinceSecond / 100, 0, 9'999'999));
    return dt.ToTicks() + fraction;
}

std::int64_t SecondsToTicks(double seconds) {
    if (std::isnan(seconds)) return 0;
    constexpr double limit = static_cast<double>(DateTime::MaxTicks);
    // Clamped while still a double, because converting a value too large for int64 is undefined.
    return static_cast<std::int64_t>(
        std::clamp(seconds * static_cast<double>(DateTime::TicksPerSecond), -limit, limit));
}

} // namespace

std::uint64_t DeviceClock::NowTicks() {
    std::lock_guard lock(g_mutex);
    const std::int64_t base = static_cast<std::int64_t>(g_fixed ? g_fixedTicks : SystemLocalTicks());
    // Both parts stay within about MaxTicks in size, so the signed sum fits; it may still be
    // negative, which the next line turns into 0.
    const std::int64_t ticks = base + g_offsetTicks;
    if (ticks <= 0) return 0;
    return std::min(static_cast<std::uint64_t>(ticks), DateTime::MaxTicks);
}

DateTime DeviceClock::Now() { return DateTime::FromTicks(NowTicks()); }

// An invalid date fixes the clock at tick 0, since that is what ToTicks returns for it.
void DeviceClock::SetFixed(const DateTime& when) { SetFixedTicks(when.ToTicks()); }

void DeviceClock::SetFixedTicks(std::uint64_t ticks) {
    std::lock_guard lock(g_mutex);
    g_fixed = true;
    g_fixedTicks = std::min(ticks, DateTime::MaxTicks);
    // An earlier shift is dropped so the clock reads exactly the given instant.
    g_offsetTicks = 0;
}

// Replaces the previous shift instead of adding to it, and returns to the running system clock.
void DeviceClock::SetOffsetSeconds(double seconds) {
    std::lock_guard lock(g_mutex);
    g_fixed = false;
    g_offsetTicks = SecondsToTicks(seconds);
}

// Adds to the shift and leaves g_fixed alone, so it moves a fixed clock as well as a running one.
void DeviceClock::Advance(double seconds) {
    std::lock_guard lock(g_mutex);
    const std::int64_t delta = SecondsToTicks(seconds);
    // Keep the shift within the calendar so repeated advances cannot overflow.
    constexpr auto limit = static_cast<std::int64_t>(DateTime::MaxTicks);
    g_offsetTicks = std::clamp(g_offsetTicks + delta, -limit, limit);
}

void DeviceClock::UseSystemClock() {
    std::lock_guard lock(g_mutex);
    g_fixed = false;
    g_offsetTicks = 0;
}

bool DeviceClock::IsFixed() {
    std::lock_guard lock(g_mutex);
    return g_fixed;
}

// Accepts decimal digits only, without a sign, and does not cap the result at MaxTicks.
std::optional<std::uint64_t> DeviceClock::ParseTicks(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests for overflow before it happens: value * 10 + digit fits exactly when value is at
        // most (UINT64_MAX - digit) / 10.
        if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::string DeviceClock::FormatTicks(std::uint64_t ticks) { return std::to_string(ticks); }

double DeviceClock::SecondsBetweenTicks(std::uint64_t fromTicks, std::uint64_t toTicks) {
    // Subtracts the smaller count from the larger, as an unsigned difference would wrap; the sign
    // is put back on return.
    const double magnitude =
        static_cast<double>(toTicks >= fromTicks ? toTicks - fromTicks : fromTicks - toTicks) /
        static_cast<double>(DateTime::TicksPerSecond);
    return toTicks >= fromTicks ? magnitude : -magnitude;
}

} // namespace engine
