#pragma once
#include <string_view>

namespace engine {

// The keys the game and its test harnesses read. Front ends map their own key codes onto these;
// keys outside this set are simply not reported.
enum class KeyCode : int {
    None = 0,
    Space,
    Escape,
    Return,
    Backspace,
    Tab,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Count
};

constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// Readable name of a key ("Space", "A", "Alpha5"), for log lines.
std::string_view KeyName(KeyCode key);

} // namespace engine
