/*
 * Finds a key's name by using its enum value as an index; values outside the table give "Unknown".
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace engine {

std::string_view KeyName(KeyCode key) {
    // Entries must follow the enum's order; a missing one would shift later names and leave the
    // last empty.
    static constexpr std::array<std::string_view, kKeyCodeCount> names = {
        "None", "Space", "Escape", "Return", "Backspace", "Tab", "UpArrow", "DownArrow", "LeftArrow",
        "RightArrow", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P",
        "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3",
        "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};
    const int i = static_cast<int>(key);
    if (i < 0 || i >= kKeyCodeCount) return "Unknown";
    return names[static_cast<size_t>(i)];
}

} // namespace engine
