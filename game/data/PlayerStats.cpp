/*
 * Converts the player enumerations to and from their text through one table each, and sorts
 * bowling styles by arm and by pace or spin. A table position is the enum value, so reordering
 * either side alone changes what loaded data means.
 */
#include "game/data/PlayerStats.h"

#include <array>

namespace {

template <class E, size_t N>
std::string_view NameOf(E v, const std::array<std::string_view, N>& names) {
    // Negative values wrap to a large size_t and so also give "?".
    const auto i = static_cast<size_t>(v);
    return i < N ? names[i] : std::string_view{"?"};
}

// The match is exact, including case; an unknown name gives nullopt and the caller decides what to
// do.
template <class E, size_t N>
std::optional<E> Parse(std::string_view name, const std::array<std::string_view, N>& names) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

constexpr std::array<std::string_view, 4> kRoles{"Batsman", "Bowler", "AllRounder", "WicketKeeper"};
constexpr std::array<std::string_view, 5> kSkins{"VeryFair", "Fair", "LightBrown", "Brown", "DarkBrown"};
constexpr std::array<std::string_view, 2> kHands{"Left", "Right"};
// The spin styles must stay together at the end, from LOS on, because IsSpin compares positions.
constexpr std::array<std::string_view, 8> kStyles{"RF", "RMF", "LF", "LMF", "LOS", "ROS", "LLS", "RLS"};

} // namespace

std::string_view ToString(PlayerStats::playerRole v) { return NameOf(v, kRoles); }
std::string_view ToString(PlayerStats::SkinType v) { return NameOf(v, kSkins); }
std::string_view ToString(PlayerStats::BatsmanType v) { return NameOf(v, kHands); }
std::string_view ToString(PlayerStats::BowlerType v) { return NameOf(v, kStyles); }

std::optional<PlayerStats::playerRole> ParsePlayerRole(std::string_view n) {
    return Parse<PlayerStats::playerRole>(n, kRoles);
}
std::optional<PlayerStats::SkinType> ParseSkinType(std::string_view n) {
    return Parse<PlayerStats::SkinType>(n, kSkins);
}
std::optional<PlayerStats::BatsmanType> ParseBatsmanType(std::string_view n) {
    return Parse<PlayerStats::BatsmanType>(n, kHands);
}
std::optional<PlayerStats::BowlerType> ParseBowlerType(std::string_view n) {
    return Parse<PlayerStats::BowlerType>(n, kStyles);
}

bool IsLeftArm(PlayerStats::BowlerType v) {
    using B = PlayerStats::BowlerType;
    return v == B::LF || v == B::LMF || v == B::LOS || v == B::LLS;
}

// LOS is 4, so values 4 to 7 count as spin and 0 to 3 (RF, RMF, LF, LMF) as pace.
bool IsSpin(PlayerStats::BowlerType v) { return static_cast<int>(v) >= static_cast<int>(PlayerStats::BowlerType::LOS); }
