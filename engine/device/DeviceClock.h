#pragma once
#include "engine/device/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The device's local wall clock: what the player's phone shows, used for daily rewards and
// free-spin timers. Tests and the sim replace it with a fixed or shifted clock and move it forward
// on their own virtual time, so nothing that depends on the date needs real waiting.
class DeviceClock {
public:
    // Local date-time now, to the second.
    static DateTime Now();
    // Local time now as 100-ns ticks since 0001-01-01 00:00:00 (local, not UTC).
    static std::uint64_t NowTicks();

    // Freezes the clock at a date-time / tick count; Advance() then moves it.
    static void SetFixed(const DateTime& when);
    static void SetFixedTicks(std::uint64_t ticks);
    // Keeps the clock running but shifted by `seconds` (negative: the clock was set back).
    static void SetOffsetSeconds(double seconds);
    // Moves the clock forward (or back, when negative) by `seconds` of virtual time.
    static void Advance(double seconds);
    // Back to the real clock with no shift.
    static void UseSystemClock();
    // True while SetFixed or SetFixedTicks is in force.
    static bool IsFixed();

    // Reads a tick count written by FormatTicks: decimal digits only, surrounding blanks allowed.
    // A sign, other characters or a value past 2^64 - 1 give nullopt.
    static std::optional<std::uint64_t> ParseTicks(std::string_view text);
    // Decimal text of a tick count.
    static std::string FormatTicks(std::uint64_t ticks);
    // Signed seconds from `fromTicks` to `toTicks`. Unlike a plain unsigned difference it goes
    // negative, instead of wrapping, when the clock was set back.
    static double SecondsBetweenTicks(std::uint64_t fromTicks, std::uint64_t toTicks);
};

} // namespace engine
